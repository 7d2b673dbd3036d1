#pragma once
// A test's view of the assets with one file taken away: every folder the file utilities search is
// mirrored by a folder of links to its files but that one, and the search goes through the mirrors
// until the object goes. The game then meets the file as a player with a damaged install would.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/file_utils.h"

class AssetsWithout {
 public:
  explicit AssetsWithout(const std::string& name) {
    engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
    saved_ = files->getSearchPaths();
    root_ = std::filesystem::temp_directory_path() /
            ("vantorra-without-" + std::to_string(getpid()) + "-" + std::to_string(++made()));
    std::vector<std::string> mirrors;
    std::error_code ec;
    for (size_t i = 0; i < saved_.size(); ++i) {
      const std::filesystem::path mirror = root_ / std::to_string(i);
      std::filesystem::create_directories(mirror, ec);
      for (const auto& entry : std::filesystem::directory_iterator(saved_[i], ec)) {
        if (entry.path().filename() == name) continue;
        std::filesystem::create_symlink(entry.path(), mirror / entry.path().filename(), ec);
      }
      mirrors.push_back(mirror.string());
    }
    files->setSearchPaths(mirrors);
  }
  ~AssetsWithout() {
    engine::FileUtils::sharedFileUtils()->setSearchPaths(saved_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  AssetsWithout(const AssetsWithout&) = delete;
  AssetsWithout& operator=(const AssetsWithout&) = delete;

 private:
  static int& made() {
    static int n = 0;
    return n;
  }
  std::vector<std::string> saved_;
  std::filesystem::path root_;
};
