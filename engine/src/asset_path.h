#pragma once
// Where the presentation classes find the files the game names.
#include <cstddef>
#include <string>

namespace engine {

/// The full path of an asset name through the engine's file search (FileUtils), or empty when no
/// such file exists. Absolute paths are taken as they are.
std::string findAssetPath(const std::string& name);

/// Reads a whole asset file by full path; false when it cannot be read or exceeds maxBytes.
bool readAssetFile(const std::string& path, std::string& bytes, std::size_t maxBytes = 64u << 20);

/// The folder part of a path, with its trailing slash ("" for a bare name).
std::string directoryOf(const std::string& path);

}  // namespace engine
