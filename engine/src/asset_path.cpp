/*
 * Finds asset files through FileUtils, reads them whole up to a size limit, and splits off folder
 * names.
 */
#include "asset_path.h"

#include <fstream>

#include "engine/file_utils.h"

namespace engine {

std::string findAssetPath(const std::string& name) {
  return FileUtils::sharedFileUtils()->fullPathForFilename(name);
}

bool readAssetFile(const std::string& path, std::string& bytes, std::size_t maxBytes) {
  // Opened at the end, so tellg gives the size and the limit is checked before memory is taken.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  std::streamoff size = in.tellg();
  if (size < 0 || static_cast<std::size_t>(size) > maxBytes) return false;
  bytes.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(bytes.data(), size));
}

std::string directoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace engine
