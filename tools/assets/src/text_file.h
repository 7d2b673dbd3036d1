#pragma once
// Small text helpers the asset readers share.

#include <filesystem>
#include <string>

namespace assets {

/// `s` without the blanks (spaces, tabs, carriage returns) at either end.
std::string trim(const std::string& s);

/// Reads the whole file into `out` as bytes; false when it cannot be opened.
bool readWhole(const std::filesystem::path& path, std::string& out);

}  // namespace assets
