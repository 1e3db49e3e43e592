/*
 * Builds the avatar's skeleton and its three-button bag menu, then switches animation, skin and
 * footstep sound from one call, startAnimation. That call reads the stored direction, so a new
 * direction shows only at the next startAnimation. The finds in GameData choose the event skin and
 * the owner that the bag buttons act on. The bag menu hangs on the map beside the avatar's layer,
 * not under the avatar, so it is added, closed and taken down separately.
 */
#include "world/DungeonPlayer.h"

#include <json/value.h>

#include <string>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/CommonLayer.h"
#include "framework/CommonScene.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "world/DungeonFinds.h"
#include "world/PictureButton.h"
#include "world/Scene_Dungeon.h"

namespace {

constexpr float kAvatarScale = 0.5f;
constexpr float kAnimationSpeed = 1.5f;
constexpr float kBagButtonScale = 0.5f;
constexpr int kTextFriendListFull = 225;
// The event reward types that change the avatar's skin; with another type applyEventSkin leaves
// the skin alone.
constexpr int kRewardMonster = 4;
constexpr int kRewardPart = 5;

// Directions 0 and 3 face up the screen.
bool facesBack(int direction) { return direction == 0 || direction == 3; }

// Each pose has a front and a back drawing. Treasure, event and bag share the last pair, so kind 5
// facing direction 3 plays "animation8".
const char* animationOf(int kind, bool back) {
  switch (kind) {
    case DungeonPlayer::Animation_Idle:
      return back ? "animation2" : "animation1";
    case DungeonPlayer::Animation_Walk:
      return back ? "animation4" : "animation3";
    case DungeonPlayer::Animation_Encounter:
      return back ? "animation6" : "animation5";
    default:
      return back ? "animation8" : "animation7";
  }
}

}  // namespace

DungeonPlayer* DungeonPlayer::create() { return engine::createAndInit<DungeonPlayer>(); }

bool DungeonPlayer::init() {
  if (!engine::Node::init()) return false;
  skeleton_ = engine::SkeletonAnimation::createWithFile("character_sprite.json",
                                                        "character_sprite.atlas", 1.0f);
  if (!skeleton_) return false;
  skeleton_->setTimeScale(kAnimationSpeed);
  addChild(skeleton_.get());
  setScale(kAvatarScale);

  // The menu gets no parent here. bagMenu_ keeps it alive until addBagMenu attaches it, and again
  // between a close and the next bag.
  bagMenu_ = engine::Menu::create();
  if (!bagMenu_) return false;
  const auto clicked = [this](engine::Ref* sender) { menuButtonClicked(sender); };
  const struct {
    int tag;
    const char* picture;
    engine::Vec2 position;
  } buttons[] = {{BagButton_Close, "dungeon_icon_close.png", {0, -25}},
                 {BagButton_Profile, "dungeon_icon_adventurer.png", {-40, 35}},
                 {BagButton_AddFriend, "dungeon_icon_add_friend.png", {40, 35}}};
  for (const auto& entry : buttons) {
    engine::MenuItemSprite* button =
        pictureButton(entry.picture, entry.tag == BagButton_AddFriend, clicked);
    // One missing button fails the whole init, so after a successful init addFriendButton_ is set
    // and setAddFriendButtonDisable can use it unchecked.
    if (!button) return false;
    button->setTag(entry.tag);
    button->setScale(kBagButtonScale);
    button->setPosition(entry.position);
    bagMenu_->addChild(button);
    if (entry.tag == BagButton_AddFriend) addFriendButton_ = button;
  }
  return true;
}

void DungeonPlayer::startAnimation(int kind) {
  const bool back = facesBack(direction_);
  // Two drawn views serve four directions by mirroring: 0 is the back view mirrored, 3 the back
  // view, 2 the front view mirrored and 1 the front view.
  skeleton_->setScaleX(direction_ == 0 || direction_ == 2 ? -1.0f : 1.0f);
  SoundManager* sound = SoundManager::getInstance();
  switch (kind) {
    case Animation_Walk:
      // The loop starts only on the change into walking, so repeated walk calls don't start it
      // again. kind_ still holds the previous kind here, which is why it is stored only after the
      // switch.
      if (kind_ != Animation_Walk) sound->playSound(SoundId_Footstep, true);
      break;
    case Animation_Treasure:
    case Animation_Bag:
      // An earlier event may have left a reward skin on the skeleton.
      skeleton_->setSkin("default");
      break;
    case Animation_Event:
      // applyEventSkin uses the last event find without testing it, so this test must come first.
      // Without a find the running animation, kind_ and the sound stay as they were.
      if (!DungeonFinds::lastOf(GameData::sharedDirector()->foundList, DungeonFinds::Kind_Event)) {
        return;
      }
      applyEventSkin();
      break;
    default:
      break;
  }
  // Kinds 0 to 2 repeat until the next call; the pick-up kinds 3 to 5 play once.
  const bool loops = kind <= Animation_Encounter;
  skeleton_->setAnimation(0, animationOf(kind, back), loops);
  kind_ = kind;
  if (kind != Animation_Walk) sound->stopSoundLoopEffect();
}

// Needs an event among the finds, which startAnimation checks. A monster reward of rarity 3 gives
// the skin "mon_rare_3"; an event, monster or part that its table lacks leaves the current skin.
void DungeonPlayer::applyEventSkin() {
  const GameData* data = GameData::sharedDirector();
  const auto found = DungeonFinds::lastOf(data->foundList, DungeonFinds::Kind_Event);
  const auto event = data->dungeonEvents.find(found->second);
  if (event == data->dungeonEvents.end()) return;
  const DataSheet* sheet = DataSheet::getInstance();
  const int item = event->second.reward_item;
  if (event->second.reward_type == kRewardMonster) {
    const auto monster = sheet->m_monDataMap.find(item);
    if (monster != sheet->m_monDataMap.end()) {
      skeleton_->setSkin("mon_rare_" + std::to_string(monster->second.rare));
    }
  } else if (event->second.reward_type == kRewardPart) {
    const auto part = sheet->m_partDataMap.find(item);
    if (part == sheet->m_partDataMap.end()) return;
    // Mirrored directions use the skin drawn for them when the skeleton has it.
    if ((direction_ == 0 || direction_ == 2) && skeleton_->setSkin(part->second.part + "_re")) {
      return;
    }
    skeleton_->setSkin(part->second.part);
  }
}

// Does nothing unless the avatar has a parent and a grandparent, or while the menu is already
// shown. The menu becomes a sibling of the avatar's layer, so it takes the layer's position, not
// the avatar's own.
void DungeonPlayer::addBagMenu() {
  engine::Node* layer = getParent();
  engine::Node* map = layer ? layer->getParent() : nullptr;
  if (!map || bagMenu_->getParent()) return;
  bagMenu_->setPosition(layer->getPosition());
  bagMenu_->setTag(kBagMenuTag);
  map->addChild(bagMenu_.get(), kBagMenuDepth);
}

void DungeonPlayer::menuButtonClicked(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  GameData* data = GameData::sharedDirector();
  const auto found = DungeonFinds::lastOf(data->foundList, DungeonFinds::Kind_Bag);
  // Stays null when no bag was found or its record is gone; the profile button then only plays its
  // sound, while closing still works.
  const DungeonBagData* bag = nullptr;
  if (found) {
    const auto record = data->dungeonBags.find(found->second);
    if (record != data->dungeonBags.end()) bag = &record->second;
  }
  switch (button->getTag()) {
    case BagButton_Close:
      // This runs from one of the menu's own buttons; bagMenu_ still holds the menu, so removing
      // it does not destroy it.
      bagMenu_->removeFromParent();
      if (auto* walk = dynamic_cast<Scene_Dungeon*>(CommonLayer::getRunningScene())) {
        walk->callback_bagMenuClose();
      }
      break;
    case BagButton_Profile:
      if (bag) {
        Json::Value body(Json::objectValue);
        body["target_account"] = bag->f_account;
        NetworkManager::sharedDirector()->Send_Data(Request_UsrQuery, 0, body);
      }
      break;
    case BagButton_AddFriend:
      // The limit is tested before the bag, so a full list shows the message even without a bag
      // record. 30 friends with a maximum of 30 count as full.
      if (static_cast<int>(data->friendList.size()) >= data->userInfo.getMax_f_cnt()) {
        if (CommonScene* scene = CommonLayer::getRunningScene()) {
          PopupManager::sharedDirector()->pushPopup(
              scene, PopupType_Message,
              TextManager::sharedDirector()->getText(TextKind_UI, kTextFriendListFull));
        }
      } else if (bag) {
        Json::Value body(Json::objectValue);
        body["f_account"] = bag->f_account;
        NetworkManager::sharedDirector()->Send_Data(Request_FriendRequest, 0, body);
      }
      break;
    default:
      break;
  }
}

void DungeonPlayer::setAddFriendButtonDisable() { addFriendButton_->setEnabled(false); }

void DungeonPlayer::setTouchEnabled(bool enabled) { bagMenu_->setEnabled(enabled); }

void DungeonPlayer::onExit() {
  // The footstep loop is played by SoundManager, not by this node, and the menu is a child of the
  // map; neither would end with the avatar by itself.
  SoundManager::getInstance()->stopSoundLoopEffect();
  if (bagMenu_) bagMenu_->removeFromParent();
  engine::Node::onExit();
}
