// The dungeon walk played through touches against the local game server: a corridor
// walked to a junction and on to a treasure, an encounter handed to the battle and
// the won fight back on the same tile, heal and revival points, auto-walk over every
// target to the boss and its clear accepted by the server, a restarted app going on
// with the walk it kept, the bag menu's requests, and the option popup's restart.
#include <gtest/gtest.h>

#include <algorithm>

#include "WalkSceneTest.h"
#include "battle/Scene_Game.h"
#include "core/GameData.h"
#include "core/UserDefaultKey.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/storage/UserDefault.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "modes/UserInfoLayer.h"
#include "network/NetworkManager.h"
#include "world/DungeonFinds.h"
#include "world/DungeonPartyCare.h"
#include "world/DungeonPlayer.h"
#include "world/DungeonSavedWalk.h"

namespace walktest {
namespace {

using engine::Vec2;

constexpr long kBattleSeed = 20261226;
const std::pair<int, int> kTreasureFound{DungeonFinds::Kind_Treasure, 1};
const std::pair<int, int> kEventFound{DungeonFinds::Kind_Event, 1};
const std::pair<int, int> kBagFound{DungeonFinds::Kind_Bag, 1};

bool hasObjectOn(const Scene_Dungeon& walk, const Vec2& tile, int type) {
  const auto& objects = walk.getObjectList();
  return std::any_of(objects.begin(), objects.end(), [&](const ObjectInfo& object) {
    return object.tile == tile && object.type == type;
  });
}

const ObjectInfo* objectOn(const Scene_Dungeon& walk, const Vec2& tile, int type) {
  for (const ObjectInfo& object : walk.getObjectList()) {
    if (object.tile == tile && object.type == type) return &object;
  }
  return nullptr;
}

std::vector<ObjectInfo> storedObjects() {
  std::vector<ObjectInfo> objects;
  EXPECT_TRUE(
      DungeonSavedWalk::readObjectList(engine::UserDefault::getInstance()->getStringForKey(
                                           GameData::getDataKey(UserDefaultKey_TiledMapObjectList)),
                                       objects));
  return objects;
}

class SceneDungeonWalkTest : public WalkSceneTest {
 protected:
  // From the start tile down the corridor to the junction at (2, 0).
  Scene_Dungeon* walkToFirstJunction() {
    Scene_Dungeon* walk = enterWalk(SceneId_WorldMap);
    EXPECT_NE(walk, nullptr);
    if (!walk) return nullptr;
    EXPECT_EQ(walk->getDungeonState(), Scene_Dungeon::State_Idle);
    tapButton(walk, Scene_Dungeon::Button_Go);
    EXPECT_TRUE(walkUntilWaiting(walk));
    EXPECT_EQ(walk->getDungeonState(), Scene_Dungeon::State_Junction);
    EXPECT_EQ(walk->getAvatarTile(), Vec2(2, 0));
    return walk;
  }
  // Chooses `direction` at a junction and walks until the walk waits again.
  void choose(Scene_Dungeon* walk, int direction) {
    tapDirection(walk, direction);
    EXPECT_NE(walk->getDungeonState(), Scene_Dungeon::State_Junction) << direction;
    EXPECT_TRUE(walkUntilWaiting(walk));
  }
  static void startBattlesOnAuto() {
    Scene_Game::registerScenes();
    Scene_Game::setNextBattleSeed(kBattleSeed);
    GameData::sharedDirector()->setBattleAutoOn(true);
  }
};

TEST_F(SceneDungeonWalkTest, ACorridorLeadsToAJunctionAndTheChosenWayToATreasure) {
  GameData* data = GameData::sharedDirector();
  engine::RefPtr<Scene_Dungeon> walk = walkToFirstJunction();
  ASSERT_TRUE(walk);
  // The arrows of the two open ways show; the way back stays hidden.
  engine::runFor(0.3, kFrame);
  EXPECT_EQ(walk->getArrow(1)->getOpacity(), 255);
  EXPECT_EQ(walk->getArrow(2)->getOpacity(), 255);
  EXPECT_EQ(walk->getArrow(0)->getOpacity(), 0);
  EXPECT_EQ(walk->getArrow(3)->getOpacity(), 0);
  // A touch on a closed way does nothing.
  tapDirection(walk.get(), 3);
  EXPECT_EQ(walk->getDungeonState(), Scene_Dungeon::State_Junction);

  tapDirection(walk.get(), 2);
  ASSERT_TRUE(runUntil([&] { return !data->foundList.empty(); }, 5.0));
  EXPECT_EQ(data->foundList, (DungeonFinds::FoundList{kTreasureFound}));
  EXPECT_FALSE(hasObjectOn(*walk, Vec2(3, 0), ObjectType_Box));
  EXPECT_EQ(storedObjects(), walk->getObjectList()) << "the opened box is kept as gone";
  // The overlay opens the box and the walk goes on: back out of the dead end.
  ASSERT_TRUE(
      runUntil([&] { return walk->getBoxDimLayer() && walk->getBoxDimLayer()->isVisible(); }, 3.0));
  EXPECT_TRUE(walkUntilWaiting(walk.get()));
  EXPECT_FALSE(walk->getBoxDimLayer()->isVisible());
  EXPECT_EQ(walk->getDungeonState(), Scene_Dungeon::State_Junction);
  EXPECT_EQ(walk->getAvatarTile(), Vec2(2, 0));
  // 500 gold counts in the gold counter and draws no picture.
  EXPECT_EQ(walk->getGoldLabel()->getString(), "500");
  EXPECT_EQ(walk->getGemLabel()->getString(), "0");
  EXPECT_EQ(walk->getFoundCountLabel()->getString(), "0");
}

TEST_F(SceneDungeonWalkTest, AnEncounterGoesToTheBattleAndTheWonFightBackToTheSameTile) {
  startBattlesOnAuto();
  setEncounterRate(100);
  GameData* data = GameData::sharedDirector();
  Scene_Dungeon* walk = enterWalk(SceneId_WorldMap);
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->getEncounterRate(), 100.0f);
  tapButton(walk, Scene_Dungeon::Button_Go);
  // The first road tile starts the fight with the first group.
  ASSERT_TRUE(
      runUntil([] { return dynamic_cast<Scene_Game*>(CommonLayer::getRunningScene()); }, 10.0));
  EXPECT_EQ(data->appearMonIndex, 0);
  EXPECT_EQ(data->appearMonKind, 1);
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(
                GameData::getDataKey(UserDefaultKey_TiledMapPositionX), -1),
            1);

  winTheFight();
  ASSERT_TRUE(runUntil([] { return runningWalk() != nullptr; }, 10.0));
  engine::RefPtr<Scene_Dungeon> back = runningWalk();
  engine::runFrames(30, kFrame);
  EXPECT_EQ(data->getDungeonEnterState(), TileMapEnterState_AfterWin);
  EXPECT_EQ(back->getAvatarTile(), Vec2(1, 0));
  EXPECT_EQ(back->getNextGroupIndex(), 1);
  EXPECT_FALSE(hasObjectOn(*back, Vec2(1, 0), ObjectType_Road)) << "the spot of the fight is gone";
  // The party keeps the HP the fight left, shown open for a moment.
  EXPECT_EQ(back->getPartyBox()->getTag(), Scene_Dungeon::kPanelOpen);
  EXPECT_FLOAT_EQ(back->getHpBar(0)->getPercentage(),
                  static_cast<float>(DungeonPartyCare::hpPercent(data->enterParty.members[0])));
  EXPECT_TRUE(
      runUntil([&] { return back->getPartyBox()->getTag() == Scene_Dungeon::kPanelClosed; }, 3.0));
  // The group's drop gold is counted.
  EXPECT_EQ(back->getGoldLabel()->getString(), "120");

  // The boss group is never met on the road and the groups have run out.
  tapButton(back.get(), Scene_Dungeon::Button_Go);
  EXPECT_TRUE(walkUntilWaiting(back.get()));
  EXPECT_EQ(back->getDungeonState(), Scene_Dungeon::State_Junction);
  EXPECT_EQ(back->getAvatarTile(), Vec2(2, 0));
  EXPECT_EQ(back->getNextGroupIndex(), 2);
}

TEST_F(SceneDungeonWalkTest, RevivalAndHealPointsRestoreThePartyToFullHpAndNoFurther) {
  GameData* data = GameData::sharedDirector();
  EnterDungeonPartyInfo& party = data->enterParty;
  const int ownFull = DungeonPartyCare::fullHp(party.members[0]);
  const int friendFull = DungeonPartyCare::fullHp(party.members[4]);
  ASSERT_GT(ownFull, 0);
  ASSERT_GT(friendFull, 0);
  engine::RefPtr<Scene_Dungeon> walk = walkToFirstJunction();
  ASSERT_TRUE(walk);
  // HP above the full HP is held at it.
  walk->setMonsterHp(ownFull + 500, 0);
  EXPECT_EQ(party.members[0].hp, ownFull);
  EXPECT_FLOAT_EQ(walk->getHpBar(0)->getPercentage(), 100.0f);
  // One fallen, one hurt, then down to the crossing at (2, 2) and right.
  walk->setMonsterHp(0, 0);
  walk->setMonsterHp(1, 4);
  choose(walk.get(), 1);
  EXPECT_EQ(walk->getAvatarTile(), Vec2(2, 2));
  tapDirection(walk.get(), 2);
  ASSERT_TRUE(runUntil([&] { return walk->getAvatarTile() == Vec2(4, 2); }, 5.0));
  ASSERT_TRUE(runUntil([&] { return objectOn(*walk, Vec2(4, 2), 5)->type2 == kPointUsed; }, 2.0));
  EXPECT_EQ(party.members[0].hp, ownFull) << "revival raises the fallen";
  EXPECT_EQ(party.members[4].hp, friendFull);
  EXPECT_FLOAT_EQ(walk->getHpBar(4)->getPercentage(), 100.0f);

  walk->setMonsterHp(0, 0);
  walk->setMonsterHp(1, 4);
  ASSERT_TRUE(runUntil([&] { return objectOn(*walk, Vec2(5, 2), 4)->type2 == kPointUsed; }, 5.0));
  EXPECT_EQ(party.members[0].hp, 0) << "a heal leaves the fallen";
  EXPECT_EQ(party.members[4].hp, friendFull);
  EXPECT_FLOAT_EQ(walk->getHpBar(0)->getPercentage(), 0.0f);
  // Both points are kept as used; stepping on them again does nothing.
  EXPECT_EQ(storedObjects(), walk->getObjectList());
  EXPECT_TRUE(walkUntilWaiting(walk.get()));
  EXPECT_EQ(walk->getAvatarTile(), Vec2(2, 2)) << "past the event box and back to the crossing";
  EXPECT_EQ(party.members[0].hp, 0);
  EXPECT_EQ(data->foundList, (DungeonFinds::FoundList{kEventFound}));
}

TEST_F(SceneDungeonWalkTest, AutoWalkTakesEveryTargetPassesTheBagAndTheBossClearIsAccepted) {
  startBattlesOnAuto();
  GameData* data = GameData::sharedDirector();
  engine::RefPtr<Scene_Dungeon> walk = enterWalk(SceneId_WorldMap);
  ASSERT_TRUE(walk);
  tapButton(walk.get(), Scene_Dungeon::Button_Auto);
  EXPECT_TRUE(data->dungeonAutoOn);
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(
                GameData::getDataKey(UserDefaultKey_DungeonAutoOn), 0),
            1);
  ASSERT_TRUE(
      runUntil([&] { return data->appearMonKind == DungeonMonsterData::kBossGrade; }, 120.0));
  EXPECT_EQ(data->appearMonIndex, 1);
  EXPECT_EQ(walk->getAvatarTile(), Vec2(2, 4));
  EXPECT_EQ(data->foundList, (DungeonFinds::FoundList{kTreasureFound, kEventFound}));
  EXPECT_TRUE(hasObjectOn(*walk, Vec2(0, 2), ObjectType_Box)) << "the bag is passed over";
  EXPECT_EQ(objectOn(*walk, Vec2(4, 2), ObjectType_Revival)->type2, kPointUsed);
  EXPECT_EQ(objectOn(*walk, Vec2(5, 2), ObjectType_Heal)->type2, kPointUsed);

  // The boss fight ends the visit with the clear the server checks and accepts.
  winTheFight();
  ASSERT_TRUE(pumpUntil([this] {
    return received("/dungeonClear").size() == 1 &&
           engine::HttpClient::getInstance()->pendingCount() == 0;
  }));
  const std::vector<Json::Value> clears = received("/dungeonClear");
  ASSERT_EQ(clears.size(), 1u);
  EXPECT_EQ(NetworkManager::sharedDirector()->lastNetworkResult, 0);
  Json::Value theTreasure(Json::arrayValue);
  theTreasure.append(1);
  EXPECT_EQ(clears[0]["treasure"], theTreasure);
}

TEST_F(SceneDungeonWalkTest, ARestartedAppGoesOnWithTheWalkItKept) {
  GameData* data = GameData::sharedDirector();
  std::vector<ObjectInfo> left;
  {
    engine::RefPtr<Scene_Dungeon> walk = walkToFirstJunction();
    ASSERT_TRUE(walk);
    tapDirection(walk.get(), 2);
    ASSERT_TRUE(runUntil([&] { return !data->foundList.empty(); }, 5.0));
    left = walk->getObjectList();
  }
  // The process ends on the treasure tile; the stored file is all that is left of it.
  engine::UserDefault::getInstance()->reload();
  data->setDungeonEnterState(TileMapEnterState_AfterWin);
  engine::RefPtr<Scene_Dungeon> again = enterWalk(SceneId_Battle);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->getObjectList(), left);
  EXPECT_EQ(again->getAvatarTile(), Vec2(3, 0));
  EXPECT_EQ(again->getDungeonState(), Scene_Dungeon::State_Idle);
  tapButton(again.get(), Scene_Dungeon::Button_Go);
  EXPECT_TRUE(walkUntilWaiting(again.get()));
  EXPECT_EQ(again->getAvatarTile(), Vec2(2, 0)) << "the way it came from is the way out";
}

TEST_F(SceneDungeonWalkTest, TheBagMenuAsksAboutItsOwnerAndClosesOnlyThroughItsButton) {
  GameData* data = GameData::sharedDirector();
  engine::UserDefault::getInstance()->setIntegerForKey(
      GameData::getDataKey(UserDefaultKey_TutorialBag), 1);
  engine::RefPtr<Scene_Dungeon> walk = walkToFirstJunction();
  ASSERT_TRUE(walk);
  choose(walk.get(), 1);
  choose(walk.get(), 0);
  ASSERT_EQ(walk->getDungeonState(), Scene_Dungeon::State_BagMenu);
  EXPECT_EQ(walk->getAvatarTile(), Vec2(0, 2));
  EXPECT_EQ(data->foundList, (DungeonFinds::FoundList{kBagFound}));
  engine::Menu* menu = walk->getPlayer()->getBagMenu();
  ASSERT_EQ(menu->getParent(), walk->getAreaMap());
  const auto tapBagButton = [menu](int tag) {
    engine::Node* button = menu->getChildByTag(tag);
    tapAt(menu->convertToWorldSpace(button->getPosition()));
  };
  PopupManager* popups = PopupManager::sharedDirector();

  // A full friend list: the button answers without a request.
  const int maxFriends = data->userInfo.max_f_cnt;
  data->userInfo.max_f_cnt = 0;
  tapBagButton(DungeonPlayer::BagButton_AddFriend);
  ASSERT_NE(popups->currentPopup(), nullptr);
  EXPECT_EQ(popups->currentPopup()->getKind(), PopupType_Message);
  popups->popPopup(false);
  engine::runFrames(1, kFrame);
  EXPECT_TRUE(received("/friendRequest").empty());

  // The owner already is on the friend list the server hands out: it says so (state 1)
  // and the button goes off.
  data->userInfo.max_f_cnt = maxFriends;
  tapBagButton(DungeonPlayer::BagButton_AddFriend);
  ASSERT_TRUE(pumpUntil([popups] { return popups->currentPopup() != nullptr; }));
  ASSERT_EQ(received("/friendRequest").size(), 1u);
  EXPECT_EQ(received("/friendRequest")[0]["f_account"], 20002);
  EXPECT_EQ(NetworkManager::sharedDirector()->lastNetworkResult, 1);
  EXPECT_EQ(popups->currentPopup()->getKind(), PopupType_Message);
  EXPECT_FALSE(dynamic_cast<engine::MenuItem*>(menu->getChildByTag(3))->isEnabled());
  popups->popPopup(false);
  engine::runFrames(1, kFrame);

  // The owner's profile.
  tapBagButton(DungeonPlayer::BagButton_Profile);
  UserInfoLayer* profile = nullptr;
  ASSERT_TRUE(pumpUntil([&profile] {
    for (engine::Node* child : CommonLayer::getRunningScene()->getChildren()) {
      if (auto* shown = dynamic_cast<UserInfoLayer*>(child)) profile = shown;
    }
    return profile != nullptr;
  }));
  profile->close();
  engine::runFor(1.0, kFrame);
  EXPECT_EQ(received("/usrQuery")[0]["target_account"], 20002);
  EXPECT_EQ(walk->getDungeonState(), Scene_Dungeon::State_BagMenu) << "the menu stays open";

  tapBagButton(DungeonPlayer::BagButton_Close);
  EXPECT_EQ(menu->getParent(), nullptr);
  EXPECT_TRUE(walkUntilWaiting(walk.get()));
  EXPECT_EQ(walk->getAvatarTile(), Vec2(2, 2)) << "out of the dead end";
}

TEST_F(SceneDungeonWalkTest, TheOptionPopupRestartsAFreshMapKeepingTheFindsAndLeaves) {
  GameData* data = GameData::sharedDirector();
  engine::RefPtr<Scene_Dungeon> walk = walkToFirstJunction();
  ASSERT_TRUE(walk);
  tapDirection(walk.get(), 2);
  ASSERT_TRUE(runUntil([&] { return !data->foundList.empty(); }, 5.0));
  ASSERT_TRUE(walkUntilWaiting(walk.get()));
  data->enterParty.setHp(0, 1);
  // The popups' frames and buttons at their sizes, so that their buttons lie apart.
  for (const char* frame : {"pop_up.png", "pop_up_s.png"}) picture(frame, 300, 200);
  picture("common_button.png", 90, 36);

  PopupManager* popups = PopupManager::sharedDirector();
  const auto tapPopupButton = [popups](int tag) {
    engine::Node* button = popups->currentPopup()->getMenu()->getChildByTag(tag);
    ASSERT_NE(button, nullptr) << tag;
    const engine::Size size = button->getContentSize();
    tapAt(button->convertToWorldSpace({size.width / 2, size.height / 2}));
    engine::runFor(0.5, kFrame);
  };
  // The back key opens the option popup once; the walk stands still under it.
  EXPECT_TRUE(engine::KeypadDispatcher::getInstance()->dispatchBackClicked());
  engine::runFor(0.5, kFrame);
  ASSERT_NE(popups->currentPopup(), nullptr);
  EXPECT_EQ(popups->currentPopup()->getKind(), PopupType_DungeonOption);
  tapButton(walk.get(), Scene_Dungeon::Button_Pause);
  EXPECT_EQ(popups->getPopupCount(), 1u);

  // Resuming closes it. This popup has no restart button of its own: the restart is
  // reported as a popup with one would report it.
  tapPopupButton(1);
  EXPECT_TRUE(popups->isPopupEmpty());
  tapButton(walk.get(), Scene_Dungeon::Button_Pause);
  walk->callback_PopupButton(PopupType_DungeonOption, 2);
  engine::runFor(0.5, kFrame);
  EXPECT_TRUE(popups->isPopupEmpty());
  EXPECT_EQ(walk->getAvatarTile(), Vec2(0, 0)) << "a fresh map";
  EXPECT_EQ(walk->getDungeonState(), Scene_Dungeon::State_Idle);
  EXPECT_EQ(data->enterParty.members[0].hp, DungeonPartyCare::fullHp(data->enterParty.members[0]));
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(
                GameData::getDataKey(UserDefaultKey_TiledMapPositionX), 0),
            -999);
  EXPECT_TRUE(hasObjectOn(*walk, Vec2(3, 0), ObjectType_Box)) << "the box is placed again";
  // The treasure found before is not opened twice.
  tapButton(walk.get(), Scene_Dungeon::Button_Go);
  ASSERT_TRUE(walkUntilWaiting(walk.get()));
  tapDirection(walk.get(), 2);
  ASSERT_TRUE(walkUntilWaiting(walk.get()));
  EXPECT_FALSE(hasObjectOn(*walk, Vec2(3, 0), ObjectType_Box));
  EXPECT_EQ(data->foundList, (DungeonFinds::FoundList{kTreasureFound}));
  EXPECT_FALSE(walk->getBoxDimLayer() && walk->getBoxDimLayer()->isVisible());

  // Leaving asks first; "no" stays, "yes" goes to the world map.
  tapButton(walk.get(), Scene_Dungeon::Button_Pause);
  tapPopupButton(3);
  ASSERT_NE(popups->currentPopup(), nullptr);
  EXPECT_EQ(popups->currentPopup()->getKind(), PopupType_YesNo28);
  tapPopupButton(1);
  EXPECT_TRUE(popups->isPopupEmpty());
  EXPECT_EQ(runningWalk(), walk.get());
  tapButton(walk.get(), Scene_Dungeon::Button_Pause);
  tapPopupButton(3);
  tapPopupButton(0);
  ASSERT_TRUE(runUntil([] { return runningWalk() == nullptr; }, 5.0));
  EXPECT_EQ(data->currentSceneId, SceneId_WorldMap);
}

}  // namespace
}  // namespace walktest
