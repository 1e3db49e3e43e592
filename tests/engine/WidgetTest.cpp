// Menus and their items (the two-state toggle too), progress bars, edit boxes, the eases, number labels, label
// pictures and the director's pause.
#include <gtest/gtest.h>

#include "EngineTestFixture.h"
#include "engine/actions/EaseExponentialIn.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/EditBoxDelegate.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

namespace enginetest {
namespace {

using engine::Menu;
using engine::MenuItemImage;
using engine::Vec2;

// Sprites made from the picture names used here measure this edge both ways, so hit areas, bar
// widths and scales below are computed from it.
constexpr float kEdge = engine::TextureCache::kPlaceholderEdge;

class WidgetTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene_ = runScene();
    menu_ = Menu::create();
    // With the menu at the origin, an item's position is also its scene position, so the tests can
    // tap at the coordinates they gave to the item.
    menu_->setPosition(0, 0);
    scene_->addChild(menu_);
  }
  MenuItemImage* button(int tag, Vec2 at) {
    // The callback reads the tag from the sender at press time, so setting it after creation is
    // early enough. pressed_ then holds the tags in the order of the presses.
    MenuItemImage* item = MenuItemImage::create(
        "missing_button.png", "missing_button.png", [this](engine::Ref* sender) {
          pressed_.push_back(static_cast<engine::Node*>(sender)->getTag());
        });
    item->setTag(tag);
    item->setPosition(at);
    menu_->addChild(item);
    return item;
  }
  void tap(Vec2 at) { engine::TouchDispatcher::getInstance()->tap(at); }

  engine::Scene* scene_ = nullptr;
  Menu* menu_ = nullptr;
  std::vector<int> pressed_;
};

TEST_F(WidgetTest, MenuActivatesTheItemUnderTheTouchWhenEnabled) {
  MenuItemImage* left = button(1, {100, 100});
  button(2, {300, 100});

  // A tap exactly on the border counts as a hit: the item is centred on its position and reaches
  // half an edge to either side.
  tap({100 + kEdge / 2, 100});  // on the right edge of the left item
  tap({300, 100 - kEdge / 2});
  tap({200, 100});  // between them
  EXPECT_EQ(pressed_, (std::vector<int>{1, 2}));

  pressed_.clear();
  // Three switches are tested one at a time: item disabled, item hidden, menu disabled. The
  // previous one is restored before the next is set, so a single cause has to stop the tap.
  left->setEnabled(false);
  tap({100, 100});
  left->setEnabled(true);
  left->setVisible(false);
  tap({100, 100});
  left->setVisible(true);
  menu_->setEnabled(false);
  tap({100, 100});
  EXPECT_TRUE(pressed_.empty());
}

TEST_F(WidgetTest, ATouchThatLeavesTheItemActivatesNothingAndPressedShowsTheSecondPicture) {
  engine::Sprite* normal = engine::Sprite::create("n.png");
  engine::Sprite* down = engine::Sprite::create("p.png");
  // The third picture, for the disabled state, is left null; the last check of this test depends
  // on that.
  auto* item = engine::MenuItemSprite::create(normal, down, nullptr,
                                              [this](engine::Ref*) { pressed_.push_back(9); });
  item->setPosition(100, 100);
  menu_->addChild(item);
  auto* touches = engine::TouchDispatcher::getInstance();

  // The touch is sent phase by phase instead of through tap(), because the shown picture has to be
  // read between the phases.
  touches->touchBegan(1, {100, 100});
  EXPECT_EQ(item->getShownImage(), down);
  touches->touchMoved(1, {400, 400});
  EXPECT_EQ(item->getShownImage(), normal);
  // The release comes outside the item, so the press is abandoned and pressed_ stays empty.
  touches->touchEnded(1, {400, 400});
  EXPECT_TRUE(pressed_.empty());

  item->setEnabled(false);
  EXPECT_EQ(item->getShownImage(), normal) << "no disabled picture: the normal one stays";
}

TEST_F(WidgetTest, AnItemMayRemoveItsOwnMenuWhenPressed) {
  auto* item = MenuItemImage::create("b.png", "", [this](engine::Ref*) {
    // The menu leaves the scene while it is still handling the touch, so item and menu must
    // survive until the callback returns. Afterwards menu_ may point to a destroyed object and
    // must not be used. pressed_ belongs to the fixture and can still be written.
    menu_->removeFromParent();
    pressed_.push_back(1);
  });
  item->setPosition(50, 50);
  menu_->addChild(item);
  tap({50, 50});
  // Runs a frame with the menu gone, so that anything still holding on to it would show up here.
  engine::runFrames(1);
  EXPECT_EQ(pressed_, (std::vector<int>{1}));
  EXPECT_TRUE(scene_->getChildren().empty());
}

TEST_F(WidgetTest, AToggleShowsOneItemAndAPressMovesToTheNextBeforeItsCallback) {
  std::vector<unsigned> seen;
  engine::MenuItemToggle* toggle = engine::MenuItemToggle::createWithCallback(
      [&seen](engine::Ref* sender) {
        seen.push_back(static_cast<engine::MenuItemToggle*>(sender)->getSelectedIndex());
      },
      {engine::MenuItemSprite::create(engine::Sprite::create("on.png"), nullptr),
       engine::MenuItemSprite::create(engine::Sprite::create("off.png"), nullptr)});
  ASSERT_NE(toggle, nullptr);
  toggle->setPosition(200, 200);
  menu_->addChild(toggle);
  // Choosing an item from code does not call the callback: seen later holds entries for the two
  // taps alone.
  toggle->setSelectedIndex(1);
  toggle->setSelectedIndex(7);  // no such item: ignored
  EXPECT_EQ(toggle->getSelectedIndex(), 1u);
  // The items stay children of the toggle; the selection is shown by visibility.
  EXPECT_FALSE(toggle->getChildren()[0]->isVisible());
  EXPECT_TRUE(toggle->getSelectedItem()->isVisible());

  tap({200, 200});
  tap({200, 200});
  // From index 1 of two items the first tap wraps round to 0 and the second goes back to 1. The
  // callback reads the index after the change, hence 0 and then 1.
  EXPECT_EQ(seen, (std::vector<unsigned>{0, 1}));
  toggle->setEnabled(false);
  tap({200, 200});
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(toggle->getSelectedIndex(), 1u);
  // With no items there would be nothing to select, so creation is refused.
  EXPECT_EQ(engine::MenuItemToggle::createWithCallback(nullptr, {}), nullptr);
}

TEST_F(WidgetTest, ProgressBarShowsItsShareFromTheMidpoint) {
  auto* bar = engine::ProgressTimer::create(engine::Sprite::create("bar.png"));
  // A midpoint on the left edge keeps the origin at x 0, and the change rate lets the width vary
  // while the height stays full.
  bar->setMidpoint({0, 0.5f});
  bar->setBarChangeRate({1, 0});
  struct Case {
    float percentage;
    float shownWidth;
  } cases[] = {{0, 0}, {25, kEdge / 4}, {100, kEdge}, {150, kEdge}, {-5, 0}};
  // 25 percent shows a quarter of the edge. Values outside 0 to 100 are clamped, so 150 gives the
  // full width and -5 gives none.
  for (const Case& c : cases) {
    bar->setPercentage(c.percentage);
    const engine::Rect shown = bar->getShownRect();
    EXPECT_FLOAT_EQ(shown.size.width, c.shownWidth) << c.percentage;
    EXPECT_FLOAT_EQ(shown.origin.x, 0) << c.percentage;
    EXPECT_FLOAT_EQ(shown.size.height, kEdge) << c.percentage;
  }
  EXPECT_EQ(engine::ProgressTimer::create(nullptr), nullptr);
}

// Texts and editing events go into one list, so a test can check their order and also that nothing
// else was reported.
class ReturnRecorder : public engine::EditBoxDelegate {
 public:
  void editBoxReturn(engine::EditBox* box) override { returned.push_back(box->getText()); }
  void editBoxEditingDidBegin(engine::EditBox*) override { returned.push_back("begin"); }
  void editBoxEditingDidEnd(engine::EditBox*) override { returned.push_back("end"); }
  std::vector<std::string> returned;
};

TEST_F(WidgetTest, EditBoxCutsToItsLengthInCharactersAndReportsReturn) {
  engine::EditBox* box = engine::EditBox::create({200, 35}, "editBox2.png");
  ASSERT_NE(box, nullptr);
  ReturnRecorder recorder;
  box->setDelegate(&recorder);
  box->setMaxLength(3);
  box->setText("\xea\xb0\x80\xea\xb0\x81\xea\xb0\x82\xea\xb0\x83");  // four syllables
  // A syllable takes three bytes in UTF-8. The limit of 3 counts characters, so nine of the twelve
  // bytes remain; counting bytes would leave just one syllable.
  EXPECT_EQ(box->getText(), "\xea\xb0\x80\xea\xb0\x81\xea\xb0\x82");
  box->setText("ab");
  box->pressReturn();
  // The list holds one entry, so neither setText nor pressReturn reports the beginning or end of
  // editing.
  EXPECT_EQ(recorder.returned, (std::vector<std::string>{"ab"}));
  // The background picture is stretched from its own edge to the box width of 200.
  EXPECT_FLOAT_EQ(box->getBackground()->getScaleX(), 200 / kEdge);
}

TEST_F(WidgetTest, ExponentialEaseEndsExactlyAndPauseFreezesActions) {
  engine::Node* node = engine::Node::create();
  scene_->addChild(node);
  node->setScale(0);
  node->runAction(engine::EaseExponentialIn::create(engine::ScaleTo::create(0.2f, 1.5f)));
  engine::runFrames(1);
  director()->pause();
  const float frozen = node->getScale();
  // Five times the length of the action, so it would have reached its end if the pause did not
  // hold it.
  engine::runFor(1.0);
  EXPECT_EQ(node->getScale(), frozen);
  EXPECT_LT(frozen, 0.1f) << "slow at the start";
  director()->resume();
  engine::runFor(0.3);
  // Compared exactly, not nearly: the ease must finish on the target value without a rounding
  // rest.
  EXPECT_EQ(node->getScale(), 1.5f);
}

TEST_F(WidgetTest, KeyboardOpensAndClosesFromCodeOncePerChange) {
  engine::EditBox* box = engine::EditBox::create({200, 35}, "editBox2.png");
  ReturnRecorder recorder;
  box->setDelegate(&recorder);
  box->openKeyboard();
  // The second call finds the keyboard already open and must not report another "begin"; the
  // second close below works the same way for "end".
  box->openKeyboard();
  EXPECT_TRUE(box->isKeyboardOpen());
  box->closeKeyboard();
  box->closeKeyboard();
  EXPECT_FALSE(box->isKeyboardOpen());
  EXPECT_EQ(recorder.returned, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(WidgetTest, SineAndExponentialOutEasesShapeTheMove) {
  struct Case {
    const char* name;
    engine::ActionInterval* (*make)(engine::ActionInterval*);
    float atHalf;
  };
  // The lambdas capture nothing and spell out their return type, so that they convert to the one
  // function pointer type of the table. Halfway, sine in is 1 - cos(45°), about 0.293, sine out is
  // sin(45°), about 0.707, and exponential out is 1 - 2^-5, about 0.969.
  const Case cases[] = {
      {"sine in",
       [](engine::ActionInterval* a) -> engine::ActionInterval* {
         return engine::EaseSineIn::create(a);
       },
       1.0f - 0.70710678f},
      {"sine out",
       [](engine::ActionInterval* a) -> engine::ActionInterval* {
         return engine::EaseSineOut::create(a);
       },
       0.70710678f},
      {"exponential out",
       [](engine::ActionInterval* a) -> engine::ActionInterval* {
         return engine::EaseExponentialOut::create(a);
       },
       1.0f - 0.03125f},
  };
  for (const Case& c : cases) {
    engine::Node* node = engine::Node::create();
    scene_->addChild(node);
    node->runAction(c.make(engine::MoveTo::create(1.0f, {100, 0})));
    engine::runFor(0.5);
    // The tolerance of 2 points allows for frames that do not land exactly on half a second.
    EXPECT_NEAR(node->getPositionX(), 100 * c.atHalf, 2.0f) << c.name;
    // Together with the first half second this makes 1.1 seconds, past the end of the one-second
    // move.
    engine::runFor(0.6);
    EXPECT_EQ(node->getPositionX(), 100.0f) << c.name << " ends exactly";
  }
  EXPECT_EQ(engine::EaseSineOut::create(nullptr), nullptr);
}

TEST_F(WidgetTest, NumberLabelShowsOneCellPerKnownCharacter) {
  // Cells are counted from '0'. '+' has a smaller code and gets none, while 'a' lies 49 cells
  // further on and is kept, so 3 of the 4 characters show.
  engine::LabelAtlas* number = engine::LabelAtlas::create("12+a", "numbers.png", 10, 14, '0');
  EXPECT_EQ(number->getChildrenCount(), 3u)
      << "a missing strip is as long as any text; + lies before it";
  engine::LabelAtlas* sum = engine::LabelAtlas::create("", "numbers.png", 10, 14, '0');
  sum->setString("907");
  ASSERT_EQ(sum->getChildrenCount(), 3u);
  EXPECT_EQ(sum->getContentSize(), engine::Size(30, 14));
  auto* last = static_cast<engine::Sprite*>(sum->getChildren()[2]);
  // '7' is cell 7 of the strip, 7 * 10 = 70 points in. As the third character it stands at 2 * 10
  // = 20, and three cells make the width of 30.
  EXPECT_EQ(last->getTextureRect(), engine::Rect(70, 0, 10, 14));
  EXPECT_EQ(last->getPositionX(), 20);
  // Setting a new string also takes away the three cells of the old one.
  sum->setString("-");
  EXPECT_EQ(sum->getChildrenCount(), 0u) << "below the first character";
}

TEST_F(WidgetTest, ASpriteOfALabelKeepsItsTextAndSizeAsTheyWere) {
  engine::Label* label = engine::Label::createWithTTF("OK", "font.ttf", 20);
  engine::Sprite* picture = engine::Sprite::createWithLabel(label);
  // Changed after the picture was made and before the checks, so a picture that still read from
  // its label would fail them.
  label->setString("changed later");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getRenderedText(), "OK");
  EXPECT_EQ(picture->getContentSize(), engine::Size(24, 24));
  EXPECT_EQ(picture->getBlendFunc(), engine::BlendFunc::alphaPremultiplied());
  EXPECT_STREQ(picture->getShaderProgram().c_str(), engine::Sprite::kShaderPositionTextureColor);
  EXPECT_EQ(engine::Sprite::createWithLabel(nullptr), nullptr);
}

}  // namespace
}  // namespace enginetest
