#pragma once
// Reads a Localizable_xx.strings table the way the game's loader does, so that the check sees
// exactly the keys and values the game will see (comment-like lines skipped, the character before
// "=" dropped, "\n" turned into a line feed, the first of repeated keys kept).
#include <map>
#include <string>

namespace assets {

/// Key -> value, as the game would load `bytes`.
std::map<std::string, std::string> parseStringsTable(const std::string& bytes);

}  // namespace assets
