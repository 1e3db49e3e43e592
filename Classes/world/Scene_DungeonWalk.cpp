// The dungeon walk's state machine: stepping, the direction choice, the tile actions,
// the encounter, the buttons, the option popup, the restart and the camera.
#include <algorithm>
#include <cmath>
#include <string>

#include "basecamp/MonsterInfoMiniLayer.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "core/UserDefaultKey.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/input/Touch.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/UserDefault.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "modes/ChatLayer.h"
#include "modes/UserInfoLayer.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "world/DungeonFinds.h"
#include "world/DungeonPartyCare.h"
#include "world/DungeonPlayer.h"
#include "world/DungeonWalkStep.h"
#include "world/EventLayer.h"
#include "world/Scene_Dungeon.h"

namespace {

constexpr int kArrowsDepth = 1000;
// The side of the square tap areas. With the corners below, the four squares tile a block from x
// -150 to 150 and y -125 to 175 around the player layer, so a change here needs new corners too.
constexpr float kArrowSquare = 150.0f;
constexpr float kArrowShowSeconds = 0.2f;
constexpr float kArrowBobSeconds = 0.7f;
// One bob is two moves of 0.7 seconds, so 10000 of them keep an arrow moving for 14000 seconds,
// close to four hours, unless stopAllActions ends it first.
constexpr unsigned kArrowBobCount = 10000;
constexpr float kBoxRemoveSeconds = 2.0f;
constexpr float kTreasureOverlaySeconds = 2.0f;
constexpr float kFindWalkOnSeconds = 2.5f;
constexpr float kPointWalkOnSeconds = 2.0f;
constexpr float kFlashInSeconds = 0.5f;
constexpr float kFlashHoldSeconds = 0.1f;
constexpr engine::GLubyte kFlashOpacity = 200;
constexpr float kEncounterScale = 0.5f;
constexpr int kEncounterZOrder = 2;
constexpr int kTextHeal = 138;
constexpr int kTextRevival = 139;
constexpr int kTextLeave = 127;
constexpr int kTextFriendAlready = 236;
constexpr int kTextFriendSent = 145;
constexpr int kFriendAlreadyState = 2;
constexpr int kTutorialBagEvent = 5109;
constexpr int kEventZOrder = 20;
constexpr int kChatZOrder = 11;
constexpr int kOptionContinue = 1;
constexpr int kOptionRestart = 2;
constexpr int kOptionLeave = 3;
constexpr int kYes = 0;
constexpr float kFollowRate = 0.3f;
constexpr float kFollowSettled = 0.5f;
constexpr float kDriftDamping = 0.8f;
constexpr int kNoSavedPosition = -999;

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

const char* uiText(int id) { return TextManager::sharedDirector()->getText(TextKind_UI, id); }

// The tables from here down are indexed by direction number and must keep one order: 0 leads up
// and left, 1 down and left, 2 down and right, 3 up and right. The picture numbers run 1, 2, 4, 3
// and so are not the direction plus one.
const char* const kArrowPictures[kDirectionCount] = {"dungeon_arrow1.png", "dungeon_arrow2.png",
                                                     "dungeon_arrow4.png", "dungeon_arrow3.png"};
// The anchor is the arrow's corner nearest the avatar. Direction 0 points up and left, so it hangs
// by its lower right corner, {1, 0}, and the picture reaches away from the avatar.
const engine::Vec2 kArrowAnchors[kDirectionCount] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
const engine::Vec2 kArrowBobs[kDirectionCount] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
// Lower-left corners of the direction squares around the player layer.
const engine::Vec2 kSquareCorners[kDirectionCount] = {{-150, 25}, {-150, -125}, {0, -125}, {0, 25}};

// The speech bubble of the encounter by the avatar's facing.
struct Bubble {
  const char* animation;
  engine::Vec2 position;
};
const Bubble kBubbles[kDirectionCount] = {{"textbox_r_down", {50, 80}},
                                          {"textbox_r_up", {50, 80}},
                                          {"textbox_l_up", {-50, 80}},
                                          {"textbox_l_down", {-50, 80}}};

}  // namespace

// state_ is set before the switch because the handlers may call this method again before they
// return: after a call with State_Walk, state_ may already be State_Junction or State_Idle. Idle
// and Chosen are just recorded. An uneventful tile runs Walk, the step, Check and then Walk again.
void Scene_Dungeon::changeDungeonState(int state) {
  state_ = state;
  switch (state) {
    case State_Walk:
      // One step is owed. startMove clears the count once the step is under way, so its next call,
      // at the end of the step, checks the tile instead of walking on.
      stepsToGo_ = 1;
      recompute_ = true;
      startMove();
      break;
    case State_Junction:
      if (player_) player_->startAnimation(DungeonPlayer::Animation_Idle);
      showDirectionSelector();
      break;
    case State_Check:
      checkObject();
      break;
    case State_BagMenu:
      if (player_) player_->addBagMenu();
      break;
    default:
      break;
  }
}

// Runs twice for a plain step: once to start the move and once from the move's callback, when
// stepsToGo_ is 0 and the tile just reached is checked. At a junction it either waits for the
// player or lets autoWalk_ choose and then calls itself with that choice.
void Scene_Dungeon::startMove() {
  follow_ = false;
  if (stepsToGo_ == 0) {
    changeDungeonState(State_Check);
    return;
  }
  if (!playerLayer_ || !areaMap_) return;
  const engine::Vec2 tile = getAvatarTile();
  // Stuck is the default, so a call with recompute_ off and no open direction ends in State_Idle
  // instead of walking with kNoDirection.
  WalkStep step{WalkStep::Stuck, kNoDirection, cameFrom_};
  if (!recompute_) {
    // The direction just chosen is the only one open.
    recompute_ = true;
    for (int direction = 0; direction < kDirectionCount; ++direction) {
      if (open_[direction]) step = chosenWalkStep(direction);
    }
  } else {
    step = nextWalkStep(road_, tile, cameFrom_);
  }
  // Stored before the switch because the junction branch, and later showDirectionSelector and
  // checkDirectionSelect, pass it to openDirections and must all work from the same value.
  cameFrom_ = step.cameFrom;
  switch (step.kind) {
    case WalkStep::Move: {
      open_ = {};
      open_[step.direction] = true;
      player_->setDirection(step.direction);
      player_->startAnimation(DungeonPlayer::Animation_Walk);
      const engine::Vec2 next = tile + directionStep(step.direction);
      playerLayer_->runAction(engine::Sequence::create(
          engine::MoveTo::create(kStepSeconds,
                                 GameUtil::locationFromTilePos(next, areaMap_.get(), true)),
          engine::CallFunc::create([this] { startMove(); })));
      stepsToGo_ = 0;
      follow_ = true;
      break;
    }
    case WalkStep::Stuck:
      // A tile without road beside it: nothing to walk.
      engine::logWarning("Scene_Dungeon: no road leads on from the avatar's tile");
      changeDungeonState(State_Idle);
      break;
    case WalkStep::Junction: {
      open_ = road_.openDirections(tile, cameFrom_);
      if (!GameData::sharedDirector()->dungeonAutoOn) {
        changeDungeonState(State_Junction);
        break;
      }
      const int direction =
          autoWalk_.getAutoMoveDirection(road_, tile, open_, objects_, bossTile());
      if (direction == kNoDirection) {
        // Every way leads blind onto the boss road: the player chooses.
        changeDungeonState(State_Junction);
        break;
      }
      open_ = {};
      open_[direction] = true;
      // State_Chosen, not State_Walk: State_Walk would turn recompute_ back on and lead to this
      // same junction again. stepsToGo_ is still 1 from the State_Walk before, so the nested
      // startMove walks the chosen way.
      recompute_ = false;
      changeDungeonState(State_Chosen);
      startMove();
      break;
    }
  }
}

void Scene_Dungeon::initDirectionSelector() {
  if (!areaMap_) return;
  arrowsLayer_ = engine::Layer::create();
  arrowsLayer_->setPosition(-100, -100);
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    engine::Sprite* arrow = engine::Sprite::create(kArrowPictures[direction]);
    if (!arrow) continue;
    arrow->setAnchorPoint(kArrowAnchors[direction]);
    arrow->setOpacity(0);
    arrowsLayer_->addChild(arrow);
    arrows_[direction] = arrow;
  }
  areaMap_->addChild(arrowsLayer_.get(), kArrowsDepth);
}

// Puts the arrows on the avatar's tile, then slides each open one a third of the way to the next
// tile while it fades in, and lets it bob there. With the next tile 60 right and 30 up, the arrow
// moves 20 right and 10 up.
void Scene_Dungeon::showDirectionSelector() {
  if (!arrowsLayer_ || !areaMap_) return;
  const engine::Vec2 tile = getAvatarTile();
  const engine::Vec2 here = GameUtil::locationFromTilePos(tile, areaMap_.get(), true);
  arrowsLayer_->setPosition(here);
  const OpenDirections open = road_.openDirections(tile, cameFrom_);
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    engine::Sprite* arrow = arrows_[direction].get();
    if (!arrow) continue;
    // An earlier showing may have left the arrow anywhere in its bob, and MoveBy is relative, so
    // the arrow is stopped and put back at its start first.
    arrow->stopAllActions();
    arrow->setPosition(0, 20);
    if (!open[direction]) continue;
    const engine::Vec2 next =
        GameUtil::locationFromTilePos(tile + directionStep(direction), areaMap_.get(), true);
    const engine::Vec2 third = (next - here) * (1.0f / 3.0f);
    const engine::Vec2 bob(10 * kArrowBobs[direction].x, 5 * kArrowBobs[direction].y);
    arrow->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kArrowShowSeconds, third),
                              engine::FadeTo::create(kArrowShowSeconds, 255)),
        engine::Repeat::create(
            engine::Sequence::create(engine::MoveBy::create(kArrowBobSeconds, bob),
                                     engine::MoveBy::create(kArrowBobSeconds, bob * -1.0f)),
            kArrowBobCount)));
  }
}

void Scene_Dungeon::hideDirectionSelector() {
  if (!arrowsLayer_ || !playerLayer_) return;
  arrowsLayer_->setPosition(playerLayer_->getPosition());
  for (const auto& arrow : arrows_) {
    if (!arrow) continue;
    arrow->stopAllActions();
    arrow->runAction(engine::FadeTo::create(kArrowShowSeconds, 0));
  }
}

// Takes a point in map coordinates, not screen coordinates. With the avatar at (400, 300), a tap
// at (350, 350) lies in square 0, which spans x 250 to 400 and y 325 to 475. A tap on a closed way
// or outside the squares changes nothing, and the junction keeps waiting.
void Scene_Dungeon::checkDirectionSelect(const engine::Vec2& mapPoint) {
  if (!playerLayer_) return;
  const OpenDirections open = road_.openDirections(getAvatarTile(), cameFrom_);
  const engine::Vec2 p = playerLayer_->getPosition();
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    const engine::Rect square(p.x + kSquareCorners[direction].x, p.y + kSquareCorners[direction].y,
                              kArrowSquare, kArrowSquare);
    if (!square.containsPoint(mapPoint) || !open[direction]) continue;
    SoundManager::getInstance()->playSound(SoundId_MenuSelect);
    open_ = {};
    open_[direction] = true;
    recompute_ = false;
    changeDungeonState(State_Chosen);
    startMove();
    hideDirectionSelector();
    return;
  }
}

void Scene_Dungeon::checkObject() {
  const engine::Vec2 tile = getAvatarTile();
  GameData* data = GameData::sharedDirector();
  std::vector<ObjectInfo> scanned = objects_;
  std::size_t from = 0;
  while (from <= scanned.size()) {
    // The scan resumes past a used heal or revival point.
    std::vector<ObjectInfo> rest(scanned.begin() + static_cast<long>(from), scanned.end());
    const TileCheck check =
        checkTile(rest, tile, data->dungeonAutoOn, rule_, nextGroupIndex_, random_);
    if (check.clearJunctions) autoWalk_.clearJunctions();
    // checkTile counts from the start of rest, so the offset is added back. After a used point at
    // index 2, from is 3, and a hit at 0 in rest is object 3.
    const std::size_t object = from + check.object;
    switch (check.action) {
      case TileCheck::Encounter:
        appearMonster(check.group, tile);
        objects_.erase(objects_.begin() + static_cast<long>(object));
        return;
      case TileCheck::Boss:
        appearMonster(check.group, tile);
        return;
      case TileCheck::Box:
        openBox(object);
        return;
      case TileCheck::Heal:
      case TileCheck::Revival: {
        auto* point = areaMap_ ? dynamic_cast<engine::SkeletonAnimation*>(
                                     areaMap_->getChildByTag(objects_[object].tag))
                               : nullptr;
        // The looping stop animation set by usePoint doubles as the mark of a used point. Such a
        // point is passed over, and the search goes on behind it for another object on the tile.
        const char* stop = check.action == TileCheck::Heal ? "heal_stop" : "reborn_stop";
        if (point && point->getCurrentAnimation() == stop) {
          from = object + 1;
          continue;
        }
        usePoint(object, check.action == TileCheck::Revival);
        return;
      }
      case TileCheck::None:
        break;
    }
    break;
  }
  changeDungeonState(State_Walk);
}

void Scene_Dungeon::openBox(std::size_t index) {
  GameData* data = GameData::sharedDirector();
  SoundManager* sound = SoundManager::getInstance();
  sound->stopSoundEffect();
  sound->playSound(SoundId_PickUp);
  // A copy, because the erase below would leave a reference dangling and object.index is needed
  // after it.
  const ObjectInfo object = objects_[index];
  const int kind = object.type2;
  if (kind < BoxContent_Treasure || kind > BoxContent_Bag) {
    saveCurrentData();
    return;
  }
  engine::Node* picture = areaMap_ ? areaMap_->getChildByTag(object.tag) : nullptr;
  if (picture) {
    picture->runAction(engine::Sequence::create(engine::DelayTime::create(kBoxRemoveSeconds),
                                                engine::RemoveSelf::create()));
  }
  objects_.erase(objects_.begin() + static_cast<long>(index));
  saveCurrentData();
  if (DungeonFinds::contains(data->foundList, kind, object.index)) {
    changeDungeonState(State_Walk);
    return;
  }
  data->foundList.push_back({kind, object.index});
  if (kind == BoxContent_Treasure) {
    showCheckObjectRecentEvent("Treasure");
    player_->startAnimation(DungeonPlayer::Animation_Treasure);
    // showBox takes a node, and the index travels as its tag. The node has no parent, so the
    // captured RefPtr is what keeps it alive until the delay is over.
    engine::RefPtr<engine::Node> key = engine::Node::create();
    key->setTag(object.index);
    afterDelay(kTreasureOverlaySeconds, [this, key] { showBox(key.get()); });
  } else if (kind == BoxContent_Event) {
    showCheckObjectRecentEvent("Event");
    player_->startAnimation(DungeonPlayer::Animation_Event);
    // The animation gets 2.5 seconds before the reward is drawn. An event then walks on by itself,
    // while a bag opens its menu and walks on when callback_bagMenuClose runs.
    afterDelay(kFindWalkOnSeconds, [this] {
      drawReward();
      callback_startMove();
    });
  } else {
    showCheckObjectRecentEvent("Bag");
    player_->startAnimation(DungeonPlayer::Animation_Bag);
    afterDelay(kFindWalkOnSeconds, [this] {
      drawReward();
      callback_bagAniEnd();
    });
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const std::string bagKey = GameData::getDataKey(UserDefaultKey_TutorialBag);
    // The bag tutorial is for walks by hand. The flag is stored before the event starts, so it is
    // tried once per data key. A bag found in automatic mode leaves the flag alone, and a later
    // one found by hand can still show it.
    if (!data->dungeonAutoOn && store->getIntegerForKey(bagKey, 0) != 1) {
      store->setIntegerForKey(bagKey, 1);
      store->flush();
      if (EventLayer::sharedDirector()->setEventID(kTutorialBagEvent)) {
        EventLayer::sharedDirector()->addTo(this, this, kEventZOrder);
      }
    }
  }
}

void Scene_Dungeon::notifyEventEnd(int /*eventId*/) {}

// Uses up a heal or revival point, restores the party and walks on after two seconds. The flash
// takes 0.5 + 0.1 + 0.5 = 1.1 seconds and so is over before the next step starts.
void Scene_Dungeon::usePoint(std::size_t index, bool revival) {
  ObjectInfo& object = objects_[index];
  if (auto* point =
          areaMap_ ? dynamic_cast<engine::SkeletonAnimation*>(areaMap_->getChildByTag(object.tag))
                   : nullptr) {
    point->setAnimation(0, revival ? "reborn_stop" : "heal_stop", true);
  }
  object.type2 = kPointUsed;
  const engine::Size size = winSize();
  engine::LayerColor* flash =
      engine::LayerColor::create(engine::Color4B(255, 255, 255, 0), size.width, size.height);
  flash->runAction(engine::Sequence::create(engine::FadeTo::create(kFlashInSeconds, kFlashOpacity),
                                            engine::DelayTime::create(kFlashHoldSeconds),
                                            engine::FadeTo::create(kFlashInSeconds, 0),
                                            engine::RemoveSelf::create()));
  addChild(flash);
  SoundManager* sound = SoundManager::getInstance();
  sound->stopSoundEffect();
  sound->playSound(SoundId_PickUp);
  player_->startAnimation(DungeonPlayer::Animation_Idle);
  afterDelay(kPointWalkOnSeconds, [this] { callback_startMove(); });
  EnterDungeonPartyInfo& party = GameData::sharedDirector()->enterParty;
  DungeonPartyCare::restoreParty(
      party, revival ? DungeonPartyCare::Restore::Revival : DungeonPartyCare::Restore::Heal);
  // restoreParty has already changed the party; passing each value back through setMonsterHp is
  // what brings the hp bars into line.
  for (int member = 0; member < EnterDungeonPartyInfo::kMemberCount; ++member) {
    setMonsterHp(party.members[member].hp, member);
  }
  showCheckObjectRecentEvent(uiText(revival ? kTextRevival : kTextHeal));
  saveCurrentData();
}

void Scene_Dungeon::setMonsterHp(int hp, int member) {
  EnterDungeonPartyInfo& party = GameData::sharedDirector()->enterParty;
  if (!DungeonPartyCare::setMonsterHp(party, hp, member)) return;
  if (engine::ProgressTimer* bar = getHpBar(member)) {
    bar->setPercentage(static_cast<float>(DungeonPartyCare::hpPercent(party.members[member])));
  }
}

void Scene_Dungeon::appearMonster(int groupIndex, const engine::Vec2& /*tile*/) {
  saveCurrentData();
  SoundManager::getInstance()->stopSoundEffect();
  GameData* data = GameData::sharedDirector();
  const auto group = data->dungeonMonsters.find(groupIndex);
  if (group != data->dungeonMonsters.end()) {
    data->appearMonIndex = groupIndex;
    data->appearMonKind = group->second.enemy_grade;
  }
  if (player_) player_->startAnimation(DungeonPlayer::Animation_Encounter);
  startBattleAction();
}

void Scene_Dungeon::startBattleAction() { playEncounter(SceneId_Battle); }

void Scene_Dungeon::playEncounter(int battleScene) {
  SoundManager::getInstance()->playSound(SoundId_Encounter);
  // Touch goes off for the length of the animation, so that no button or arrow restarts the walk
  // before the scene changes.
  setTouchEnabled(false);
  const engine::Size size = winSize();
  engine::SkeletonAnimation* line = engine::SkeletonAnimation::createWithFile(
      "encounter.json", "encounter.atlas", kEncounterScale);
  line->setPosition(size.width / 2, size.height / 2);
  line->setAnimation(0, "whiteline", false);
  addChild(line, kEncounterZOrder);
  if (player_) {
    engine::SkeletonAnimation* bubble = engine::SkeletonAnimation::createWithFile(
        "encounter.json", "encounter.atlas", kEncounterScale);
    const Bubble& shown = kBubbles[player_->getDirection()];
    bubble->setPosition(shown.position);
    bubble->setAnimation(0, shown.animation, false);
    player_->addChild(bubble);
  }
  engine::RefPtr<engine::Node> target = engine::Node::create();
  target->setTag(battleScene);
  afterDelay(line->getAnimationDuration("whiteline"),
             [this, target] { replaceScene2(target.get()); });
}

void Scene_Dungeon::callback_startMove() { changeDungeonState(State_Walk); }

void Scene_Dungeon::callback_bagMenuClose() { changeDungeonState(State_Walk); }

void Scene_Dungeon::callback_bagAniEnd() { changeDungeonState(State_BagMenu); }

void Scene_Dungeon::menuButtonClicked(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  GameData* data = GameData::sharedDirector();
  switch (button->getTag()) {
    case Button_Go:
      // Go works from State_Idle alone, because a second startMove during a step would run two
      // moves on the player layer at once.
      if (state_ == State_Idle) changeDungeonState(State_Walk);
      break;
    case Button_Auto:
      data->setDungeonAutoOn(!data->dungeonAutoOn);
      showAutoToggle(data->dungeonAutoOn);
      // In Idle or Junction no move is running that would reach startMove later, so the walk is
      // started here. During a step the new setting is picked up at the next junction.
      if (data->dungeonAutoOn && (state_ == State_Idle || state_ == State_Junction)) {
        hideDirectionSelector();
        changeDungeonState(State_Walk);
      }
      break;
    case Button_Pause:
      enterOption(true);
      break;
    case Button_Chat:
      setTouchEnabled(false);
      if (ChatLayer* chat = ChatLayer::getInstance(); chat && !chat->getParent()) {
        addChild(chat, kChatZOrder);
      }
      break;
    default:
      break;
  }
}

// Opens or closes the pause. Opening stops the sound effects, the world layer's tree and the scene
// itself. Closing resumes the same three and then pops the top popup, so the popup to be closed
// must be on top when this is called.
void Scene_Dungeon::enterOption(bool open) {
  PopupManager* popups = PopupManager::sharedDirector();
  if (open) {
    const CommonPopup* top = popups->currentPopup();
    // The pause button, the back key and a move to the background can all ask for the popup; with
    // it on top already, a second copy would need a second close.
    if (top && top->getKind() == PopupType_DungeonOption) return;
    if (MonsterInfoMiniLayer::pSingleton && MonsterInfoMiniLayer::pSingleton->getParent()) {
      MonsterInfoMiniLayer::pSingleton->removeFromParent();
    }
    engine::AudioEngine::getInstance()->pauseAllEffects();
    GameUtil::recursivePauseSchedulerAndActions(worldLayer_.get());
    pause();
    popups->pushPopup(this, PopupType_DungeonOption);
  } else {
    engine::AudioEngine::getInstance()->resumeAllEffects();
    GameUtil::recursiveResumeSchedulerAndActions(worldLayer_.get());
    resume();
    popups->popPopup(false);
  }
}

void Scene_Dungeon::callback_PopupButton(int kind, int tag) {
  if (kind == PopupType_DungeonOption) {
    if (tag == kOptionContinue) {
      enterOption(false);
    } else if (tag == kOptionRestart) {
      enterOption(false);
      resetMap();
    } else if (tag == kOptionLeave) {
      // The option popup is swapped for the question without a resume, so the world stays paused
      // until the answer. Either answer then goes through enterOption(false).
      PopupManager* popups = PopupManager::sharedDirector();
      popups->popPopup(false);
      popups->pushPopup(this, PopupType_YesNo28, uiText(kTextLeave));
    }
    return;
  }
  if (kind == PopupType_YesNo28) {
    enterOption(false);
    if (tag == kYes) replaceScene(SceneId_WorldMap);
    return;
  }
  CommonScene::callback_PopupButton(kind, tag);
}

// Starts the dungeon over within the same scene. It does not lift a pause, so the caller does that
// first, and it ends in State_Idle, where the walk waits for the go or auto button.
void Scene_Dungeon::resetMap() {
  engine::logDebug("resetMap()");
  GameData* data = GameData::sharedDirector();
  data->enterParty.setHpInit();
  data->enterParty.setSkillTurnInit();
  // The scene's actions stop before its map goes, and the frame update stops before the rebuild,
  // so neither works on removed nodes.
  stopAllActions();
  mapLayer_->removeAllChildren();
  removeHud();
  unscheduleUpdate();
  engine::UserDefault* store = engine::UserDefault::getInstance();
  // Both coordinates are overwritten before buildWalk runs, so no position of the old walk is left
  // in the store.
  store->setIntegerForKey(GameData::getDataKey(UserDefaultKey_TiledMapPositionX), kNoSavedPosition);
  store->setIntegerForKey(GameData::getDataKey(UserDefaultKey_TiledMapPositionY), kNoSavedPosition);
  store->flush();
  areaMap_ = nullptr;
  buildWalk();
  initCameraPos();
  scheduleUpdate();
  changeDungeonState(State_Idle);
  recordBossRoad();
  setTouchEnabled(true);
}

// --- camera -------------------------------------------------------------------------

engine::Vec2 Scene_Dungeon::clampedMapPosition(const engine::Vec2& position) const {
  const engine::Size size = winSize();
  const engine::Size map = areaMap_->getContentSize();
  const float scale = areaMap_->getScale();
  // Keeps the map from showing its edges. With a screen 960 wide and a map 3000 wide after
  // scaling, x stays from -2040 to 0. For a map narrower than the screen the inner min gives 0,
  // which pins x and keeps the lower bound from passing the upper one, as std::clamp requires.
  return {std::clamp(position.x, std::min(size.width - map.width * scale, 0.0f), 0.0f),
          std::clamp(position.y, std::min(size.height - map.height * scale, 0.0f), 0.0f)};
}

engine::Vec2 Scene_Dungeon::setFollowAction(const engine::Vec2& point) const {
  const engine::Size size = winSize();
  const float scale = areaMap_->getScale();
  // The map position that brings the point to the middle of the screen: for x 500 at scale 2 on a
  // screen 960 wide, 480 - 1000 = -520. Near the map's edge the clamp wins and the point sits off
  // centre.
  return clampedMapPosition({size.width / 2 - point.x * scale, size.height / 2 - point.y * scale});
}

void Scene_Dungeon::initCameraPos() {
  if (!areaMap_ || !playerLayer_) return;
  areaMap_->setPosition(setFollowAction(playerLayer_->getPosition()));
}

void Scene_Dungeon::update(float dt) { scrollTimer(dt); }

void Scene_Dungeon::scrollTimer(float /*dt*/) {
  if (!areaMap_) return;
  engine::Vec2 position = areaMap_->getPosition();
  if (fingersDown_ == 0 && (scrollSpeed_.x != 0 || scrollSpeed_.y != 0)) {
    // dt is ignored, so the speed is in units per frame. Damping by 0.8 makes a speed of 10 travel
    // 10, 8, 6.4 and so on, about 50 units in total unless an edge stops it.
    position = position + scrollSpeed_;
    scrollSpeed_ = scrollSpeed_ * kDriftDamping;
    const engine::Vec2 clamped = clampedMapPosition(position);
    if (clamped.x != position.x) scrollSpeed_.x = 0;
    if (clamped.y != position.y) scrollSpeed_.y = 0;
    position = clamped;
  }
  areaMap_->setPosition(clampedMapPosition(position));
  if (!follow_ || !playerLayer_) return;
  const engine::Vec2 target = setFollowAction(playerLayer_->getPosition());
  const engine::Vec2 gap = target - areaMap_->getPosition();
  // Closes 30 percent of the gap per frame: 100 becomes 70, then 49. Within half a unit the map is
  // left alone.
  if (std::sqrt(gap.x * gap.x + gap.y * gap.y) > kFollowSettled) {
    areaMap_->setPosition(areaMap_->getPosition() + gap * kFollowRate);
  }
  // A smaller y is nearer to the viewer and gets a higher order. With a map 1600 high, y 500 and
  // tiles 64 high this is 3200 - 500 - 16 = 2684. It is updated while the camera follows and holds
  // its value at rest.
  playerLayer_->setLocalZOrder(static_cast<int>(2 * areaMap_->getContentSize().height -
                                                playerLayer_->getPosition().y -
                                                areaMap_->getTileSize().height * 0.25f));
}

// --- touches, keys, replies --------------------------------------------------------

bool Scene_Dungeon::onTouchBegan(engine::Touch* touch) {
  // Touches with ids 0 and 1 are counted. Ended and cancelled touches use the same test, or the
  // count would not return to 0 and the drift would stay blocked.
  if (touch->getId() < 2) ++fingersDown_;
  showPartyCardSummary(touch->getLocation());
  return true;
}

void Scene_Dungeon::onTouchMoved(engine::Touch* touch) {
  if (touch->getId() >= 2) return;
  const engine::Vec2 moved = touch->getLocation() - touch->getPreviousLocation();
  // Half of the last movement becomes the drift speed, so a move of 40 gives 20 per frame.
  // scrollTimer applies it once no finger is down.
  scrollSpeed_ = moved * 0.5f;
}

void Scene_Dungeon::onTouchCancelled(engine::Touch* touch) {
  if (touch->getId() < 2 && fingersDown_ > 0) --fingersDown_;
}

void Scene_Dungeon::onTouchEnded(engine::Touch* touch) {
  if (touch->getId() < 2 && fingersDown_ > 0) --fingersDown_;
  // The HUD gets the touch first; one that it takes cannot also choose a direction on the map
  // behind it.
  if (hudTouchEnded(touch->getLocation())) return;
  if (state_ == State_Junction && areaMap_) {
    checkDirectionSelect(areaMap_->convertToNodeSpace(touch->getLocation()));
  }
}

bool Scene_Dungeon::keyBackClicked() {
  if (!GameUtil::keyBackClickedEnable(this)) return false;
  enterOption(true);
  return true;
}

void Scene_Dungeon::applicationDidEnterBackground() {
  if (ChatLayer::pSingleton && ChatLayer::pSingleton->getParent()) {
    ChatLayer::pSingleton->removeFromParent();
  }
  // The game waits behind the option popup on return, except while an event is shown on this
  // scene, which would otherwise be covered by it.
  if (EventLayer::sharedDirector()->getParent() != this) enterOption(true);
}

void Scene_Dungeon::applicationWillEnterForeground() {
  CommonScene::applicationWillEnterForeground();
}

void Scene_Dungeon::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

// The button menu and the player have touch switches of their own, so they are set along with the
// scene's. The menu must exist by the first call; the player need not.
void Scene_Dungeon::setTouchEnabled(bool enabled) {
  CommonScene::setTouchEnabled(enabled);
  buttonMenu_->setEnabled(enabled);
  if (player_) player_->setTouchEnabled(enabled);
}

void Scene_Dungeon::callback_network(int requestId, int subId) {
  if (CommonLayer* window = getCurrentLayer()) {
    window->callback_network(requestId, subId);
    return;
  }
  CommonScene::callback_network(requestId, subId);
  const int state = NetworkManager::sharedDirector()->lastNetworkResult;
  GameData* data = GameData::sharedDirector();
  if (requestId == Request_FriendRequest) {
    if (player_) player_->setAddFriendButtonDisable();
    // The name in the message comes from the bag found last. Without one, or with a bag that
    // dungeonBags does not hold, no message is shown.
    const auto found = DungeonFinds::lastOf(data->foundList, DungeonFinds::Kind_Bag);
    if (!found) return;
    const auto bag = data->dungeonBags.find(found->second);
    if (bag == data->dungeonBags.end()) return;
    const char* text = state == kFriendAlreadyState
                           ? uiText(kTextFriendAlready)
                           : TextManager::sharedDirector()->getText(TextKind_UI, kTextFriendSent,
                                                                    bag->second.nickname.c_str());
    PopupManager::sharedDirector()->pushPopup(this, PopupType_Message, text);
  } else if (requestId == Request_UsrQuery && state == 0) {
    if (UserInfoLayer* profile = UserInfoLayer::create(1, 0)) profile->activity(0);
  }
}
