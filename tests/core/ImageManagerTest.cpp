// The atlas registry: regions of the skill-icon atlas become sprites of their page
// in points, and a missing atlas or region gives none.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "core/ImageManager.h"
#include "engine/scene/Sprite.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"

namespace {

// The raw string starts with a line break, so the reader must get past an empty line before the
// page name. Positions and sizes in the text are pixels.
const char* const kSkillIconAtlasText = R"(
skill_icon.png
size: 512,256
format: RGBA8888
filter: Linear,Linear
repeat: none
skill_1001
  rotate: false
  xy: 2, 3
  size: 33, 48
  orig: 33, 48
  offset: 0, 0
  index: -1
skill_1002
  rotate: false
  xy: 37, 3
  size: 64, 64
  orig: 64, 64
  offset: 0, 0
  index: -1
)";

// ImageManager reads its atlas files while it is constructed, so a test has to write the atlas
// before it creates the manager.
class ImageManagerTest : public ::testing::Test {
 protected:
  // The unnamed stream is closed at the end of the statement, so the text is on disk before a
  // manager opens the file. Writing again replaces the earlier content.
  void writeAtlas(const std::string& text) {
    std::ofstream(environment.writablePath() + atlasFileName[ImageManager::kSkillIconAtlas])
        << text;
  }
  test::TestEnvironment environment;
};

TEST_F(ImageManagerTest, RegionsBecomeSpritesOfTheirPageInPoints) {
  writeAtlas(kSkillIconAtlasText);
  ImageManager images;
  ASSERT_NE(images.getAtlas(0), nullptr);
  EXPECT_TRUE(images.isSpriteWithAtlas(0, "skill_1002"));

  // Each pixel figure is halved: xy 2, 3 gives 1, 1 and 33 x 48 gives 16 x 24. For the second
  // region 37 becomes 18.
  engine::Sprite* icon = images.getSkillIcon("skill_1001");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getTextureName(), "skill_icon.png");
  // Odd pixel figures round down: 33 pixels wide is 16 points.
  EXPECT_EQ(icon->getTextureRect(), engine::Rect(1, 1, 16, 24));
  EXPECT_EQ(icon->getContentSize(), engine::Size(16, 24));
  EXPECT_EQ(images.getSpriteWithAtlas(0, "skill_1002")->getTextureRect(),
            engine::Rect(18, 1, 32, 32));
}

TEST_F(ImageManagerTest, AMissingRegionOrAtlasGivesNoSprite) {
  writeAtlas(kSkillIconAtlasText);
  {
    ImageManager images;
    EXPECT_FALSE(images.isSpriteWithAtlas(0, "skill_9999"));
    EXPECT_EQ(images.getSpriteWithAtlas(0, "skill_9999"), nullptr);
    // The region name exists in atlas 0, so the null result here comes from the index alone.
    EXPECT_EQ(images.getSpriteWithAtlas(1, "skill_1001"), nullptr);
    EXPECT_EQ(images.getAtlas(-1), nullptr);
  }
  // No file, an empty one, a malformed region.
  for (const char* text :
       {static_cast<const char*>(nullptr), "", "p.png\nskill_1001\n  xy: 2, x\n"}) {
    SCOPED_TRACE(text ? text : "no file");
    if (text) {
      writeAtlas(text);
    } else {
      // The valid atlas from the first half of the test is still on disk and has to go first.
      std::remove((environment.writablePath() + atlasFileName[0]).c_str());
    }
    // The capture must exist before the manager, because the error is logged during construction.
    test::LogCapture log;
    ImageManager images;
    EXPECT_TRUE(log.mentions("GameData::setAtlas() --> Error reading atlas file."));
    EXPECT_EQ(images.getAtlas(0), nullptr);
    EXPECT_FALSE(images.isSpriteWithAtlas(0, "skill_1001"));
    EXPECT_EQ(images.getSkillIcon("skill_1001"), nullptr);
  }
}

}  // namespace
