#pragma once
/// @file
/// The solutions file: one line per solved level, the level number and then its winning taps in
/// the headless host's --tap form, so that `vantorra-headless --level N <taps>` replays it:
///
///     7 --tap 161:480,300 --tap 281:300,212   # file 31, score 4500
///
/// Blank lines and everything after '#' are ignored.

#include <map>
#include <string>
#include <vector>

#include "host_options.h"

/// Levels and their taps, in level order.
using Solutions = std::map<int, std::vector<ScriptedTap>>;

/// Reads a solutions file. False with the line named in `error` when a line is malformed.
bool parseSolutions(const std::string& text, Solutions& out, std::string& error);

/// One line of the file, without comment or newline.
std::string solutionLine(int level, const std::vector<ScriptedTap>& taps);
