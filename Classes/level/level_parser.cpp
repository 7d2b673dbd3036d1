#include "level/level_parser.h"

#include <charconv>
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

  Item* item = Item::create();
  item->id = node.attribute("id").as_int(0);
  item->type = itemTypeFromName(typeText);
  item->setImageName(picture);
  item->height = node.attribute("height").as_float(0);
  item->width = node.attribute("width").as_float(0);
  item->rotation = node.attribute("rotation").as_float(0);
  item->x = node.attribute("x").as_float(0);
  item->y = -node.attribute("y").as_float(0);
  item->links = node.attribute("links").as_int(0);
  item->motor = node.attribute("motor").as_float(0);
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

  for (const pugi::xml_node node : root.children("item")) {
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
