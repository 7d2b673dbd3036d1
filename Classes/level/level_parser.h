#pragma once
/// @file
/// LevelParser: reads a level file or a relief file (XML) into the level record.

#include <cstddef>
#include <string>

namespace pugi {
class xml_node;
}
class Item;
class Levels;

/// Reads level and relief files. Every failure is logged and leaves the record as it was; nothing
/// is thrown and nothing is reported to the player.
class LevelParser {
 public:
  /// Reads the asset `fileName` ("level%d.xml" or "relief%d.xml") into `levels`. A missing or
  /// malformed file logs "error loading xml <full path>", changes nothing and gives false.
  static bool parseXMLFile(const std::string& fileName, bool isRelief, Levels* levels);

  /// The same from a file already in memory; `pathForLog` names it in the failure line.
  /// Returns false if the buffer is not a well-formed document.
  static bool parseBuffer(const void* data, std::size_t size, bool isRelief, Levels* levels,
                          const std::string& pathForLog);

  /// One `item` or `joint` element as a new item (one reference held by the caller), with the
  /// relief changes applied when `isRelief`. Returns nullptr, after a log line, for an element
  /// whose picture name would be too long to keep, or with a number that is not finite or lies
  /// beyond what a level can hold (positions, sizes, rotation, motor speed, chain links).
  static Item* parseItem(const pugi::xml_node& node, bool isRelief);
};
