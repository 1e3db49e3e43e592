// Coloured ranges of the three multi-colour labels, on texts with multi-byte letters
// and on ranges that reach past the text (another player's long nickname).
#include <gtest/gtest.h>

#include <string>

#include "RunningSceneTest.h"
#include "engine/director/FrameLoop.h"
#include "engine/scene/Label.h"
#include "framework/LabelTTFMultiColor.h"
#include "framework/MultiColorLabel.h"
#include "framework/MultiColorLabel2.h"

namespace frameworktest {
namespace {

constexpr engine::Color3B kWhite(255, 255, 255);
constexpr engine::Color3B kGold(241, 170, 68);
constexpr engine::Color3B kBlue(49, 219, 230);

// Three-byte letters.
const std::string kGa = "\xea\xb0\x80";
const std::string kNa = "\xeb\x82\x98";
const std::string kDa = "\xeb\x8b\xa4";

using MultiColorLabelTest = RunningSceneTest;

TEST_F(MultiColorLabelTest, CharactersBreakAtLineFeedsAndColourByCharacterIndex) {
  MultiColorLabel* label = MultiColorLabel::create("ab\ncd", 20, 300, kWhite, 4);
  // The line feed counts as a character of its own: a is 0, b 1, the feed 2, c 3 and d 4.
  ASSERT_EQ(label->getCharacterCount(), 5);
  // 24 is the font size 20 plus the 4 passed last as line spacing; y goes down from the first
  // line.
  EXPECT_EQ(label->getCharacter(3)->getPosition(), engine::Vec2(0, -24)) << "c starts line two";
  EXPECT_EQ(label->getCharacter(4)->getPositionX(), label->getCharacter(3)->getContentSize().width);

  // Neither call may colour anything. The first range is empty, and the second ends at 5 while the
  // last index is 4, so it is refused whole instead of being cut to fit.
  label->setColor(kGold, 0, 0);
  label->setColor(kGold, 2, 5);  // n is the number of characters
  for (int i = 0; i < 5; ++i) EXPECT_EQ(label->getCharacter(i)->getColor(), kWhite);
  label->setColor(kGold, 1, 3);
  EXPECT_EQ(label->getCharacter(1)->getColor(), kGold);
  EXPECT_EQ(label->getCharacter(4)->getColor(), kWhite);
}

TEST_F(MultiColorLabelTest, BracketsAndSubstringsAreFoundAmongMultiByteLetters) {
  MultiColorLabel* label =
      MultiColorLabel::create(kGa + "[" + kNa + kDa + "]" + kGa + kNa, 16, 300, kWhite, 0);
  // Seven letters, although the text is longer in bytes: indexes 1 and 4 are the brackets, which
  // take the colour together with what they enclose.
  ASSERT_EQ(label->getCharacterCount(), 7);
  label->setMultiColor(kGold, kWhite);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(label->getCharacter(i)->getColor(), i >= 1 && i <= 4 ? kGold : kWhite) << i;
  }
  int start = 0;
  int end = 0;
  // The first letter also stands at index 0, but there a bracket follows it. The full match covers
  // 5 and 6, and the end is inclusive.
  label->find(kGa + kNa, start, end);
  EXPECT_EQ(start, 5) << "the whole text must match, not its first letter";
  EXPECT_EQ(end, 6);
  // The second occurrence of the first letter is the last character, so the search must also stop
  // there without reading past the text.
  EXPECT_EQ(label->find(kNa + kGa), -1);
  EXPECT_TRUE(label->findSetColor(kDa + "]", kBlue));
  EXPECT_EQ(label->getCharacter(3)->getColor(), kBlue);

  // A nickname range longer than the text shown stops at its end.
  label->setNicknameColor(kBlue, 5, 40);
  EXPECT_EQ(label->getCharacter(6)->getColor(), kBlue);
  EXPECT_EQ(label->getCharacter(2)->getColor(), kGold);
}

TEST_F(MultiColorLabelTest, FadedTextComesBackWhenSetAgain) {
  MultiColorLabel* label = MultiColorLabel::create("hello", 16, 300, kWhite, 0);
  scene_->addChild(label);
  // Kept to compare addresses later: setting the same text again must reuse the letters, not
  // rebuild them.
  engine::Label* first = label->getCharacter(0);
  label->fadeOut();
  engine::runFor(1.0);
  EXPECT_LT(first->getOpacity(), 255);
  label->setString("hello");
  engine::runFor(1.5);
  EXPECT_EQ(label->getCharacter(0), first) << "nothing re-created";
  EXPECT_EQ(first->getOpacity(), 255);
  // The cast selects the pointer overload. Null leaves the text as it was.
  label->setString(static_cast<const char*>(nullptr));
  EXPECT_EQ(label->getString(), "hello");
}

TEST_F(MultiColorLabelTest, ByteRangesAreClampedToTheTextAndWidenedToWholeLetters) {
  // Byte offsets: the three letters take 0 to 2, 3 to 5 and 6 to 8, then o is 9 and k is 10.
  const std::string text = kGa + kNa + kDa + "ok";  // 11 bytes
  struct Case {
    const char* name;
    int a, b;
    std::string highlighted;
    std::string prefix;
  };
  // Both ends are inclusive byte offsets. 4 to 7 begins inside the second letter and ends inside
  // the third, so it widens to 3 to 8. An end past the text is cut back, but a negative start, a
  // start at 11 or an end not beyond the start gives no range at all.
  const Case cases[] = {
      {"whole letters", 3, 8, kNa + kDa, kGa},
      {"inside letters", 4, 7, kNa + kDa, kGa},
      {"past the end", 6, 500, kDa + "ok", kGa + kNa},
      {"one byte", 9, 9, "", ""},
      {"backwards", 5, 2, "", ""},
      {"starts past the end", 11, 20, "", ""},
      {"negative", -1, 4, "", ""},
  };
  for (const Case& c : cases) {
    LabelTTFMultiColor* label = LabelTTFMultiColor::create(text, "font.ttf", 20);
    label->setMultiColor(kGold, c.a, c.b);
    label->setNickColor(kBlue, c.a, c.b);
    EXPECT_EQ(label->getMultiColorText(), c.highlighted) << c.name;
    EXPECT_EQ(label->getMultiColorPrefix(), c.prefix) << c.name;
    EXPECT_EQ(label->getNickText(), c.highlighted) << c.name;
  }

  std::string longName(1500, 'n');
  LabelTTFMultiColor* chat = LabelTTFMultiColor::create(longName + kGa, "font.ttf", 20);
  chat->setNickColor(kBlue, 0, 5000);
  // The text has 1503 bytes, so 5000 is cut to the text first and then to the limit on a range.
  EXPECT_EQ(chat->getNickText().size(), LabelTTFMultiColor::kMaxRangeBytes);
  LabelTTFMultiColor* cut = LabelTTFMultiColor::create(std::string(1021, 'n') + kGa, "f.ttf", 20);
  cut->setNickColor(kBlue, 0, 5000);
  // 1021 + 3 makes 1024 bytes, and the limit lies below that. Cutting at the limit itself would
  // split the last letter and leave broken UTF-8.
  EXPECT_EQ(cut->getNickText().size(), 1021u) << "a letter that does not fit is left out whole";
}

TEST_F(MultiColorLabelTest, OverlaysCoverTheirCharacters) {
  LabelTTFMultiColor* label = LabelTTFMultiColor::create("ab" + kGa + kNa + "cd", "font.ttf", 10);
  // Bytes 2 to 7 are the two three-byte letters after "ab"; the nickname range 0 to 1 is "ab"
  // itself.
  label->setMultiColor(kGold, 2, 7);
  label->setNickColor(kBlue, 0, 1);
  EXPECT_FALSE(label->getMultiColorSprite()->isVisible()) << "shown at the next redraw";
  label->updateTexture();
  engine::Sprite* overlay = label->getMultiColorSprite();
  EXPECT_TRUE(overlay->isVisible());
  EXPECT_EQ(overlay->getRenderedText(), kGa + kNa);
  EXPECT_EQ(overlay->getColor(), kGold);
  EXPECT_EQ(overlay->getLocalZOrder(), 10);
  // Characters are 6 wide, lines 12 high at size 10: a prefix of two letters.
  EXPECT_EQ(overlay->getPosition(), engine::Vec2(12 + 6, 6));
  EXPECT_EQ(label->getNickSprite()->getRenderedText(), "ab");
  // This overlay is also 12 wide, yet its x is 0 and not 6: the nickname is placed by its left
  // edge, the other overlay by its middle.
  EXPECT_EQ(label->getNickSprite()->getPosition(), engine::Vec2(0, 6));

  // Ranges are byte offsets into the old text, so they are dropped with it.
  label->setString("other");
  EXPECT_FALSE(label->getMultiColorSprite()->isVisible());
  EXPECT_EQ(label->getMultiColorText(), "");
  EXPECT_EQ(label->getRenderedText(), "other");
  EXPECT_EQ(LabelTTFMultiColor::create()->description(),
            "<LabelTTFMultiColor | FontName = Helvetica, FontSize = 12.0>");
}

TEST_F(MultiColorLabelTest, TheOneLabelFormFindsWholeTextsAndClampsNicknames) {
  const std::string line = "[" + kGa + "] says [Bob]";
  MultiColorLabel2* label = MultiColorLabel2::create(line, 16, 300, kWhite, 0);
  int start = 0;
  int end = 0;
  // The result is a byte offset: the bracketed letter takes 0 to 4, " says " takes 5 to 10, so the
  // match runs from 11 to 15. A search for the first closing bracket would wrongly give 4 as the
  // end.
  EXPECT_EQ(label->find("[Bob]", start, end), 11);
  EXPECT_EQ(end, 15) << "the occurrence's own closing bracket";
  EXPECT_EQ(label->find("[Al]"), -1);
  EXPECT_TRUE(label->findSetColor("[Bob]", kGold));
  EXPECT_EQ(label->getLabel()->getMultiColorText(), "[Bob]");
  EXPECT_EQ(label->getLabel()->getMultiColorPrefix(), "[" + kGa + "] says ");
  EXPECT_FALSE(label->findSetColor("Carol", kGold));

  label->setMultiColor(kBlue, kWhite);
  label->updateMainLabel();
  // The first bracket pair wins, and its range replaces the one findSetColor had put on "[Bob]".
  EXPECT_EQ(label->getLabel()->getMultiColorText(), "[" + kGa + "]");
  // A nickname as long as the sender chose, on a line that shows less of it.
  label->setNicknameColor(kBlue, 0, 300);
  // The line has 16 bytes, so a range up to 300 shrinks to the whole of it.
  EXPECT_EQ(label->getLabel()->getNickText(), line);

  MultiColorLabel2* open = MultiColorLabel2::create("[no end", 16, 300, kWhite, 0);
  open->setMultiColor(kGold, kWhite);
  EXPECT_EQ(open->getLabel()->getMultiColorText(), "") << "without ] nothing is coloured";
}

TEST_F(MultiColorLabelTest, TheOneLabelFormFadesAndComesBack) {
  MultiColorLabel2* label = MultiColorLabel2::create("ticker", 16, 300, kWhite, 0);
  scene_->addChild(label);
  EXPECT_EQ(label->getContentSize(), label->getLabel()->getContentSize());
  EXPECT_EQ(label->getLabel()->getPosition(),
            engine::Vec2(label->getContentSize().width / 2, label->getContentSize().height / 2));
  LabelTTFMultiColor* shown = label->getLabel();
  label->fadeOut();
  engine::runFor(2.1);
  EXPECT_EQ(shown->getOpacity(), 0);
  // The overlays are sprites of their own, so they have to fade along with the label or the
  // coloured words would stay behind.
  EXPECT_EQ(shown->getNickSprite()->getOpacity(), 0);
  label->setString("ticker");
  EXPECT_EQ(label->getLabel(), shown);
  // Full opacity is back without a frame having run, so setString restores it directly and not by
  // a fade.
  EXPECT_EQ(shown->getOpacity(), 255);
  label->fadeOut();
  engine::runFor(0.5);
  label->fadeOutStop();
  const engine::GLubyte stopped = shown->getOpacity();
  // A fade left running would have gone on over this second, so an unchanged value shows that it
  // really stopped.
  engine::runFor(1.0);
  EXPECT_EQ(shown->getOpacity(), stopped);
  label->fadeIn();
  EXPECT_EQ(shown->getMultiColorSprite()->getOpacity(), 255);
}

}  // namespace
}  // namespace frameworktest
