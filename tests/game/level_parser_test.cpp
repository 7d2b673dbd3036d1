/*
 * Feeds small XML documents to the level parser and checks the Levels object it fills. Most tests
 * go through parse(), which hands the text over as a buffer; the tests of broken input look at the
 * captured log as well. Three kinds of trouble are kept apart: an unreadable document changes
 * nothing, a bad element is left out while its neighbours stay, and a bad joint id costs only that
 * id. Tables cover the flags, the choice of picture by size and the numbers that are refused.
 */
#include "level/level_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "../param_name.h"
#include "engine/ptr.h"
#include "level/levels.h"
#include "log_capture.h"

namespace {

// Parses the text into a fresh Levels object. The parser's return value is dropped, so a failed
// parse shows up only as empty lists and in the log, where the document goes by the name test.xml.
engine::Ptr<Levels> parse(const std::string& xml, bool relief = false) {
  engine::Ptr<Levels> levels = Levels::create();
  levels->release();
  LevelParser::parseBuffer(xml.data(), xml.size(), relief, levels, "test.xml");
  return levels;
}

TEST(LevelParser, ReadsRootValuesItemsAndJointsInFileOrder) {
  const auto levels = parse(R"(<level bg="3" star1="1" star2="1000" star3="2000">
      <item id="1" type="BOX_HORIZONTAL_STONE" x="10.5" y="100" width="40" height="20" rotation="30" links="2" motor="1.5"/>
      <item id="2" type="EGG" x="5" y="6"/>
      <joint id="3" type="DYNAMIC_REVOLUTE_JOINT" x="1" y="2"><id>3</id><id>7</id></joint>
      <joint id="4" type="STATIC_REVOLUTE_JOINT"/>
    </level>)");
  EXPECT_EQ(levels->bg, 3);
  EXPECT_EQ(levels->star2, 1000);
  EXPECT_EQ(levels->star3, 2000);
  ASSERT_EQ(levels->items.size(), 2u);
  const Item* box = levels->items[0];
  EXPECT_EQ(box->id, 1);
  EXPECT_EQ(box->type, BOX_HORIZONTAL_STONE);
  EXPECT_FLOAT_EQ(box->x, 10.5f);
  // The file measures y downwards and the game upwards, so the parser flips the sign.
  EXPECT_FLOAT_EQ(box->y, -100.0f);
  EXPECT_FLOAT_EQ(box->width, 40);
  EXPECT_FLOAT_EQ(box->height, 20);
  EXPECT_FLOAT_EQ(box->rotation, 30);
  EXPECT_EQ(box->links, 2);
  EXPECT_FLOAT_EQ(box->motor, 1.5f);
  // The picture is "figures_" plus the type in lower case plus ".png". A 40 by 20 stone box is not
  // long enough for a numbered variant.
  EXPECT_EQ(box->imageName(), "figures_box_horizontal_stone.png");
  EXPECT_EQ(box->material, MATERIAL_STONE);
  EXPECT_FALSE(box->isStatic);
  EXPECT_TRUE(box->visible);
  EXPECT_EQ(levels->items[1]->type, EGG);

  ASSERT_EQ(levels->joints.size(), 2u);
  // Ids are stored as written, without a check that such items exist: this level has no item 7.
  EXPECT_EQ(levels->joints[0]->jointIds, (std::vector<int>{3, 7}));
  EXPECT_EQ(levels->joints[0]->imageName(), "figures_screw-cross.png");
  EXPECT_TRUE(levels->joints[1]->jointIds.empty());
  // The missing ids are not what selects the straight screw: the FIXED_JOINT in the relief test
  // has none either and gets the cross.
  EXPECT_EQ(levels->joints[1]->imageName(), "figures_screw-straight.png");
}

TEST(LevelParser, ReliefItemsAreRaisedStaticGroundWithTheStonePicture) {
  const std::string xml = R"(<relief bg="9" star2="5"><item type="BOX_GROUND" y="100" width="50" height="20"/>
      <joint type="FIXED_JOINT" y="10"/></relief>)";
  const auto levels = parse(xml, true);
  EXPECT_EQ(levels->bg, 0) << "a relief file's root is not read";
  EXPECT_EQ(levels->star2, 0);
  // Relief items go into a list of their own, while relief joints join the list that ordinary
  // levels use.
  ASSERT_EQ(levels->relief.size(), 1u);
  EXPECT_TRUE(levels->items.empty());
  const Item* ground = levels->relief[0];
  // Relief is raised by 50 after the sign flip: -100 + 50 = -50 here, and -10 + 50 = 40 for the
  // joint below.
  EXPECT_FLOAT_EQ(ground->y, -50.0f);
  EXPECT_EQ(ground->imageName(), "figures_square_stone.png");
  // Ground in spite of the stone picture, so here the material does not follow from the picture
  // name.
  EXPECT_EQ(ground->material, MATERIAL_GROUND);
  EXPECT_TRUE(ground->isStatic);
  ASSERT_EQ(levels->joints.size(), 1u);
  EXPECT_FLOAT_EQ(levels->joints[0]->y, 40.0f);
  EXPECT_EQ(levels->joints[0]->material, MATERIAL_GROUND);
  EXPECT_EQ(levels->joints[0]->imageName(), "figures_screw-cross.png");
}

struct FlagCase {
  // Pasted unchanged into the item tag, so a case can leave an attribute out, or give two at once.
  const char* attributes;
  bool visible;
  bool isStatic;
};

class LevelParserFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(LevelParserFlags, AreExactComparisons) {
  const auto levels = parse(std::string("<l><item type=\"BOX\" ") + GetParam().attributes + "/></l>");
  ASSERT_EQ(levels->items.size(), 1u);
  EXPECT_EQ(levels->items[0]->visible, GetParam().visible);
  EXPECT_EQ(levels->items[0]->isStatic, GetParam().isStatic);
}

// A missing `visible` means visible, but once it is given only the exact text "true" will do. An
// item is static if either `static` or `isStatic` says "true", so a "false" in one does not cancel
// the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelParserFlags,
    ::testing::Values(FlagCase{"", true, false}, FlagCase{"visible=\"true\"", true, false},
                      FlagCase{"visible=\"false\"", false, false}, FlagCase{"visible=\"0\"", false, false},
                      FlagCase{"visible=\"TRUE\"", false, false}, FlagCase{"static=\"true\"", true, true},
                      FlagCase{"static=\"false\" isStatic=\"true\"", true, true},
                      FlagCase{"isStatic=\"yes\"", true, false}),
    [](const ::testing::TestParamInfo<FlagCase>& info) {
      // gtest rejects an empty test name, so the case without attributes needs a word of its own.
      return test_names::readable(*info.param.attributes ? info.param.attributes : "no_attributes");
    });

TEST(LevelParser, UnknownOrMissingTypesKeepTheirPictureButHaveNoCode) {
  const auto levels = parse(R"(<l><item type="box_tnt"/><item type="BOX_TNT"/><item x="1"/></l>)");
  ASSERT_EQ(levels->items.size(), 3u);
  EXPECT_EQ(levels->items[0]->type, ITEM_UNKNOWN);
  // The picture name is built from whatever text the type holds, in lower case, while the code
  // needs an exact match. Both spellings therefore share a picture, but only the second has a
  // type.
  EXPECT_EQ(levels->items[0]->imageName(), "figures_box_tnt.png");
  EXPECT_EQ(levels->items[1]->type, BOX_TNT);
  EXPECT_EQ(levels->items[1]->imageName(), "figures_box_tnt.png");
  EXPECT_EQ(levels->items[2]->type, ITEM_UNKNOWN);
  EXPECT_EQ(levels->items[2]->imageName(), "figures_.png");
}

TEST(LevelParser, AnOverlongTypeIsLeftOutWithALogLine) {
  LogCapture log;
  // "figures_" (8) plus 60 letters plus ".png" (4) makes 72 characters, more than the 51 an item
  // can hold. The egg after it shows that parsing goes on.
  const auto levels = parse("<l><item type=\"" + std::string(60, 'X') + "\"/><item type=\"EGG\"/></l>");
  ASSERT_EQ(levels->items.size(), 1u);
  EXPECT_EQ(levels->items[0]->type, EGG);
  EXPECT_TRUE(log.contains("too long"));
}

TEST(LevelParser, BadJointIdsAreSkipped) {
  LogCapture log;
  const auto levels =
      parse("<l><joint type=\"FIXED_JOINT\"><id>4</id><id>x</id><id> </id><id>12</id></joint></l>");
  ASSERT_EQ(levels->joints.size(), 1u);
  // Neither the letter nor the blank turns into an id of 0, and the sound ids keep their order.
  EXPECT_EQ(levels->joints[0]->jointIds, (std::vector<int>{4, 12}));
  EXPECT_TRUE(log.contains("bad id"));
}

TEST(LevelParser, MalformedDocumentsAreLoggedAndChangeNothing) {
  for (const std::string& xml : {std::string("<level bg=\"4\"><item type=\"EGG\"></level>"), std::string(""),
                                 std::string("not xml at all"), std::string("\xff\xfe\x00<")}) {
    LogCapture log;
    engine::Ptr<Levels> levels = Levels::create();
    levels->release();
    // The first document opens with a proper bg="4" and breaks only later. Finding 7 afterwards
    // proves that the root values are not applied before the whole text has been read.
    levels->bg = 7;
    EXPECT_FALSE(LevelParser::parseBuffer(xml.data(), xml.size(), false, levels, "/data/level9.xml"));
    EXPECT_TRUE(log.contains("error loading xml /data/level9.xml"));
    EXPECT_EQ(levels->bg, 7);
    EXPECT_TRUE(levels->items.empty());
  }
}

TEST(LevelParser, AMissingFileIsLoggedAndChangesNothing) {
  LogCapture log;
  engine::Ptr<Levels> levels = Levels::create();
  levels->release();
  // Reading from disk ends in the same log message as a malformed buffer, with the file's name in
  // it.
  LevelParser::parseXMLFile("level-that-does-not-exist.xml", false, levels);
  EXPECT_TRUE(log.contains("error loading xml"));
  EXPECT_TRUE(log.contains("level-that-does-not-exist.xml"));
  EXPECT_TRUE(levels->items.empty());
}

struct VariantCase {
  const char* type;
  float width, height;
  const char* picture;
};

class PictureVariants : public ::testing::TestWithParam<VariantCase> {};

TEST_P(PictureVariants, FollowTheProportions) {
  const VariantCase& c = GetParam();
  // std::to_string writes six decimals, so the parser sees width="150.000000" rather than "150".
  const auto levels = parse("<l><item type=\"" + std::string(c.type) + "\" width=\"" +
                            std::to_string(c.width) + "\" height=\"" + std::to_string(c.height) + "\"/></l>");
  ASSERT_EQ(levels->items.size(), 1u);
  EXPECT_EQ(levels->items[0]->imageName(), c.picture);
}

// The rows sit close to the limits: 80 by 10 gets a variant and 79 by 10 does not, and a triangle
// changes as soon as it is wider than high. Size counts too, since ground triangles of 100 by 99
// and 200 by 199 get different pictures. The row with height 0 checks that a proportion that
// cannot be computed falls back to the plain picture.
INSTANTIATE_TEST_SUITE_P(
    Table, PictureVariants,
    ::testing::Values(VariantCase{"BOX_HORIZONTAL_WOOD", 150, 15, "figures_box_horizontal_wood2.png"},
                      VariantCase{"BOX_HORIZONTAL_WOOD", 180, 10, "figures_box_horizontal_wood4.png"},
                      VariantCase{"BOX_HORIZONTAL_WOOD", 60, 10, "figures_box_horizontal_wood.png"},
                      VariantCase{"BOX_VERTICAL_WOOD", 120, 10, "figures_box_vertical_wood2.png"},
                      VariantCase{"BOX_VERTICAL_WOOD", 130, 10, "figures_box_vertical_wood3.png"},
                      VariantCase{"BOX_VERTICAL_WOOD", 170, 10, "figures_box_vertical_wood3.png"},
                      VariantCase{"BOX_HORIZONTAL_GLASS", 80, 10, "figures_box_horizontal_glass2.png"},
                      VariantCase{"BOX_HORIZONTAL_STONE", 79, 10, "figures_box_horizontal_stone.png"},
                      VariantCase{"TRIANGLE_GLASS", 100, 99, "figures_triangle_glass2.png"},
                      VariantCase{"TRIANGLE_GLASS", 100, 100, "figures_triangle_glass.png"},
                      VariantCase{"TRIANGLE_GROUND", 100, 99, "figures_triangle_ground3.png"},
                      VariantCase{"TRIANGLE_GROUND", 200, 199, "figures_triangle_ground2.png"},
                      VariantCase{"TRIANGLE_GROUND", 200, 200, "figures_triangle_ground.png"},
                      VariantCase{"SQUARE_GROUND", 200, 199, "figures_square_ground2.png"},
                      VariantCase{"BOX_HORIZONTAL_WOOD", 100, 0, "figures_box_horizontal_wood.png"},
                      VariantCase{"CIRCLE", 20, 20, "figures_circle.png"}),
    [](const ::testing::TestParamInfo<VariantCase>& info) {
      // The size is part of the name because the same type fills several rows, and gtest needs
      // each name to be different.
      return test_names::readable(std::string(info.param.type) + " " +
                                  std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height)));
    });

TEST(LevelParser, TheVariantKeepsTheMaterial) {
  const auto levels = parse("<l><item type=\"BOX_HORIZONTAL_GLASS\" width=\"100\" height=\"10\"/></l>");
  // 100 by 10 is longer than the 80 by 10 that already gets the second glass picture, so this item
  // has a numbered picture and still counts as glass.
  EXPECT_EQ(levels->items[0]->material, MATERIAL_GLASS);
}

}  // namespace

// Numbers no playable level holds: each refuses its element with a log line, so that nothing
// beyond the field's scale reaches the physics or the allocator.
struct RefusedNumberCase {
  // Used directly as the gtest name, so it may hold only letters and digits.
  const char* name;
  const char* attributes;
  // The text expected right after "item 9: " in the log; a bare "links=" leaves the echoed value
  // unchecked.
  const char* logged;
};

class LevelParserRefusedNumbers : public ::testing::TestWithParam<RefusedNumberCase> {};

TEST_P(LevelParserRefusedNumbers, LeaveTheItemOutWithALogLine) {
  LogCapture log;
  // The same attributes go to an item and to a joint, with a sound egg in between. Both must be
  // refused and the egg kept, which shows that the checks cover both kinds of element and that one
  // refusal does not end the parse.
  const auto levels = parse(std::string("<l><item id=\"9\" type=\"CHAIN\" ") + GetParam().attributes +
                            "/><item id=\"10\" type=\"EGG\" x=\"5\"/><joint type=\"FIXED_JOINT\" " +
                            GetParam().attributes + "/></l>");
  ASSERT_EQ(levels->items.size(), 1u) << "only the sound item is kept";
  EXPECT_EQ(levels->items[0]->id, 10);
  EXPECT_TRUE(levels->joints.empty());
  EXPECT_TRUE(log.contains(std::string("item 9: ") + GetParam().logged)) << GetParam().attributes;
}

// The cases cover text that is no finite number (nan, inf), values too big for their type
// (99999999999 for an int, 1e39 for a float) and values that fit the type but not a level, such as
// an x of 1e7 or a negative width.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelParserRefusedNumbers,
    ::testing::Values(RefusedNumberCase{"TwoBillionLinks", "links=\"2000000000\"", "links=\"2000000000\""},
                      RefusedNumberCase{"HundredThousandLinks", "links=\"100000\"", "links="},
                      RefusedNumberCase{"NegativeLinks", "links=\"-3\"", "links="},
                      RefusedNumberCase{"LinksBeyondInt", "links=\"99999999999\"", "links="},
                      RefusedNumberCase{"NanX", "x=\"nan\"", "x=\"nan\""},
                      RefusedNumberCase{"InfY", "y=\"inf\"", "y=\"inf\""},
                      RefusedNumberCase{"NanRotation", "rotation=\"nan\"", "rotation="},
                      RefusedNumberCase{"InfWidth", "width=\"inf\"", "width="},
                      RefusedNumberCase{"HeightBeyondFloat", "height=\"1e39\"", "height="},
                      RefusedNumberCase{"NegativeWidth", "width=\"-40\"", "width="},
                      RefusedNumberCase{"FarAwayX", "x=\"1e7\"", "x="},
                      RefusedNumberCase{"HugeRotation", "rotation=\"1e30\"", "rotation="},
                      RefusedNumberCase{"InfMotor", "motor=\"-inf\"", "motor="}),
    [](const ::testing::TestParamInfo<RefusedNumberCase>& info) { return std::string(info.param.name); });

// The counterpart to the refused numbers: values at the edge must pass, so a check that also
// excludes its own limit fails here. A height of 0 is accepted too.
TEST(LevelParser, NumbersAtTheLimitsOfALevelAreKept) {
  const auto levels = parse(R"(<l><item type="CHAIN" links="200" x="-10000" y="10000" width="2000"
      height="0" rotation="-36000" motor="1000"/></l>)");
  ASSERT_EQ(levels->items.size(), 1u);
  EXPECT_EQ(levels->items[0]->links, 200);
  EXPECT_FLOAT_EQ(levels->items[0]->y, -10000);
}

TEST(LevelParser, AFileReadsAtMostAThousandElementsAndAHingePinsAtMost32) {
  std::string xml = "<l>";
  // The limit counts items and joints together. The first 1000 eggs use it up, so the joint behind
  // them is dropped along with the other 200.
  for (int i = 0; i < 1200; ++i) xml += "<item type=\"EGG\"/>";
  xml += "<joint type=\"FIXED_JOINT\">";
  for (int i = 0; i < 100; ++i) xml += "<id>" + std::to_string(i) + "</id>";
  xml += "</joint></l>";
  LogCapture log;
  auto levels = parse(xml);
  EXPECT_EQ(levels->items.size(), 1000u);
  EXPECT_TRUE(levels->joints.empty());
  EXPECT_TRUE(log.contains("test.xml holds more than 1000 items and joints, the rest left out"));

  // Cuts the text from the joint to the end, closing tag included, and puts a new root in front,
  // so that the joint is now within the limit.
  levels = parse("<l>" + xml.substr(xml.find("<joint")));
  ASSERT_EQ(levels->joints.size(), 1u);
  EXPECT_EQ(levels->joints[0]->jointIds.size(), 32u);
  // The first 32 of the 100 ids are kept, 0 to 31, and the surplus is cut off without losing the
  // joint.
  EXPECT_EQ(levels->joints[0]->jointIds.back(), 31);
}
