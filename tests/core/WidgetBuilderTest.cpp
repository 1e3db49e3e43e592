// Frames, buttons, fitting, blend functions, rune pictures and skill icons: what the
// builders put where, with the art missing (every picture a 64-point placeholder).
#include <string>

#include "GameStateTest.h"
#include "core/DataSheet.h"
#include "core/GameUtil.h"
#include "core/TextManager.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

namespace monstertest {
namespace {

using engine::Sprite;
using engine::Vec2;

// Every missing picture is a square of this edge, so the expected positions and scales below are
// worked out from it.
constexpr float kEdge = engine::TextureCache::kPlaceholderEdge;

// The cast is not checked, so use this only where the child is known to be a sprite; the button
// test looks up its label with dynamic_cast instead.
Sprite* child(engine::Node* node, size_t index) {
  return static_cast<Sprite*>(node->getChildren().at(index));
}

class WidgetBuilderTest : public GameStateTest {
 protected:
  void SetUp() override {
    // The base fixture goes first here and last in TearDown, so the director is reset while the
    // game state is still there.
    GameStateTest::SetUp();
    auto* director = engine::Director::getInstance();
    // The director is shared and keeps its view between tests, so one is created only when none is
    // set.
    if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::create(960, 640));
    director->resetForTesting();
  }
  void TearDown() override {
    engine::Director::getInstance()->resetForTesting();
    GameStateTest::TearDown();
  }
  // The option is stored as the rune's id and seq is the key it is looked up by; a second rune
  // with the same seq replaces the first.
  void holdRune(int seq, int option, int grade, int tile) {
    UserRune rune;
    rune.seq = seq;
    rune.rune_id = option;
    rune.rune_grade = grade;
    rune.rune_tile = tile;
    data->userRunes[seq] = rune;
  }
  static void loadTexts(int kind, int index, const char* english) {
    Json::Value rows(Json::arrayValue);
    Json::Value row;
    row["index"] = index;
    // Each language column gets the same text, so the result does not depend on the language in
    // use.
    for (const char* language : {"ko", "en", "jp", "ch", "cz"}) row[language] = english;
    rows.append(row);
    TextManager* texts = TextManager::sharedDirector();
    // Any kind other than Text is loaded as naming texts, so a UI text cannot be loaded through
    // this helper.
    kind == TextKind_Text ? texts->DataLoadText(&rows) : texts->DataLoadNaming(&rows);
  }
};

// The frame is centred on its own origin, with its ends at -150 and 150. The middle fills what two
// 64-point ends leave: 300 - 128 = 172, a scale of 172 / 64 = 2.6875. The middle is added last, so
// it is child 2.
TEST_F(WidgetBuilderTest, AFrameStretchesItsMiddleBetweenItsEnds) {
  engine::Node* frame = GameUtil::makeFrame("bar", 300, false);
  ASSERT_EQ(frame->getChildrenCount(), 3u);
  Sprite* left = child(frame, 0);
  Sprite* right = child(frame, 1);
  Sprite* middle = child(frame, 2);
  EXPECT_EQ(left->getTextureName(), "bar_a.png");
  EXPECT_EQ(left->getPosition(), Vec2(-150, 0));
  EXPECT_EQ(right->getTextureName(), "bar_a.png") << "the left end mirrored";
  EXPECT_TRUE(right->isFlippedX());
  EXPECT_EQ(right->getPosition(), Vec2(150, 0));
  // Anchored at its right edge, the end piece reaches inwards from 150 and does not stick out of
  // the frame.
  EXPECT_EQ(right->getAnchorPoint(), Vec2(1, 0.5f));
  EXPECT_EQ(middle->getTextureName(), "bar_b.png");
  EXPECT_FLOAT_EQ(middle->getScaleX(), (300 - 2 * kEdge) / kEdge);
  // With the last argument true the right end has a picture of its own instead of the mirrored
  // left one.
  EXPECT_EQ(child(GameUtil::makeFrame("bar", 300, true), 1)->getTextureName(), "bar_c.png");

  // Unlike the bar, the column is measured from its lower left corner: the middle sits at half the
  // width and one end piece up. Its scale is (200 - 128) / 64 = 1.125.
  engine::Node* column = GameUtil::makeFrame2("col", 200);
  EXPECT_EQ(column->getContentSize(), engine::Size(kEdge, 200));
  Sprite* stretched = child(column, 2);
  EXPECT_EQ(stretched->getTextureName(), "col_02.png");
  EXPECT_EQ(stretched->getPosition(), Vec2(kEdge / 2, kEdge));
  EXPECT_FLOAT_EQ(stretched->getScaleY(), (200 - 2 * kEdge) / kEdge);
}

TEST_F(WidgetBuilderTest, BoxesPutEdgesAlongTheirSidesAndCornersMirrored) {
  // The box takes 15 off both measures, so its sides lie at 50 and 40 from the centre. The
  // children are the centre, then sides, then corners, and the indices below depend on that order.
  engine::Node* box = GameUtil::getInventoryFrameBox(115, 95);  // inner 100 x 80
  ASSERT_EQ(box->getChildrenCount(), 9u);
  Sprite* centre = child(box, 0);
  EXPECT_FLOAT_EQ(centre->getScaleX(), 100 / kEdge);
  EXPECT_FLOAT_EQ(centre->getScaleY(), 80 / kEdge);
  Sprite* bottom = child(box, 2);
  EXPECT_TRUE(bottom->isFlippedY());
  EXPECT_EQ(bottom->getPosition(), Vec2(0, -40));
  EXPECT_EQ(bottom->getAnchorPoint(), Vec2(0.5f, 1)) << "outside the inner area";
  Sprite* lowerRight = child(box, 8);
  EXPECT_EQ(lowerRight->getTextureName(), "inbox_corner.png");
  // One corner picture serves by mirroring; the lower right one is flipped both ways.
  EXPECT_TRUE(lowerRight->isFlippedX() && lowerRight->isFlippedY());
  EXPECT_EQ(lowerRight->getPosition(), Vec2(50, -40));

  engine::Node* panel = GameUtil::makeFrameByFourPiece("box", 300, 200, true);
  ASSERT_EQ(panel->getChildrenCount(), 12u);
  Sprite* bar = child(panel, 11);
  EXPECT_EQ(bar->getTextureName(), "sidebar02.png");
  // The bar stands half its width and 2 more points inside the right side: 150 - 32 - 2 = 116.
  EXPECT_EQ(bar->getPositionX(), 150 - kEdge / 2 - 2);
  EXPECT_EQ(GameUtil::makeRectByThreePiece("r", 100, 50)->getChildrenCount(), 8u);
  EXPECT_FLOAT_EQ(child(GameUtil::getInventoryFrameBack(32, 128), 0)->getScaleY(), 2.0f);
}

TEST_F(WidgetBuilderTest, ButtonsCentreAndFitTheirTextAndShadeThePressedLooks) {
  Sprite* normal = nullptr;
  Sprite* pressed = nullptr;
  // The looks come back through the pointers, and a null pointer means that look is not wanted.
  GameUtil::createButtonWithText("common_button.png", "a very long caption", &normal, &pressed,
                                 nullptr);
  ASSERT_NE(normal, nullptr);
  ASSERT_NE(pressed, nullptr);
  auto* text = dynamic_cast<engine::Label*>(normal->getChildren().at(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getString(), "a very long caption");
  EXPECT_EQ(text->getPosition(), Vec2(kEdge / 2, kEdge / 2));
  // The text may take the button's width less 10, here 54 points. A font size seldom gives that
  // exactly, hence the tolerance.
  EXPECT_NEAR(text->getContentSize().width, kEdge - 10, 0.5f) << "shrunk by its font size";
  EXPECT_EQ(normal->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(pressed->getColor(), engine::Color3B(100, 100, 100));
  // The text is shaded as a node of its own, so its colour has to be checked apart from the
  // button's.
  EXPECT_EQ(pressed->getChildren().at(0)->getColor(), engine::Color3B(100, 100, 100));

  Sprite* disabled = nullptr;
  GameUtil::createButton("common_button.png", "", nullptr, nullptr, &disabled);
  EXPECT_EQ(disabled->getChildrenCount(), 0u) << "no text picture";
  engine::Label* label = engine::Label::createWithTTF("OK", "font.ttf", 10);
  GameUtil::createButtonWithLabel("common_button.png", label, &normal, nullptr, nullptr);
  // The button carries a sprite rendered from the label's text, so later changes to the label do
  // not reach it.
  EXPECT_EQ(child(normal, 0)->getRenderedText(), "OK");
  EXPECT_EQ(label->getParent(), nullptr) << "the label itself is not used";
}

TEST_F(WidgetBuilderTest, FittingByWidthAndLanguage) {
  engine::Label* label = engine::Label::createWithTTF("abcdefghij", "font.ttf", 20);  // 120 wide
  // Labels shrink by font size: 20 * 90 / 120 = 15. Other nodes shrink by scale, in both
  // directions, and only when they are wider than the limit.
  GameUtil::setScale2Width(label, 90);
  EXPECT_FLOAT_EQ(label->getFontSize(), 15);
  engine::Node* node = engine::Node::create();
  node->setContentSize({100, 10});
  GameUtil::setScale2Width(node, 150);
  EXPECT_EQ(node->getScale(), 1.0f);
  GameUtil::setScale2Width(node, 50);
  EXPECT_EQ(node->getScaleY(), 0.5f);
  // Only has to return: a null node is accepted and nothing is done.
  GameUtil::setScale2Width(nullptr, 50);

  GameUtil::setScale2Lang(node, Language_Japanese, 2);
  EXPECT_EQ(node->getScale(), 0.5f) << "only in the named language";
  // The factor multiplies what is already there, so 0.5 becomes 1.0 and the label's font size goes
  // from 15 to 30. Calling it twice would scale twice.
  GameUtil::setScale2Lang(node, Language_English, 2);
  EXPECT_EQ(node->getScale(), 1.0f);
  GameUtil::setScale2Lang(label, Language_English, 2);
  EXPECT_FLOAT_EQ(label->getFontSize(), 30);

  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // The point is divided by the window size, not by the node's own size of 100 x 10, to give the
  // anchor.
  GameUtil::changeAnchorPoint(node, {window.width / 2, window.height / 4});
  EXPECT_EQ(node->getAnchorPoint(), Vec2(0.5f, 0.25f));
}

TEST_F(WidgetBuilderTest, BlendTypesSetTheirFactorsOnSprites) {
  using namespace engine;
  struct Case {
    int type;
    BlendFunc blend;
  };
  const Case cases[] = {{0, {GL_ONE_MINUS_DST_COLOR, GL_ONE}},
                        {1, {GL_ONE, GL_ONE}},
                        {2, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
                        {3, {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA}},
                        {4, {GL_SRC_COLOR, GL_ONE}},
                        {5, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
                        {6, BlendFunc::alphaPremultiplied()}};
  // Each type gets a new sprite, so factors left by the type before cannot make a case pass.
  for (const Case& c : cases) {
    Sprite* sprite = Sprite::create("glow.png");
    GameUtil::setBlendFunc(static_cast<BlendType>(c.type), sprite);
    EXPECT_EQ(sprite->getBlendFunc(), c.blend) << "type " << c.type;
  }
  // A plain node has no blend function to compare; the call only has to get through without
  // failing.
  GameUtil::setBlendFunc(BlendType_Additive, Node::create());
}

TEST_F(WidgetBuilderTest, RunePicturesByOptionTileAndGrade) {
  // The option picks the icon's kind, the tile its shape and size, and the grade the number at the
  // end: option 10 with grade 3 gives "rune_icon_dark_3.png".
  holdRune(7, 10, 3, 10002);
  const UserRune* rune = data->getUserRune(7);
  EXPECT_EQ(GameUtil::getRuneIcon(rune), "rune_icon_dark_3.png");
  EXPECT_EQ(GameUtil::getRuneTileIcon(rune), "rune_img_small_v_3.png");
  EXPECT_EQ(GameUtil::getRuneMiniTileIcon(rune), "rune_img_mini_3.png");
  EXPECT_EQ(GameUtil::getRuneSizeIcon(rune), "rune_size_02.png");
  Sprite* icon = GameUtil::getRuneIconSprite(7, true);
  ASSERT_EQ(icon->getChildrenCount(), 2u);
  EXPECT_EQ(child(icon, 0)->getTextureName(), "rune_icon_dark_3.png");
  EXPECT_EQ(child(icon, 1)->getTextureName(), "rune_select_02.png");
  // The selection picture is turned to fit the tile, and the glow sprite has to be turned by the
  // same angle.
  EXPECT_EQ(child(icon, 1)->getRotation(), 90.0f);
  EXPECT_EQ(GameUtil::getRuneIconSpriteGlow(7)->getRotation(), 90.0f);
  Sprite* mini = GameUtil::getRuneMiniIconSprite(7, true);
  ASSERT_EQ(mini->getChildrenCount(), 3u);
  EXPECT_EQ(child(mini, 1)->getPosition(), Vec2(38, 12));
  EXPECT_EQ(child(mini, 1)->getScale(), 0.5f);
  EXPECT_EQ(child(mini, 2)->getTextureName(), "rune_select_01.png");

  holdRune(8, 11, 2, 10007);  // neither option nor tile is known
  const UserRune* odd = data->getUserRune(8);
  EXPECT_EQ(GameUtil::getRuneIcon(odd), "");
  EXPECT_EQ(GameUtil::getRuneTileIcon(odd), "");
  EXPECT_EQ(GameUtil::getRuneSizeIcon(odd), "");
  // An unknown rune still gives a sprite, but without children even when selected. The glow and a
  // seq not held give null instead, so callers have to check those.
  EXPECT_EQ(GameUtil::getRuneIconSprite(8, true)->getChildrenCount(), 0u);
  EXPECT_EQ(GameUtil::getRuneIconSpriteGlow(8), nullptr);
  EXPECT_EQ(GameUtil::getRuneMiniIconSprite(99, false), nullptr) << "a seq not held";
  EXPECT_EQ(GameUtil::getRuneIcon(nullptr), "");
}

TEST_F(WidgetBuilderTest, RuneNamesAndSkillFrames) {
  loadTexts(TextKind_Text, 8501, "Attack Rune");
  // Grade names lie 26 above the grade among the naming texts, so grade 3 is text 29.
  loadTexts(TextKind_Naming, 3 + 26, "Rare");
  holdRune(1, 1, 3, 10001);
  EXPECT_EQ(GameUtil::getRuneName(data->getUserRune(1)), "Attack Rune(Rare)");
  holdRune(2, 77, 3, 10001);
  // An unknown rune gives an empty name as a whole, without a lone grade in brackets.
  EXPECT_EQ(GameUtil::getRuneName(data->getUserRune(2)), "") << "not in the rune table";

  struct Case {
    int grade;
    int target;
    const char* frame;
  };
  // Grades 2 and 3 choose the passive and leader frames. For grade 1 the target decides: 4 and 2
  // are the whole-group frames, 0 and 3 the single ones. Grade 4 has no frame.
  const Case cases[] = {{2, 4, "skill_frame_passive.png"},
                        {3, 0, "skill_frame_leader.png"},
                        {1, 4, "skill_frame_whole_attack.png"},
                        {1, 2, "skill_frame_whole_buff.png"},
                        {1, 0, "skill_frame_single_attack.png"},
                        {1, 3, "skill_frame_single_buff.png"},
                        {4, 0, nullptr}};
  int id = 90000;
  for (const Case& c : cases) {
    skillData skill;
    skill.grade = c.grade;
    skill.target = c.target;
    skill.icon = "skill_icon";
    // The id is raised before use, so each case has its own row, starting at 90001.
    DataSheet::getInstance()->m_skillDataMap[++id] = skill;
    Sprite* icon = GameUtil::getSkillIconWithFrame(id);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getTextureName(), "skill_icon.png");
    if (c.frame) {
      ASSERT_EQ(icon->getChildrenCount(), 1u);
      EXPECT_EQ(child(icon, 0)->getTextureName(), c.frame) << c.grade << "/" << c.target;
    } else {
      // A grade without a frame must still give the plain icon, not null; null is kept for an id
      // that has no skill.
      EXPECT_EQ(icon->getChildrenCount(), 0u);
    }
  }
  EXPECT_EQ(GameUtil::getSkillIconWithFrame(-5), nullptr);
}

}  // namespace
}  // namespace monstertest
