// The shop's pack opening: what a rune or part pack gave, over the dark layer.
#include "basecamp/Basecamp_Shop.h"

#include <cmath>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "core/UserRune.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/LanguageFont.h"

namespace {

constexpr int kButtonSound = 20;
// Tags 0 and 1 tell the two menu items apart in menuButtonClicked2Ani. The option box also uses 0
// without a clash, because it is looked up among the dark layer's own children, while the OK item
// is a child of the menu.
constexpr int kOkTag = 0;
constexpr int kOptionsTag = 1;
constexpr int kOptionBoxTag = 0;
constexpr int kRevealMenuTag = 50;
constexpr int kRuneReward = 6;
constexpr int kPartReward = 5;
constexpr int kCountText = 172;
const engine::Color3B kYellow(255, 232, 35);
const engine::Color3B kOptionColour(49, 219, 230);

engine::Label* revealLabel(const std::string& text, float size, const engine::Color3B& colour) {
  engine::Label* label = engine::Label::createWithTTF(text, currentLanguageFont(), size);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setColor(colour);
  return label;
}

// Opacity drops to 0 at once so the node stays unseen during the 0.2 s wait; it is fully shown
// after 0.7 s.
void fadeIn(engine::Node* node) {
  node->setOpacity(0);
  node->runAction(
      engine::Sequence::create(engine::DelayTime::create(0.2f), engine::FadeIn::create(0.5f)));
}

}  // namespace

// Builds the reveal on the dark layer from packRewardResult: pictures and texts at depth 1, the
// menu at 2, leaving 3 for the option box. What it adds stays until the OK branch of
// menuButtonClicked2Ani clears the layer.
void Basecamp_Shop::aniEnd() {
  const packReward& reward = m_pGameData->packRewardResult;
  const engine::Vec2 centre(m_designSize.width / 2, m_designSize.height / 2);
  engine::Menu* menu = engine::Menu::create();
  menu->setPosition(0, 0);
  m_darkLayer->addChild(menu, 2, kRevealMenuTag);
  // Both buttons share one handler, so the tag given when the item is added to the menu decides
  // what a press does.
  auto button = [this](const char* picture, const char* text) {
    engine::Sprite* normal = engine::Sprite::create(picture);
    if (text) {
      engine::Sprite* face = engine::Sprite::create(GameUtil::getFileName2MultiLanguage(text));
      face->setPosition(normal->getContentSize().width / 2, normal->getContentSize().height / 2);
      normal->addChild(face);
    }
    engine::Sprite* pressed = engine::Sprite::create(picture);
    pressed->setColor(engine::Color3B(100, 100, 100));
    return engine::MenuItemSprite::create(
        normal, pressed, nullptr, [this](engine::Ref* sender) { menuButtonClicked2Ani(sender); });
  };

  if (reward.reward_type == kRuneReward) {
    // Kept so that menuButtonClicked2Ani can find the rune again when the options are asked for.
    m_reveal = reward.seq;
    if (engine::Sprite* icon = GameUtil::getRuneMiniIconSprite(reward.seq, false)) {
      icon->setPosition(centre);
      m_darkLayer->addChild(icon, 1);
    }
    const UserRune* rune = m_pGameData->getUserRune(reward.seq);
    const std::string name = GameUtil::getRuneName(rune);
    // Without a name there is no options button either, since its place is worked out from the
    // label's width.
    if (!name.empty()) {
      engine::Label* label = revealLabel(name, 18, kYellow);
      label->setPosition(centre + engine::Vec2(0, -50));
      fadeIn(label);
      m_darkLayer->addChild(label, 1);
      engine::MenuItemSprite* options = button("monsel_question.png", nullptr);
      // Sits 20 beyond the label's left edge: a label 80 wide puts it at 40 + 20 = 60 left of the
      // centre.
      options->setPosition(centre + engine::Vec2(-(label->getContentSize().width / 2 + 20), -50));
      fadeIn(options);
      menu->addChild(options, 0, kOptionsTag);
    }
  } else if (reward.reward_type == kPartReward) {
    const auto& parts = DataSheet::getInstance()->m_partDataMap;
    const auto part = parts.find(reward.reward_item);
    // A part with no row in the sheet loses its picture and name, but its count is still shown.
    if (part != parts.end()) {
      engine::Sprite* picture = engine::Sprite::create(part->second.part_icon + ".png");
      picture->setScale(1.5f);
      picture->setPosition(centre + engine::Vec2(0, 26));
      m_darkLayer->addChild(picture, 1);
      engine::Label* name = revealLabel(
          TextManager::sharedDirector()->getText(TextKind_Text, part->second.part_nm), 18, kYellow);
      name->setPosition(centre + engine::Vec2(0, -60));
      fadeIn(name);
      m_darkLayer->addChild(name, 1);
    }
    engine::Label* count =
        revealLabel(std::to_string(reward.reward_value) +
                        TextManager::sharedDirector()->getText(TextKind_UI, kCountText),
                    18, kYellow);
    count->setPosition(centre + engine::Vec2(0, -30));
    fadeIn(count);
    m_darkLayer->addChild(count, 1);
  }

  // Added for every reward type, even one matching neither branch, because this button is what
  // closes the layer. It appears after 0.5 s, slightly before the texts finish fading in.
  engine::MenuItemSprite* ok = button("common_button.png", "text_check.png");
  ok->setPosition(m_designSize.width / 2, 30);
  ok->setVisible(false);
  ok->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Show::create()));
  menu->addChild(ok, 0, kOkTag);
}

void Basecamp_Shop::menuButtonClicked2Ani(engine::Ref* sender) {
  SoundManager::getInstance()->playSound(kButtonSound);
  if (static_cast<engine::Node*>(sender)->getTag() == kOkTag) {
    // Takes the menu and an open option box along with the pictures, so the next reveal starts on
    // an empty layer.
    m_darkLayer->removeAllChildrenWithCleanup(true);
    m_darkLayer->setVisible(false);
    setTouchEnabled(true);
    return;
  }
  // A second press on the options button closes the box instead of stacking another.
  if (m_darkLayer->getChildByTag(kOptionBoxTag)) {
    m_darkLayer->removeChildByTag(kOptionBoxTag);
    return;
  }
  // Looked up afresh by its number rather than through a kept pointer; if it is not found, no box
  // opens.
  const UserRune* rune = m_pGameData->getUserRune(m_reveal);
  if (!rune) return;
  engine::Node* box = GameUtil::makeFrame("popup_mini", 240, true);
  box->setPosition(m_designSize.width / 2, m_designSize.height / 2 + 20);
  m_darkLayer->addChild(box, 3, kOptionBoxTag);
  engine::Label* title = revealLabel(GameUtil::getRuneName(rune), 12, kYellow);
  title->setPosition(0, 40);
  box->addChild(title);
  const auto& options = DataSheet::getInstance()->m_runeOptDataMap;
  float y = 20;
  for (int n = 0; n < UserRune::kOptionCount; ++n) {
    // Empty slots leave no gap, as y moves only after a drawn row: options in slots 0 and 2 land
    // at y 20 and 2.
    if (rune->opt[n] == 0) continue;
    const auto row = options.find(rune->opt[n]);
    // An option missing from the sheet gets an empty name, yet its value is still drawn.
    const char* name = row == options.end() ? ""
                                            : TextManager::sharedDirector()->getText(
                                                  TextKind_Text, row->second.rune_opt_nm);
    engine::Label* left = revealLabel(name, 12, kOptionColour);
    // Names grow right from -100 and values grow left from 100, so both columns stay aligned
    // whatever the text length.
    left->setAnchorPoint({0.0f, 0.5f});
    left->setPosition(-100, y);
    box->addChild(left);
    engine::Label* right =
        revealLabel(std::to_string(static_cast<long long>(std::lround(rune->optVal[n]))), 12,
                    engine::Color3B(255, 255, 255));
    right->setAnchorPoint({1.0f, 0.5f});
    right->setPosition(100, y);
    box->addChild(right);
    y -= 18;
  }
}
