// The result window's set-up, its win and lose frames, its buttons and popup answers.
#include "battle/ResultLayer.h"

#include <algorithm>
#include <cctype>

#include "basecamp/Basecamp_Shop.h"
#include "battle/ResultBackdrop.h"

#include "core/BattleType.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "framework/CommonScene.h"
#include "framework/LanguageFont.h"
#include "framework/GemRecharge.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"

namespace {

constexpr int kButtonSound = SoundId_MenuSelect;
constexpr int kDefeatSound = SoundId_GameOver;
constexpr int kDefeatCaption = 29;
constexpr int kGemShortageText = 171;
constexpr int kBattleContinueRequest = 14;

engine::Size window() { return engine::Director::getInstance()->getWinSize(); }

const char* uiText(int id) { return TextManager::sharedDirector()->getText(TextKind_UI, id); }

}  // namespace

ResultLayer* ResultLayer::create(int type, bool firstClear) {
  auto* layer = new ResultLayer();
  return engine::autoreleasedOrNull(layer, layer->initWithType(type, firstClear));
}

// Builds the parts shared by the three window types, then hands over to the frame for the type.
// The order matters: the frames add buttons to menu_ and nodes to background_, so both must exist
// first. A type other than kWin or kLose gets the clear frame.
bool ResultLayer::initWithType(int type, bool firstClear) {
  if (!CommonLayer::init()) return false;
  type_ = type;
  firstClear_ = firstClear;
  background_ = engine::Layer::create();
  addChild(background_);
  menu_ = engine::Menu::create();
  menu_->setPosition(0.0f, 0.0f);
  // The buttons stay dead until a frame's sequence calls setMenuTouchEnable, so a tap cannot leave
  // while the results are still appearing.
  menu_->setTouchEnabled(false);
  addChild(menu_);
  overlay_ = ResultBlackAlphaLayer::create();
  overlay_->setVisible(false);
  overlay_->setTouchEnabled(false);
  overlay_->setSwallowsTouches(true);
  addChild(overlay_, 1);

  // A win gets no backdrop, so resultTexts_ stays null there and playResultText must not be
  // called.
  if (type == kWin) {
    setWinFrame();
  } else {
    ResultBackdrop::add(background_, this, resultTexts_);
    if (type == kLose) {
      setLoseFrame();
    } else {
      // Puts the scheduler back to normal speed, so the clear sequence keeps its timing whatever
      // scale was set before.
      engine::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
      setClearFrame();
      questAndAchieveNoticeShow();
    }
  }
  scheduleUpdate();
  return true;
}

void ResultLayer::onEnter() {
  // In place of the base's step: the battle shows through, untouchable.
  engine::Layer::onEnter();
  CommonScene* scene = getRunningScene();
  if (scene) {
    layerBelow_ = scene->getCurrentLayer();
    if (layerBelow_) layerBelow_->setTouchEnabled(false);
    scene->setCurrentLayer(this);
    scene->setTouchEnabled(false);
  }
  setVisible(true);
  // Goes through this class's override, so the button menu is switched off along with the layer.
  setTouchEnabled(false);
  scheduleUpdate();
}

// Null while the window has no parent or stands on something other than a CommonScene, which
// onExit checks before it touches the bars.
CommonScene* ResultLayer::hostScene() const { return dynamic_cast<CommonScene*>(getParent()); }

void ResultLayer::onExit() {
  monsterAnimations_.clear();
  monsterCards_.clear();
  expBars_.clear();
  levelLabels_.clear();
  rewards_.clear();
  // Leaving alone, the window takes its bars away; leaving with its scene, the bars go
  // with the scene (removing them from a scene that is leaving would pull them out of
  // its walk over its children).
  CommonScene* scene = hostScene();
  if (scene && scene->isRunning()) {
    scene->removeChildByTag(kGemBarTag);
    scene->removeChildByTag(kStaminaBarTag);
  }
  unscheduleUpdate();
  CommonLayer::onExit();
}

void ResultLayer::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  // The check covers a call made before initWithType has created the menu.
  if (menu_) menu_->setTouchEnabled(enabled);
}

// Acts only when the shop was opened from the shortage question, and clears the flag so the
// question comes once per visit. Gems equal to the price are enough. With fewer, the shortage
// question returns, and a yes there can open the shop again.
void ResultLayer::reActivity() {
  CommonLayer::reActivity();
  if (!shopOpened_) return;
  shopOpened_ = false;
  const GameData* data = GameData::sharedDirector();
  if (data->userInfo.gem >= data->quellmarkDataInfo.battle_continue_price) {
    PopupManager::sharedDirector()->pushPopup(this, PopupType_BattleContinue);
  } else {
    PopupManager::sharedDirector()->pushPopup(this, PopupType_YesNo29, uiText(kGemShortageText));
  }
}

void ResultLayer::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

void ResultLayer::setMenuTouchEnable() { menu_->setTouchEnabled(true); }

// --- frames ---------------------------------------------------------------------------------

void ResultLayer::playResultText(const char* skin) {
  for (int n = 0; n < 2; ++n) {
    // Old tracks are cleared before the skin changes, so no earlier animation runs on under the
    // new one. Each text then plays its own animation once, without looping.
    resultTexts_[n]->clearTracks();
    resultTexts_[n]->setSkin(skin);
    resultTexts_[n]->setAnimation(0, n == 0 ? "animation1" : "animation2", false);
  }
}

void ResultLayer::setWinFrame() { showWinFrame(SceneId_Dungeon); }

void ResultLayer::showWinFrame(int walkScene) {
  SoundManager* sound = SoundManager::getInstance();
  sound->stopSoundBGM();
  sound->playSound(kClearSound);
  // Set before the wait, so the state is already in place when the next scene is built. The
  // callback captures only the scene number and looks up the running scene when it fires, two
  // seconds later.
  GameData::sharedDirector()->setDungeonEnterState(TileMapEnterState_AfterWin);
  runAction(engine::Sequence::create(engine::DelayTime::create(kWinWait),
                                     engine::CallFunc::create([walkScene] {
                                       if (CommonScene* scene = getRunningScene()) {
                                         scene->replaceScene(walkScene);
                                       }
                                     })));
}

// The tag is the button's identity: menuButtonClicked switches on it and getButton finds the
// button by it, so it must be unique within the menu.
engine::MenuItemSprite* ResultLayer::addButton(const char* base, const char* picture, int tag,
                                               engine::Vec2 at) {
  // A picture alone, or a base picture with the text picture on it.
  engine::Sprite* normal = nullptr;
  engine::Sprite* pressed = nullptr;
  const std::string text = GameUtil::getFileName2MultiLanguage(picture);
  GameUtil::createButton(base ? base : text, base ? text : std::string(), &normal, &pressed,
                         nullptr);
  engine::MenuItemSprite* button = engine::MenuItemSprite::create(
      normal, pressed, nullptr, [this](engine::Ref* sender) { menuButtonClicked(sender); });
  button->setTag(tag);
  button->setPosition(at);
  menu_->addChild(button);
  return button;
}

engine::MenuItemSprite* ResultLayer::getButton(int tag) const {
  // Gives null for a tag that no button has, which keyBackClicked relies on to tell which frame is
  // showing.
  return dynamic_cast<engine::MenuItemSprite*>(menu_->getChildByTag(tag));
}

void ResultLayer::setLoseFrame() { showLoseFrame(kLoseButtonGap); }

// The sound, the box and the caption come at once; the sequence then plays the text, draws the
// rewards after one second and opens the buttons after two. buttonGap is measured from the middle:
// in a window 480 wide, a gap of 70 puts the buttons at x 170 and 310.
void ResultLayer::showLoseFrame(float buttonGap) {
  SoundManager* sound = SoundManager::getInstance();
  sound->stopSoundBGM();
  sound->playSound(kDefeatSound);
  const engine::Size size = window();
  resultBox_ =
      engine::SkeletonAnimation::createWithFile("result_box.json", "result_box.atlas", 0.5f);
  resultBox_->setSkin("red");
  resultBox_->setPosition(size.width * 0.5f, size.height * 0.5f);
  addChild(resultBox_);
  rewardFramePicture_ = "itembox02.png";
  // Runs before the sequence starts, so its work is finished when rewardDraw comes a second later.
  rewardOrganize();
  runAction(engine::Sequence::create(
      engine::CallFunc::create([this] { playResultText("defeated"); }),
      engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { rewardDraw(); }),
      engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { setMenuTouchEnable(); })));
  engine::Label* caption =
      engine::Label::createWithTTF(uiText(kDefeatCaption), currentLanguageFont(), 14.0f);
  caption->setAnchorPoint({0.5f, 0.5f});
  caption->setPosition(size.width * 0.5f, size.height - 74.0f);
  addChild(caption);
  addButton("common_button.png", "text_conti.png", kContinue,
            {size.width * 0.5f - buttonGap, 30.0f});
  addButton("common_button.png", "text_giveup.png", kGiveUp,
            {size.width * 0.5f + buttonGap, 30.0f});
}

// --- buttons, leaving, going again ------------------------------------------------------------

void ResultLayer::menuButtonClicked(engine::Ref* sender) {
  // Touch goes off before the action, so a second tap cannot start another one. A path that stays
  // on this window has to switch it on again, as reEnter does.
  setTouchEnabled(false);
  SoundManager::getInstance()->playSound(kButtonSound);
  switch (static_cast<engine::Node*>(sender)->getTag()) {
    case kGiveUp:
      goWorldMap(false);
      break;
    case kContinue:
      PopupManager::sharedDirector()->pushPopup(this, PopupType_BattleContinue);
      break;
    case kCheck:
      goWorldMap(true);
      break;
    case kHome:
      goHome(true);
      break;
    case kGoAgain:
      reEnter();
      break;
    default:
      break;
  }
}

void ResultLayer::goWorldMap(bool afterWin) {
  // The state tells a win from a give-up and is set before the scene is replaced.
  GameData::sharedDirector()->setDungeonEnterState(afterWin ? TileMapEnterState_AfterWin
                                                            : TileMapEnterState_AfterLeave);
  if (CommonScene* scene = getRunningScene()) scene->replaceScene(SceneId_WorldMap);
}

void ResultLayer::goHome(bool afterWin) {
  GameData::sharedDirector()->setDungeonEnterState(afterWin ? TileMapEnterState_AfterWin
                                                            : TileMapEnterState_AfterLeave);
  if (CommonScene* scene = getRunningScene()) scene->replaceScene(SceneId_Hub);
}

void ResultLayer::reEnter() {
  GameData* data = GameData::sharedDirector();
  // -1 means that no dungeon was found; 0 would be a valid entry cost, so the check below asks for
  // a negative value.
  int stamina = -1;
  if (data->battleType == eBattleType_Dungeon) {
    const auto* dungeon = findTableRow(DataSheet::getInstance()->m_dungeonDataMap, data->dungeonNo);
    if (dungeon) stamina = dungeon->entrance_stamina;
  } else if (data->battleType == eBattleType_SpecialDungeon) {
    for (const auto& entry : data->specialDungeonInfo.dungeons) {
      // The loop does not stop at a match, so the last entry with this dungeon number decides.
      if (entry.second.dungeon_no == data->dungeonNo) stamina = entry.second.entrance_stamina;
    }
  }
  if (stamina < 0) {
    setTouchEnabled(true);
    return;
  }
  // Stamina equal to the cost is enough: with a cost of 8, 8 passes and 7 brings up the recharge
  // question.
  if (data->getStaminaCalc() < stamina) {
    PopupManager::sharedDirector()->pushPopup(this, PopupType_StaminaRecharge);
    return;
  }
  data->setBattleType(data->battleType);
  // The friend choice that sends the entry request belongs to the dungeon screens,
  // which are not built yet; until then the window takes its touch back.
  engine::logWarning("ResultLayer: no friend choice to enter the dungeon again");
  setTouchEnabled(true);
}

void ResultLayer::callback_PopupButton(int kind, int tag) {
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
  GameData* data = GameData::sharedDirector();
  PopupManager* popups = PopupManager::sharedDirector();
  switch (kind) {
    case PopupType_StaminaRecharge:
      if (tag == 0) buyGemRecharge(this, GemRecharge_Stamina);
      break;
    case PopupType_NewContentsOpen:
      // Goes on whatever the answer was, as the tag is not looked at here.
      dungeonClearEvent();
      break;
    case PopupType_YesNo29:
      // The flag is set only if the shop really opened, because reActivity takes it as the sign to
      // ask about continuing again.
      if (tag == 0 && Basecamp_Shop::openOnGemTab(0)) shopOpened_ = true;
      break;
    case PopupType_BattleContinue:
      if (tag != 0) break;
      // The continue button asks its question without looking at the gems, so the price is checked
      // here, before the request is sent.
      if (data->userInfo.gem < data->quellmarkDataInfo.battle_continue_price) {
        popups->pushPopup(this, PopupType_YesNo29, uiText(kGemShortageText));
      } else if (CommonScene* scene = getRunningScene()) {
        scene->send_network(kBattleContinueRequest, 0, Json::Value(Json::objectValue));
      }
      break;
    default:
      break;
  }
}

// The back key stands in for the world map button, or for the home button when the first is not
// usable. The lose frame has neither, so the key is left unhandled there and cannot give up the
// fight.
bool ResultLayer::keyBackClicked() {
  if (!GameUtil::keyBackClickedEnable(this)) return false;
  auto usable = [this](int tag) {
    engine::MenuItemSprite* button = getButton(tag);
    return button && button->isEnabled() && button->isVisible();
  };
  if (usable(kCheck)) {
    goWorldMap(true);
    return true;
  }
  if (usable(kHome)) {
    goHome(true);
    return true;
  }
  return false;
}

// --- every frame --------------------------------------------------------------------------------

void ResultLayer::update(float) {
  for (auto& [slot, animation] : monsterAnimations_) {
    // Tag 1 marks an animation still to be fitted to its card; setting -1 below makes the fitting
    // happen once, even if the slot turns out to have no card.
    if (animation->getTag() != 1) continue;
    const engine::Rect box = animation->getSkeletonBoundingBox();
    // A box this small means the skeleton has no usable size yet, so it is tried again next frame.
    // This also keeps zero out of the divisions below.
    if (box.size.width <= 1.0f || box.size.height <= 1.0f) continue;
    animation->setTag(-1);
    auto card = monsterCards_.find(slot);
    if (card == monsterCards_.end()) continue;
    const engine::Size cardSize = card->second->getContentSize();
    const float a = cardSize.width / box.size.width;
    // The height counts from the animation's foot, less a margin of 10. For a card of 100 by 120,
    // a foot at 20 and a box of 125 by 180, a is 0.8 and c is 0.5, so the scale is multiplied by
    // 0.4. An animation that fits both ways keeps its scale.
    const float c = (cardSize.height - animation->getPositionY() - 10.0f) / box.size.height;
    if (a < 1.0f || c < 1.0f) animation->setScale(animation->getScale() * (std::min(a, c) - 0.1f));
  }
  refreshStamina();
}

// Copies the text and replaces its markers: "Level @1!" with 12 becomes "Level 12!", while "@2" or
// "@12" vanishes.
std::string ResultLayer::rankUpText(const std::string& text, int value) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '@') {
      out += text[i];
      continue;
    }
    // One or two digits follow: two when at least three characters remain from the "@".
    const size_t width = text.size() - i >= 3 ? 2 : 1;
    std::string digits;
    for (size_t k = i + 1;
         k < text.size() && k <= i + width && std::isdigit(static_cast<unsigned char>(text[k]));
         ++k) {
      digits += text[k];
    }
    if (digits.empty()) {
      // An "@" without a digit after it is ordinary text and stays.
      out += text[i];
      continue;
    }
    if (std::stoi(digits) == 1) out += std::to_string(value);
    // Skips the digits just read; the loop's own step passes the "@".
    i += digits.size();
  }
  return out;
}
