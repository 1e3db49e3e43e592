// The battle scene's heads-up display: the settings box with the chat, auto and
// speed buttons, the attribute chart, the leader-skill icons, the skill box with the
// two active-skill buttons of the fighter whose turn it is, and the touches that
// turn into skill choices, auto mode and the pause menu.
#include <algorithm>

#include "basecamp/MonsterInfoMiniLayer.h"
#include "battle/Actor.h"
#include "battle/ActorManager.h"
#include "engine/scene/LabelAtlas.h"
#include "battle/BattleIds.h"
#include "battle/EnterMenuLayer.h"
#include "battle/MonsterOrderLayer.h"
#include "battle/RaidBossGaugeLayer.h"
#include "battle/SceneBattlePresentation.h"
#include "battle/Scene_Game.h"
#include "battle/SkillInfoPopup.h"
#include "core/BattleType.h"
#include "core/DataSheet.h"
#include "core/GameConstants.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/UserDefaultKey.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/storage/UserDefault.h"
#include "framework/LongTouchChecker.h"
#include "framework/MultiColorLabel2.h"
#include "modes/ChatLayer.h"

namespace {

// Size of the layout that target points are given in; onTouchEnded scales a tap from the window to
// it.
constexpr float kLayoutWidth = kDesignWidth;
constexpr float kLayoutHeight = kDesignHeight;
constexpr int kButtonSound = SoundId_MenuSelect;
constexpr float kSlideSeconds = 0.3f;
constexpr float kLightSeconds = 0.2f;
// Height of the skill box while hidden, below the lower screen edge; shown, it stands at 0.
constexpr float kSkillBoxHidden = -100.0f;
// Seconds until the turn loop ticks again after a fighter refused the chosen skill.
constexpr float kRetryAfterFailedChoice = 0.5f;
// Tag of a button's light while its skill can be chosen; 0 means it can't. The tag holds the
// readiness and the light's opacity holds the selection.
constexpr int kReadyTag = 1;
// The frames use tags 10 to 17, counted as 10 + side * 4 + frame, so the right button's
// single-attack frame is 10 + 4 + 2 = 16. The turn labels follow at 18 and 19, and the ranges must
// not overlap.
constexpr int kFirstFrameTag = 10;
constexpr int kTurnLabelTag = 18;
constexpr int kStripZ = 2;
constexpr int kRaidGaugeZ = 2;
constexpr float kRaidGaugeTopGap = 24.0f;
constexpr int kPauseMenuZ = 5;
// Above the pause menu, so the settings box stays in view while that menu is open; the auto button
// therefore checks for the menu itself.
constexpr int kSettingsBoxZ = 6;
constexpr int kPopupZ = 7;
constexpr float kPopupY = 80.0f;
constexpr float kPopupShift = 44.0f;
enum MenuTag { kSpeedX1 = 0, kSpeedX2 = 1, kChat = 2, kAuto = 3 };

engine::Size window() { return engine::Director::getInstance()->getWinSize(); }

// Gives null for an id without a row, which callers take as an empty slot. The pointer leads into
// the sheet's own map and is valid as long as the entry is.
const skillData* skillRow(int skillId) {
  const auto& skills = DataSheet::getInstance()->m_skillDataMap;
  auto found = skills.find(skillId);
  return found == skills.end() ? nullptr : &found->second;
}

// The frame of a skill button by the skill's target kind: whole attack, whole buff,
// single attack, single buff.
int frameOffset(int targetKind) {
  switch (targetKind) {
    case SkillTarget::OneEnemy:
      return 2;
    case SkillTarget::AllEnemies:
      return 0;
    case SkillTarget::AllAllies:
      return 1;
    default:
      return 3;
  }
}

}  // namespace

// Builds the HUD in its starting position, with the settings box, leader icons and skill box still
// outside the screen. The members it fills are used unchecked by most of the touch and skill
// methods, so it must run before them.
void Scene_Game::drawUI() {
  const engine::Size size = window();
  // The setting is stored the other way round: 1 means hidden, and a player without a stored value
  // sees the chart.
  const bool chartHidden = engine::UserDefault::getInstance()->getIntegerForKey(
                               GameData::getDataKey(UserDefaultKey_ElementInvisible), 0) == 1;
  pauseMenu_ = EnterMenuLayer::create(this);
  hudLayer_->addChild(pauseMenu_, kPauseMenuZ);
  buildSettingsBox();
  attributeChart_ = engine::Sprite::create("element.png");
  attributeChart_->setAnchorPoint({1.0f, 1.0f});
  attributeChart_->setScale(0.8f);
  attributeChart_->setPosition(size.width - 5.0f, size.height - 45.0f);
  attributeChart_->setVisible(!chartHidden);
  hudLayer_->addChild(attributeChart_, kStripZ);
  leaderSkillLayer_ = engine::Layer::create();
  // Shifted left out of view at first, which is why onTouchBegan converts a touch into this
  // layer's space before testing the icons.
  leaderSkillLayer_->setPosition(-100.0f, 0.0f);
  hudLayer_->addChild(leaderSkillLayer_);
  buildSkillBox();
  orderStrip_ = MonsterOrderLayer::create();
  hudLayer_->addChild(orderStrip_, kStripZ);
  if (GameData::sharedDirector()->battleType == eBattleType_Raid) buildRaidGauge();
  // The chat ticker runs along the top, left of the settings box.
  setChattingSimpleLabel(hudLayer_, {270.0f, size.height - 15.0f}, size.width - 310.0f);
}

void Scene_Game::buildRaidGauge() {
  const engine::Size size = window();
  // The scene keeps its own reference besides the HUD's, because the raid result window takes the
  // gauge over later.
  raidGauge_ = RaidBossGaugeLayer::create();
  const engine::Size gauge = raidGauge_->getContentSize();
  // Centred below the top edge: a gauge 200 wide in a window 480 wide starts at x = 140.
  raidGauge_->setPosition((size.width - gauge.width) * 0.5f,
                          size.height - kRaidGaugeTopGap - gauge.height);
  hudLayer_->addChild(raidGauge_.get(), kRaidGaugeZ);
}

void Scene_Game::showTurnOrder(const std::vector<MonsterOrderSort>& order) {
  // Before drawUI there is no strip, and an order that comes this early is dropped.
  if (orderStrip_) orderStrip_->updateMonsterOrder(order);
}

void Scene_Game::buildSettingsBox() {
  const engine::Size size = window();
  const GameData& data = *GameData::sharedDirector();
  settingsBox_ = engine::Sprite::create("game_setbox.png");
  settingsBox_->setAnchorPoint({0.0f, 0.0f});
  // The left edge sits on the right screen edge, so the box starts just out of view.
  settingsBox_->setPosition(size.width, 0.0f);
  hudLayer_->addChild(settingsBox_, kSettingsBoxZ);
  // All buttons share one handler, which tells them apart by tag.
  auto clicked = [this](engine::Ref* item) { menuButtonClicked(item); };
  auto item = [&](const char* picture, int tag, engine::Vec2 at) {
    engine::MenuItemImage* button = engine::MenuItemImage::create(picture, "", clicked);
    button->setTag(tag);
    button->setPosition(at);
    return button;
  };
  engine::MenuItemImage* chat = item("main_icon_chatting.png", kChat, {91.0f, size.height - 19.0f});
  chat->setScale(0.7f);
  autoItem_ = item("game_auto.png", kAuto, {23.0f, 20.0f});
  // This button is visible only in auto mode and serves to end it. Auto mode is switched on by a
  // touch on the box, see onTouchEnded.
  autoItem_->setVisible(data.battleAutoOn);
  speedItems_[0] = item("game_speed_x1.png", kSpeedX1, {60.0f, 20.0f});
  speedItems_[1] = item("game_speed_x2.png", kSpeedX2, {60.0f, 20.0f});
  // Both speed buttons lie on the same spot and exactly one is visible, the one showing the
  // current speed.
  speedItems_[0]->setVisible(!data.speedUp);
  speedItems_[1]->setVisible(data.speedUp);
  menu_ = engine::Menu::createWithArray({chat, autoItem_, speedItems_[0], speedItems_[1]});
  menu_->setPosition(0.0f, 0.0f);
  settingsBox_->addChild(menu_);
}

void Scene_Game::buildSkillBox() {
  const engine::Size size = window();
  skillBox_ = engine::Sprite::create("game_skillbox.png");
  skillBox_->setAnchorPoint({0.5f, 0.0f});
  skillBox_->setScale(1.2f);
  skillBox_->setPosition(size.width * 0.5f, kSkillBoxHidden);
  hudLayer_->addChild(skillBox_);
  const float middle = skillBox_->getContentSize().width * 0.5f;
  static const char* const kFrames[] = {
      "skill_frame_whole_attack.png", "skill_frame_whole_buff.png", "skill_frame_single_attack.png",
      "skill_frame_single_buff.png"};
  for (int side = 0; side < kSideCount; ++side) {
    engine::Sprite* glow = engine::Sprite::create("skill_icon_light.png");
    glow->setPosition(middle + (side == 0 ? -25.0f : 25.0f), 28.0f);
    // Opacity tells which skill is selected: chooseSkillAt takes the button whose light is at 255,
    // so both start at 0.
    glow->setOpacity(0);
    glow->setScale(kSkillIconScale);
    glow->setTag(0);
    skillBox_->addChild(glow);
    (side == 0 ? leftLight_ : rightLight_) = glow;
    // All four frames are made once and hidden; showActiveSkill then turns on the one that fits
    // the skill.
    for (int frame = 0; frame < 4; ++frame) {
      engine::Sprite* border = engine::Sprite::create(kFrames[frame]);
      border->setPosition(glow->getPosition());
      border->setVisible(false);
      // Order 1 keeps frames and labels above the skill icons, which regActiveSkill adds later at
      // the default order.
      skillBox_->addChild(border, 1, kFirstFrameTag + side * 4 + frame);
    }
    engine::LabelAtlas* turns =
        engine::LabelAtlas::create("", "numberset_b.png", 13.0f, 18.0f, '0');
    turns->setScale(0.8f);
    // Anchored on the right, so a second digit grows to the left.
    turns->setAnchorPoint({1.0f, 0.0f});
    turns->setPosition(side == 0 ? 68.0f : 118.0f, 10.0f);
    turns->setVisible(false);
    skillBox_->addChild(turns, 1, kTurnLabelTag + side);
  }
}

// --- skill buttons -----------------------------------------------------------------------------

void Scene_Game::regActiveSkill(int skill1, int skill2) {
  const int ids[kSideCount] = {skill1, skill2};
  for (int side = 0; side < kSideCount; ++side) {
    const skillData* row = skillRow(ids[side]);
    if (!row || icons_[side].count(ids[side])) continue;
    const std::string picture = row->icon + ".png";
    engine::Sprite* icon = engine::Sprite::create(picture);
    icon->setPosition(light(side)->getPosition());
    // The dark picture lies under the timer and shows through where the timer isn't filled yet.
    icon->setColor({50, 50, 50});
    icon->setVisible(false);
    skillBox_->addChild(icon);
    icons_[side][ids[side]] = icon;
    engine::ProgressTimer* timer = engine::ProgressTimer::create(engine::Sprite::create(picture));
    timer->setType(engine::ProgressTimer::Type::BAR);
    // Midpoint and change rate make the bar grow upwards over the full width: at 40 percent the
    // lower 40 percent of the picture is lit.
    timer->setMidpoint({0.0f, 0.0f});
    timer->setBarChangeRate({0.0f, 1.0f});
    timer->setColor({166, 166, 166});
    timer->setScale(kSkillIconScale);
    timer->setPosition(light(side)->getPosition());
    timer->setVisible(false);
    skillBox_->addChild(timer);
    timers_[side][ids[side]] = timer;
  }
}

void Scene_Game::regLeaderSkill(int skillId, bool second) {
  const skillData* row = skillRow(skillId);
  if (!row) return;
  engine::Sprite* icon = engine::Sprite::create(row->icon + ".png");
  // The row travels with the icon so that onTouchBegan can open its popup. The cast is needed only
  // to store the pointer; it is read back as const.
  icon->setUserData(const_cast<skillData*>(row));
  icon->setScale(0.6f);
  icon->setAnchorPoint({0.0f, 0.0f});
  float x = 6.0f;
  // The second icon stands 12 to the right of the first: if the first ends at x = 42, the second
  // starts at 54. Without a first icon it takes the first place.
  if (second && leaderSkillIcons_ > 0) {
    const engine::Node* first = leaderSkillLayer_->getChildren().front();
    x = first->getBoundingBox().getMaxX() + 12.0f;
  }
  icon->setPosition(x, 6.0f);
  leaderSkillLayer_->addChild(icon);
  ++leaderSkillIcons_;
}

void Scene_Game::showActiveSkill(const Actor&, const BattlePresentation::ActiveSkillOffer& skill1,
                                 const BattlePresentation::ActiveSkillOffer& skill2) {
  // The box serves all fighters in turn, so everything the previous one showed is hidden first.
  for (int side = 0; side < kSideCount; ++side) {
    for (auto& entry : icons_[side]) entry.second->setVisible(false);
    for (auto& entry : timers_[side]) entry.second->setVisible(false);
  }
  for (int tag = kFirstFrameTag; tag < kFirstFrameTag + 8; ++tag)
    skillBox_->getChildByTag(tag)->setVisible(false);
  const BattlePresentation::ActiveSkillOffer* offers[kSideCount] = {&skill1, &skill2};
  for (int side = 0; side < kSideCount; ++side) {
    const BattlePresentation::ActiveSkillOffer& offer = *offers[side];
    // Readiness is a percentage, and anything above 99 makes the button selectable.
    light(side)->setTag(offer.readiness > 99.0f ? kReadyTag : 0);
    auto icon = icons_[side].find(offer.skillId);
    auto timer = timers_[side].find(offer.skillId);
    // A skill that was never registered finds no picture, and its side simply stays without one.
    if (icon != icons_[side].end()) icon->second->setVisible(true);
    if (timer != timers_[side].end()) {
      timer->second->setVisible(true);
      timer->second->setPercentage(offer.readiness);
      const engine::GLubyte tint = offer.readiness == 100.0f ? 255 : 166;
      timer->second->setColor({tint, tint, tint});
    }
    if (const skillData* row = skillRow(offer.skillId)) {
      skillBox_->getChildByTag(kFirstFrameTag + side * 4 + frameOffset(row->getTarget()))
          ->setVisible(true);
    }
    auto* turns = static_cast<engine::LabelAtlas*>(skillBox_->getChildByTag(kTurnLabelTag + side));
    turns->setString(std::to_string(offer.turnsLeft));
    // The counter disappears once no turn is left to wait.
    turns->setVisible(offer.turnsLeft >= 1);
  }
  // Stops a slide still running from hideActiveSkill, which would otherwise pull the box down
  // again.
  skillBox_->stopAllActions();
  skillBox_->runAction(engine::MoveTo::create(kSlideSeconds, {window().width * 0.5f, 0.0f}));
  skillBoxShown_ = true;
  // A ready skill is selected in advance, the left one first, so a tap on a target is enough. With
  // neither ready nothing is selected and taps choose nothing.
  if (leftLight_->getTag() == kReadyTag) {
    selectActiveSkill(0);
  } else if (rightLight_->getTag() == kReadyTag) {
    selectActiveSkill(1);
  }
}

// Moves the selection to one button and marks the possible targets of its skill. The light needs
// 0.2 seconds to reach full opacity, and chooseSkillAt ignores taps while neither light is at 255.
void Scene_Game::selectActiveSkill(int index) {
  engine::Sprite* chosen = light(index);
  engine::Sprite* other = light(1 - index);
  chosen->stopAllActions();
  chosen->runAction(engine::FadeIn::create(kLightSeconds));
  if (other->isVisible()) {
    other->stopAllActions();
    other->runAction(engine::FadeTo::create(kLightSeconds, 0));
  }
  ActorManager::getInstance()->showTargetMark(index);
}

// Besides sliding the box out, this clears tags and opacities, so that neither anyLightReady nor
// chooseSkillAt acts on an old offer. skillBoxShown_ drops at once, so a box still sliding no
// longer takes touches.
void Scene_Game::hideActiveSkill() {
  skillBox_->stopAllActions();
  skillBox_->runAction(
      engine::MoveTo::create(kSlideSeconds, {window().width * 0.5f, kSkillBoxHidden}));
  skillBoxShown_ = false;
  for (engine::Sprite* glow : {leftLight_, rightLight_}) {
    glow->setTag(0);
    glow->stopAllActions();
    glow->setOpacity(0);
  }
}

bool Scene_Game::anyLightReady() const {
  return leftLight_->getTag() == kReadyTag || rightLight_->getTag() == kReadyTag;
}

void Scene_Game::setElement(bool shown) {
  attributeChart_->setVisible(shown);
  engine::UserDefault* defaults = engine::UserDefault::getInstance();
  defaults->setIntegerForKey(GameData::getDataKey(UserDefaultKey_ElementInvisible), shown ? 0 : 1);
  // Written out at once, so the choice outlives an abrupt end of the app.
  defaults->flush();
}

bool Scene_Game::getElement() const { return attributeChart_ && attributeChart_->isVisible(); }

// --- touches --------------------------------------------------------------------------------------

bool Scene_Game::onTouchBegan(engine::Touch* touch) {
  const engine::Vec2 at = touch->getLocation();
  longPressShown_ = false;
  if (skillBoxShown_ && skillBox_->getBoundingBox().containsPoint(at)) {
    // The middle of the window divides the two buttons, as the box is centred.
    const int side = at.x < window().width * 0.5f ? 0 : 1;
    // The popup opens for a skill that isn't ready too; only the selection below needs readiness.
    showTouchSkillInformation(side == 0);
    if (light(side)->getTag() == kReadyTag) {
      SoundManager::getInstance()->playSound(kButtonSound);
      selectActiveSkill(side);
    }
    // Ends here, so a touch on the box never starts a long press on a fighter behind it.
    return true;
  }
  const engine::Vec2 inLayer = leaderSkillLayer_->convertToNodeSpace(at);
  for (engine::Node* icon : leaderSkillLayer_->getChildren()) {
    if (!icon->getBoundingBox().containsPoint(inLayer) || !icon->getUserData()) continue;
    // Clears the old popup before its pointer is overwritten.
    removeSkillPopups();
    leaderPopup_ = SkillInfoPopup::create(*static_cast<const skillData*>(icon->getUserData()), 1);
    leaderPopup_->setPosition(leaderPopup_->getContentSize().width * 0.5f + 5.0f, kPopupY);
    hudLayer_->addChild(leaderPopup_, kPopupZ);
    break;
  }
  startLongPress(touch);
  return true;
}

// Looks for a living fighter under the finger and starts the hold timer for it. The first hit in
// the actor list wins where fighters overlap.
void Scene_Game::startLongPress(engine::Touch* touch) {
  if (!presentation_) return;
  const auto& actors = ActorManager::getInstance()->getActors();
  for (size_t n = 0; n < actors.size(); ++n) {
    const Actor& actor = *actors[n];
    const FighterView* view = presentation_->getFighterView(actor);
    const engine::SkeletonAnimation* skeleton = view ? view->getSkeleton() : nullptr;
    if (!actor.isAlive() || !skeleton || !skeleton->getParent()) continue;
    // The skeleton's box is measured in its parent's space, so the touch is converted to that.
    const engine::Vec2 at = skeleton->getParent()->convertToNodeSpace(touch->getLocation());
    if (!skeleton->getSkeletonBoundingBox().containsPoint(at)) continue;
    LongTouchChecker* checker = LongTouchChecker::sharedDirector();
    // List index and monster id go along together; touchCheckDetect compares both, in case the
    // fighter fell or the list changed meanwhile.
    checker->touchCheckBegin(this, static_cast<int>(n), actor.getStatBlock().getMonID());
    // A firm press skips the wait and counts as a long touch at once.
    if (touch->getForce() > LongTouchChecker::kForcePressure) checker->forceEndTimer();
    return;
  }
}

void Scene_Game::onTouchMoved(engine::Touch* touch) {
  LongTouchChecker* checker = LongTouchChecker::sharedDirector();
  if (checker->getDelegate() != this) return;
  checker->touchCheckMoved({touch});
  // The delegate is checked a second time after touchCheckMoved, so a firm press counts only while
  // the check still belongs to this scene.
  if (checker->getDelegate() == this && touch->getForce() > LongTouchChecker::kForcePressure)
    checker->forceEndTimer();
}

void Scene_Game::touchCheckDetect() {
  const LongTouchChecker* checker = LongTouchChecker::sharedDirector();
  const auto& actors = ActorManager::getInstance()->getActors();
  const int n = checker->getCheckValue();
  if (n < 0 || static_cast<size_t>(n) >= actors.size()) return;
  const Actor& actor = *actors[n];
  if (!actor.isAlive() || actor.getStatBlock().getMonID() != checker->getCheckValue2()) return;
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  // The summary is a shared single object and may still be shown from before, so it is detached
  // before it opens again.
  summary->removeFromParent();
  if (!summary->monSetting(actor.getStatBlock())) return;
  removeSkillPopups();
  // Tells onTouchEnded that this touch was a look at a fighter, so lifting the finger chooses no
  // target.
  longPressShown_ = true;
  // An enemy's box stands against the left edge, one of the player's the right.
  summary->activity(actor.getCamp() == eActorCamp_Enemy, true, kMonsterPopupZ);
}

void Scene_Game::showTickerMonster() {
  // The ticker label carries the monster id in its tag; below 1 there is no monster to show.
  const int monId = getChattingLabel()->getTag();
  if (monId < 1) return;
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  summary->removeFromParent();
  if (summary->monSettingID(monId, 1, 0, 1, 1, 1, 1)) summary->activity(true, true, kMonsterPopupZ);
}

void Scene_Game::showTouchSkillInformation(bool left) {
  const Actor* active = ActorManager::getInstance()->getActiveActor();
  if (!active) return;
  const SkillSlot slot = active->getStatBlock().getSkill(left ? 0 : 1);
  const skillData* row = skillRow(slot.id);
  if (!row) return;
  if (skillPopup_) skillPopup_->removeFromParent();
  // A level below 1 is shown as level 1.
  skillPopup_ = SkillInfoPopup::create(*row, std::max(slot.level, 1));
  skillPopup_->setPosition(window().width * 0.5f + (left ? -kPopupShift : kPopupShift), kPopupY);
  hudLayer_->addChild(skillPopup_, kPopupZ);
}

void Scene_Game::removeSkillPopups() {
  // Goes over the addresses of the two members so that each can be set to null; the HUD owns the
  // popups, and a kept pointer could outlive its popup.
  for (engine::Node** popup : {&skillPopup_, &leaderPopup_}) {
    if (*popup) (*popup)->removeFromParent();
    *popup = nullptr;
  }
}

// The checks run in order of precedence: the long press, the settings box, the ticker and last the
// choice of a target. A touch claimed by one never reaches the next.
void Scene_Game::onTouchEnded(engine::Touch* touch) {
  LongTouchChecker* checker = LongTouchChecker::sharedDirector();
  if (checker->getDelegate() == this) checker->touchCheckEnded();
  removeSkillPopups();
  if (longPressShown_) return;
  const engine::Vec2 at = touch->getLocation();
  const engine::Size size = window();
  if (settingsBox_->getBoundingBox().containsPoint(at)) {
    // These areas are in window coordinates, measured from the right edge: in a window 480 wide,
    // auto reaches from 366 to 401 and pause from 435 to 465.
    if (engine::Rect(size.width - 114.0f, 0.0f, 35.0f, 47.0f).containsPoint(at)) {
      turnOnAuto();
    } else if (engine::Rect(size.width - 45.0f, 0.0f, 30.0f, 47.0f).containsPoint(at)) {
      pauseMenu_->setActive(true);
    }
    return;
  }
  // A tap on the shown ticker is the ticker's, never a skill target.
  if (isChattingTickerTouched(at)) {
    showTickerMonster();
    return;
  }
  // chooseSkillAt uses the active fighter unchecked and relies on this test.
  if (!skillBoxShown_ || skillBox_->getBoundingBox().containsPoint(at) || !anyLightReady() ||
      !ActorManager::getInstance()->getActiveActor()) {
    return;
  }
  // Scales the tap to the layout size: in a window twice as large, (600, 400) becomes (300, 200).
  chooseSkillAt({at.x * kLayoutWidth / size.width, at.y * kLayoutHeight / size.height});
}

// Carries out the selected skill on the tapped target. Each early return leaves the box open and
// the turn waiting, so the player can simply tap again.
void Scene_Game::chooseSkillAt(engine::Vec2 designPoint) {
  if (leftLight_->getOpacity() != 255 && rightLight_->getOpacity() != 255) return;
  const int slot = rightLight_->getOpacity() == 255 ? 1 : 0;
  ActorManager* manager = ActorManager::getInstance();
  Actor* active = manager->getActiveActor();
  const skillData* row = skillRow(active->getStatBlock().getSkill(slot).id);
  if (!row) return;
  const bool revive = row->getType() == SkillType::Revive;
  // Reviving needs a fallen fighter on the player's side; otherwise the choice stays open and the
  // skill isn't spent.
  if (revive) {
    bool anyDead = false;
    for (const Actor* dead : manager->getDeadActors())
      anyDead |= dead->getCamp() == eActorCamp_Friend;
    if (!anyDead) return;
  }
  const int kind = row->getTarget();
  if (revive || kind == SkillTarget::Caster || kind == SkillTarget::AllAllies ||
      kind == SkillTarget::AllEnemies || kind == SkillTarget::Everyone) {
    // These skills need no single target, so a tap anywhere outside the box confirms them.
    manager->setTargetActor({0.0f, 0.0f}, 0);
  } else {
    manager->setTargetActor(designPoint, kind);
    // The tap hit no valid target, so nothing is chosen yet.
    if (!manager->getTargetActor()) return;
  }
  active->showSelectMark(false);
  manager->hideTargetMark();
  // The box closes whether or not the fighter accepts; a refusal leads to failedChoice, which
  // keeps the battle from standing still.
  if (!active->selectSkill(slot, manager->getTargetActor())) failedChoice();
  hideActiveSkill();
  SoundManager::getInstance()->playSound(kButtonSound);
}

// Gives up the turn: without an active fighter further taps choose nothing, and after half a
// second on the battle clock the turn loop ticks again.
void Scene_Game::failedChoice() {
  ActorManager::getInstance()->setActiveActor(nullptr);
  BattleContext* context = context_.get();
  context_->clock().runAfter(this, kRetryAfterFailedChoice, [context] { context->setTickOn(); });
}

void Scene_Game::turnOnAuto() {
  SoundManager::getInstance()->playSound(kButtonSound);
  autoItem_->setVisible(true);
  ActorManager* manager = ActorManager::getInstance();
  if (Actor* active = manager->getActiveActor()) active->showSelectMark(false);
  manager->hideTargetMark();
  // The game data keeps the mode for later battles, while the context applies it to the running
  // one.
  GameData::sharedDirector()->setBattleAutoOn(true);
  context_->setAutoMode(true);
  // With no choice pending, the new mode takes effect from the next turn. The test must come
  // before hideActiveSkill, which clears the ready tags.
  if (!skillBoxShown_ || !anyLightReady()) return;
  hideActiveSkill();
  Actor* active = manager->getActiveActor();
  // The fighter who was waiting for the player acts on its own now; if it can't, the turn is given
  // up as after a refused choice.
  if (active && !active->autoOn()) failedChoice();
}

void Scene_Game::menuButtonClicked(engine::Ref* item) {
  SoundManager::getInstance()->playSound(kButtonSound);
  GameData* data = GameData::sharedDirector();
  switch (static_cast<engine::Node*>(item)->getTag()) {
    case kSpeedX1:
    case kSpeedX2: {
      // The tag names the speed shown, not the one wanted: a tap on x1 switches to fast and brings
      // up the x2 button.
      const bool up = static_cast<engine::Node*>(item)->getTag() == kSpeedX1;
      speedItems_[0]->setVisible(!up);
      speedItems_[1]->setVisible(up);
      data->setSpeedUp(up);
      context_->setSpeedUp(up);
      break;
    }
    case kAuto:
      // The auto button does nothing while the pause menu is open.
      if (pauseMenu_->isOpen()) break;
      autoItem_->setVisible(false);
      data->setBattleAutoOn(false);
      context_->setAutoMode(false);
      break;
    case kChat:
      // The battle takes no touches while the chat window is open above it.
      setTouchEnabled(false);
      ChatLayer::getInstance()->activity(kChatWindowZ);
      break;
    default:
      break;
  }
}
