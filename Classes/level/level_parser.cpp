#include "level/level_parser.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "level/item.h"
#include "level/levels.h"
#include "ui/string_util.h"

namespace {

// Relief boxes sit this far above where the file puts them, under the drawn hills.
constexpr float kReliefRaise = 50.0f;

bool isExactlyTrue(const pugi::xml_attribute& attr) { return std::strcmp(attr.value(), "true") == 0; }

// What a level can hold. The field is 640 units wide and the shipped levels stay well inside
// these; a value beyond them comes from a broken or hostile file and would take all memory
// (a chain of a billion links) or feed the physics numbers it cannot work with.
constexpr float kMaxCoordinate = 10000;   // level units, either side of the origin
constexpr float kMaxSide = 2000;          // level units
constexpr float kMaxRotation = 36000;     // degrees, a hundred turns
constexpr float kMaxMotorSpeed = 1000;    // rad/s
constexpr int kMaxChainLinks = 200;       // 3000 units of chain
constexpr int kMaxElements = 1000;        // items and joints of one file
constexpr std::size_t kMaxJointIds = 32;  // objects one hinge pins

// One numeric attribute with the range it may take; a missing attribute reads 0.
struct NumberRule {
  const char* name;
  float low;
  float high;
};

// Reads `rule` from `node` into `out`. A value that is not finite or lies outside its range is
// refused with a log line, and so is the element: placing it anywhere else would be a guess.
bool readNumber(const pugi::xml_node& node, const NumberRule& rule, float& out) {
  const pugi::xml_attribute attr = node.attribute(rule.name);
  out = attr.as_float(0);
  if (std::isfinite(out) && out >= rule.low && out <= rule.high) return true;
  engine::log("item %d: %s=\"%.24s\" is outside %g to %g, item left out", node.attribute("id").as_int(0),
              rule.name, attr.value(), rule.low, rule.high);
  return false;
}

}  // namespace

Item* LevelParser::parseItem(const pugi::xml_node& node, bool isRelief) {
  const char* typeText = node.attribute("type").value();
  std::string picture = std::string("figures_") + typeText + ".png";
  StringUtil::toLowerCase(picture);
  if (picture.size() > Item::kMaxImageName) {
    // Longer than any real type name could make it: the element is broken, so leave it out
    // rather than show a truncated, unknown picture.
    engine::log("item type \"%.60s\" is too long, item %d skipped", typeText, node.attribute("id").as_int(0));
    return nullptr;
  }

  float height = 0, width = 0, rotation = 0, x = 0, y = 0, motor = 0;
  if (!readNumber(node, {"height", 0, kMaxSide}, height) ||
      !readNumber(node, {"width", 0, kMaxSide}, width) ||
      !readNumber(node, {"rotation", -kMaxRotation, kMaxRotation}, rotation) ||
      !readNumber(node, {"x", -kMaxCoordinate, kMaxCoordinate}, x) ||
      !readNumber(node, {"y", -kMaxCoordinate, kMaxCoordinate}, y) ||
      !readNumber(node, {"motor", -kMaxMotorSpeed, kMaxMotorSpeed}, motor)) {
    return nullptr;
  }
  const long long links = node.attribute("links").as_llong(0);
  if (links < 0 || links > kMaxChainLinks) {
    engine::log("item %d: links=\"%.24s\" is outside 0 to %d, item left out", node.attribute("id").as_int(0),
                node.attribute("links").value(), kMaxChainLinks);
    return nullptr;
  }

  Item* item = Item::create();
  item->id = node.attribute("id").as_int(0);
  item->type = itemTypeFromName(typeText);
  item->setImageName(picture);
  item->height = height;
  item->width = width;
  item->rotation = rotation;
  item->x = x;
  item->y = -y;
  item->links = static_cast<int>(links);
  item->motor = motor;
  item->isStatic = isExactlyTrue(node.attribute("static")) || isExactlyTrue(node.attribute("isStatic"));
  const pugi::xml_attribute visible = node.attribute("visible");
  item->visible = !visible || isExactlyTrue(visible);
  item->material = materialFromImageName(item->imageName());

  if (isRelief) {
    item->y += kReliefRaise;
    item->setImageName("figures_square_stone.png");
    item->material = MATERIAL_GROUND;
    item->isStatic = true;
  }
  return item;
}

bool LevelParser::parseBuffer(const void* data, std::size_t size, bool isRelief, Levels* levels,
                              const std::string& pathForLog) {
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_buffer(data, size);
  const pugi::xml_node root = doc.document_element();
  if (!result || !root) {
    engine::log("error loading xml %s", pathForLog.c_str());
    return false;
  }

  if (!isRelief) {
    levels->bgDetermined(root.attribute("bg").as_int(0));
    levels->star2Determined(root.attribute("star2").as_int(0));
    levels->star3Determined(root.attribute("star3").as_int(0));
  }

  int elements = 0;
  // True once the file has given all the items and joints a level can hold.
  auto full = [&]() {
    if (++elements <= kMaxElements) return false;
    if (elements == kMaxElements + 1)
      engine::log("%s holds more than %d items and joints, the rest left out", pathForLog.c_str(),
                  kMaxElements);
    return true;
  };

  for (const pugi::xml_node node : root.children("item")) {
    if (full()) break;
    Item* item = parseItem(node, isRelief);
    if (!item) continue;
    if (isRelief) {
      levels->reliefItemDetermined(item);
    } else {
      levels->itemDetermined(item);
    }
    item->release();
  }

  for (const pugi::xml_node node : root.children("joint")) {
    if (full()) break;
    Item* item = parseItem(node, isRelief);
    if (!item) continue;
    for (const pugi::xml_node idNode : node.children("id")) {
      const char* text = idNode.child_value();
      const char* end = text + std::strlen(text);
      int id = 0;
      const auto [ptr, ec] = std::from_chars(text, end, id);
      if (ec != std::errc() || ptr == text) {
        engine::log("joint %d: bad id \"%.20s\" ignored", item->id, text);
        continue;
      }
      if (item->jointIds.size() == kMaxJointIds) {
        engine::log("joint %d pins more than %zu items, the rest left out", item->id, kMaxJointIds);
        break;
      }
      item->jointIds.push_back(id);
    }
    levels->jointItemDetermined(item);
    item->release();
  }
  return true;
}

bool LevelParser::parseXMLFile(const std::string& fileName, bool isRelief, Levels* levels) {
  const engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
  const std::string found = files->fullPathForFilename(fileName);
  const std::vector<std::uint8_t> data =
      found.empty() ? std::vector<std::uint8_t>() : files->getFileData(found);
  if (data.empty()) {
    engine::log("error loading xml %s", found.empty() ? fileName.c_str() : found.c_str());
    return false;
  }
  return parseBuffer(data.data(), data.size(), isRelief, levels, found);
}
