/*
 * Checks the sizes that sprites and labels report, and what a sprite does when its picture is
 * missing or unreadable. The sprite tests write tiny files into a temporary assets directory,
 * create sprites by name and compare the warnings caught by a log sink. The label tests need no
 * files of their own, since sizes are estimated from the text and the font size.
 */
#include <cstdio>
#include <fstream>

#include "EngineTestFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/storage/FileUtils.h"

namespace enginetest {
namespace {

using engine::Label;
using engine::Size;
using engine::Sprite;

// Points the shared FileUtils at a fresh directory and catches warnings. Both the file settings
// and the log sink outlive a single test, so TearDown has to undo them.
class SpriteTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // An array rather than a pointer to a literal, because mkdtemp writes the final name over the
    // X characters.
    char pattern[] = "/tmp/engine-sprite-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    auto* files = engine::FileUtils::getInstance();
    savedRoot_ = files->getAssetsRoot();
    savedPaths_ = files->getSearchPaths();
    files->setAssetsRoot(dir_);
    files->setSearchPaths({""});
    engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Warning) warnings_.push_back(line);
    });
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to go before the fixture is destroyed.
    engine::setLogSink({});
    auto* files = engine::FileUtils::getInstance();
    files->setAssetsRoot(savedRoot_);
    files->setSearchPaths(savedPaths_);
    std::system(("rm -rf " + dir_).c_str());
    EngineTest::TearDown();
  }

  // The first 24 bytes of a PNG file: all the size reader looks at.
  void writePngHeader(const std::string& name, unsigned width, unsigned height) {
    std::ofstream out(dir_ + "/" + name, std::ios::binary);
    // The 8-byte PNG signature, then the length (13) and type of the IHDR chunk, which starts with
    // the width and height written below.
    const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                    0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    // PNG stores numbers with the high byte first, so a width of 200 becomes 0, 0, 0, 200 on any
    // machine.
    for (unsigned value : {width, height}) {
      const unsigned char bytes[] = {
          static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
          static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
      out.write(reinterpret_cast<const char*>(bytes), 4);
    }
  }

  std::string dir_;
  std::string savedRoot_;
  std::vector<std::string> savedPaths_;
  std::vector<std::string> warnings_;
};

TEST_F(SpriteTest, FoundPictureKeepsItsNameAndSizeInPoints) {
  writePngHeader("button.png", 200, 100);
  director()->setContentScaleFactor(2.0f);
  Sprite* sprite = Sprite::create("button.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getTextureName(), "button.png");
  EXPECT_FALSE(sprite->isPlaceholder());
  EXPECT_EQ(sprite->getContentSize(), Size(100, 50)) << "pixels over the content scale factor";
  EXPECT_TRUE(warnings_.empty());

  sprite->setGrey(true);
  EXPECT_TRUE(sprite->isGrey());
  // A given rectangle counts as points already: 16 x 8 stays as it is, although the content scale
  // factor is still 2.
  Sprite* part = Sprite::create("button.png", engine::Rect(10, 10, 16, 8));
  EXPECT_EQ(part->getContentSize(), Size(16, 8));
}

TEST_F(SpriteTest, MissingPictureGivesAPlaceholderAndOneWarningPerName) {
  Sprite* first = Sprite::create("missing.png");
  Sprite* second = Sprite::createWithSpriteFrameName("missing.png");
  Sprite* other = Sprite::create("other.png");
  ASSERT_TRUE(first && second && other);
  EXPECT_TRUE(first->isPlaceholder());
  EXPECT_TRUE(second->isFrameName());
  EXPECT_EQ(first->getTextureName(), "missing.png");
  const float edge = engine::TextureCache::kPlaceholderEdge;
  EXPECT_EQ(first->getContentSize(), Size(edge, edge));
  // Three sprites but two names, hence two warnings: asking for "missing.png" as a frame name does
  // not count as a new name.
  ASSERT_EQ(warnings_.size(), 2u);
  EXPECT_NE(warnings_[0].find("missing.png"), std::string::npos);

  // Not a PNG: found, but its size is unknown, so it shows as a placeholder too.
  std::ofstream(dir_ + "/broken.png") << "not a picture";
  EXPECT_TRUE(Sprite::create("broken.png")->isPlaceholder());
  EXPECT_EQ(warnings_.size(), 3u);

  director()->purgeCachedData();
  // The purge empties the texture cache but not the record of names already warned about. The one
  // cached entry afterwards is this placeholder.
  Sprite::create("missing.png");
  EXPECT_EQ(warnings_.size(), 3u) << "still once per name after a purge";
  EXPECT_EQ(director()->getTextureCache()->getCachedCount(), 1u);
}

using LabelTest = EngineTest;

TEST_F(LabelTest, SizeIsEstimatedFromCharactersAndFontSize) {
  struct Case {
    const char* what;
    std::string text;
    float fontSize;
    Size dimensions;
    Size expected;
    int lines;
  };
  // The expected sizes follow from 0.6 x font size per character and 1.2 x font size per line:
  // "Hello" at 20 is 5 x 12 = 60 wide and 24 high. Wrapping at 25 fits four characters of 6, so
  // ten take three lines, and the given width is reported instead of the text's 24. A dimension of
  // 0 leaves that side to the estimate. The invalid text is split into two literals because "b" is
  // a hex digit and would join the escape.
  const Case cases[] = {
      {"ascii", "Hello", 20, {}, {60, 24}, 1},
      {"code points, not bytes", "\xED\x95\x9C\xEA\xB8\x80", 10, {}, {12, 12}, 1},
      {"empty text keeps one line", "", 10, {}, {0, 12}, 1},
      {"line breaks", "ab\nabcd", 10, {}, {24, 24}, 2},
      {"wraps within the width", "abcdefghij", 10, {25, 0}, {25, 36}, 3},
      {"fixed dimensions", "abc", 10, {100, 40}, {100, 40}, 1},
      {"invalid UTF-8 counts a byte as a character",
       "a\xFF"
       "b",
       10,
       {},
       {18, 12},
       1},
  };
  for (const Case& c : cases) {
    Label* label = Label::createWithTTF(c.text, "fonts/main.ttf", c.fontSize, c.dimensions);
    ASSERT_NE(label, nullptr) << c.what;
    EXPECT_NEAR(label->getContentSize().width, c.expected.width, 1e-3) << c.what;
    EXPECT_NEAR(label->getContentSize().height, c.expected.height, 1e-3) << c.what;
    EXPECT_EQ(label->getLineCount(), c.lines) << c.what;
  }

  Label* label =
      Label::createWithTTF("", "fonts/main.ttf", 12, Size(), engine::TextHAlignment::CENTER);
  // The label was created empty, so the width checked below shows that setString measures again.
  label->setString("abc");
  EXPECT_EQ(label->getString(), "abc");
  EXPECT_NEAR(label->getContentSize().width, 3 * 12 * 0.6f, 1e-3);
  EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
  label->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
  EXPECT_TRUE(label->hasOutline());
  label->disableEffects();
  EXPECT_FALSE(label->hasOutline());
}

}  // namespace
}  // namespace enginetest
