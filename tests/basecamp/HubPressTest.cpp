// What the hub's buttons do when a player presses them: requests that the local game
// server records, windows that open as the current layer, refusals, the bottom row's
// slide and the back key.
#include <gtest/gtest.h>

#include <map>

#include "HubTest.h"
#include "basecamp/BasecampHomeCollection.h"
#include "basecamp/Basecamp_Home.h"
#include "basecamp/Basecamp_Lab.h"
#include "basecamp/Basecamp_Shop.h"
#include "basecamp/MonsterBook.h"
#include "core/GameData.h"
#include "core/UserRune.h"
#include "core/TextManager.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/platform/StandInActivity.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonPopup.h"
#include "framework/DataLoadingIndicate.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "framework/SceneRegistry.h"
#include "modes/Basecamp_Arena.h"
#include "modes/Basecamp_guild.h"
#include "modes/ChatLayer.h"
#include "modes/OptionLayer.h"
#include "world/AchievementLayer.h"

namespace hubtest {
namespace {

using Hub = Scene_Basecamp;

class HubPressTest : public HubTest {
 protected:
  // Asks the running scene and not hub_, and gives null when no scene runs or no window is open.
  static CommonLayer* currentLayer() {
    CommonScene* scene = CommonLayer::getRunningScene();
    return scene ? scene->getCurrentLayer() : nullptr;
  }
  static PopupManager* popups() { return PopupManager::sharedDirector(); }
  // The text of the top popup's message.
  static bool popupShows(const std::string& text) {
    // With no popup up the answer is false, so a check fails instead of following a null pointer.
    CommonPopup* popup = popups()->currentPopup();
    return popup && showsText(popup, text);
  }
  // Searches the node and everything below it, depth first. A label must match the whole text;
  // part of it does not count.
  static bool showsText(const engine::Node* node, const std::string& text) {
    auto* label = dynamic_cast<const engine::Label*>(node);
    if (label && label->getString() == text) return true;
    for (const engine::Node* child : node->getChildren()) {
      if (showsText(child, text)) return true;
    }
    return false;
  }
};

TEST_F(HubPressTest, SceneOneIsTheHub) {
  Scene_Basecamp::registerScene();
  // The scene must be registered before it can be built by its id. The id is passed as a variable
  // and compared again at the end, to show that build left it on the hub.
  int id = SceneId_Hub;
  engine::RefPtr<CommonScene> scene = SceneRegistry::build(id);
  EXPECT_NE(dynamic_cast<Scene_Basecamp*>(scene.get()), nullptr);
  EXPECT_EQ(id, SceneId_Hub);
}

// Each request button sends its request with an empty body; its reply gives the hub
// its touch back. Buildings send once their bounce has played.
TEST_F(HubPressTest, EveryRequestButtonSendsItsRequestAndTheReplyGivesTouchBack) {
  enterHub();
  const struct {
    int tag;
    bool isBuilding;
    const char* path;
    bool opensBoard;  // the reply opens a board, whose closing gives touch back
  } cases[] = {
      {Hub::Button_CapsuleHouse, true, "/coinShopList", true},
      {Hub::Button_Arena, true, "/arenaRank", true},
      {Hub::Button_RaidPortal, true, "/raidList", true},
      {Hub::Button_Quest, false, "/questList", true},
      {Hub::Button_Friend, false, "/friendList", true},
      {Hub::Button_Mailbox, false, "/msgBoxList", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Forgets the requests of the case before, so the list below can hold exactly one path.
    server_.clearReceived();
    tap(c.isBuilding ? building(c.tag) : icon(c.tag));
    // Touch goes off with the tap itself, before a building's bounce has ended, so a second tap
    // cannot send the request twice.
    EXPECT_FALSE(hub_->isTouchEnabled());
    if (c.isBuilding) {
      runFor(0.3);
      EXPECT_EQ(countOf(c.path), 0) << "sent before the bounce ended";
    }
    if (c.opensBoard) {
      // The board opens on the reply, so this wait spans the request too. The assertion protects
      // the close() that follows, and closing leaves no window over the next case's button.
      ASSERT_TRUE(pumpUntil([&] { return hub_->getCurrentLayer() != nullptr; }));
      hub_->getCurrentLayer()->close();
      runFor(0.3);
    }
    ASSERT_TRUE(waitForReply(c.path));
    EXPECT_EQ(requestPaths(), std::vector<std::string>{c.path});
    const Json::Value body = server_.received().back().data;
    // Looks for three given keys and not for an empty object, so other fields in the body would
    // not fail the case.
    for (const char* own : {"quest_id", "dungeon_no", "mon_leader"})
      EXPECT_FALSE(body.isMember(own));
    // An icon's tag finds no building and compares 1 with 1. A building must be back at its full
    // scale after the bounce.
    EXPECT_EQ(building(c.tag) ? building(c.tag)->getScale() : 1.0f, 1.0f);
  }
}

TEST_F(HubPressTest, ButtonsWithWindowsOpenThemAsTheCurrentLayer) {
  enterHub();
  // The stated bool return type turns the pointer from each cast into whether the window has the
  // expected type. Windows with a pSingleton are compared with that one instance instead.
  auto opened = [](int tag) -> bool {
    CommonLayer* layer = currentLayer();
    switch (tag) {
      case Hub::Button_MonsterHouse:
        return dynamic_cast<Basecamp_Home*>(layer);
      case Hub::Button_Laboratory:
        return dynamic_cast<Basecamp_Lab*>(layer);
      case Hub::Button_Guild: {
        // The same window also has a form for the return from a match, which the button must not
        // open.
        auto* guild = dynamic_cast<Basecamp_guild*>(layer);
        return guild && !guild->isAfterMatch();
      }
      case Hub::Button_Chat:
        return layer == ChatLayer::pSingleton;
      case Hub::Button_Shop:
        // Tag and z-order are pinned along with the type: the shop stands at 0, the achievement
        // list and the settings at 11.
        return dynamic_cast<Basecamp_Shop*>(layer) && layer->getTag() == 100 &&
               layer->getLocalZOrder() == 0;
      case Hub::Button_Achievement:
        return dynamic_cast<AchievementLayer*>(layer) && layer->getLocalZOrder() == 11;
      case Hub::Button_MonsterBook:
        return layer == MonsterBook::pSingleton;
      case Hub::Button_Collection:
        // Being the current layer does not prove that the collection is shown, so its visibility
        // is checked as well.
        return layer == BasecampHomeCollection::pSingleton && layer->isVisible();
      case Hub::Button_Settings:
        return dynamic_cast<OptionLayer*>(layer) && layer->getLocalZOrder() == 11;
      default:
        return false;
    }
  };
  for (int tag : {Hub::Button_MonsterHouse, Hub::Button_Laboratory, Hub::Button_Guild,
                  Hub::Button_Chat, Hub::Button_Shop, Hub::Button_Achievement,
                  Hub::Button_MonsterBook, Hub::Button_Collection, Hub::Button_Settings}) {
    SCOPED_TRACE(tag);
    // Relies on the order of the button tags: buildings up to Button_WorldMap, then the icons, and
    // from Button_Notice on the bottom row, which has to slide out before its buttons can be
    // tapped.
    if (tag >= Hub::Button_Notice) {
      tap(menuButton());
      runFor(0.6);
      tap(bottomButton(tag));
    } else {
      tap(tag <= Hub::Button_WorldMap ? building(tag) : icon(tag));
      // Gives a building's bounce time to end; the bottom row's buttons open their windows with no
      // frames in between.
      runFor(0.5);
    }
    ASSERT_TRUE(opened(tag));
    EXPECT_FALSE(hub_->isTouchEnabled());
    // Removed directly and not through close(), so leaving the scene must by itself clear the
    // current layer and give the hub its touch back.
    currentLayer()->removeFromParent();
    runFor(0.1);
    EXPECT_EQ(currentLayer(), nullptr);
    EXPECT_TRUE(hub_->isTouchEnabled());
    // Puts the row away for the next pass, where a tap on the menu button would otherwise close
    // it.
    hub_->bottomSubMenuEnable(false, false);
  }
  // None of the nine windows sends a request when it opens.
  EXPECT_TRUE(server_.received().empty());
}

TEST_F(HubPressTest, ThePlatformLoginAnswerReachesOnlyTheSettingsOrTheAchievementList) {
  enterHub();
  DataLoadingIndicate* loading = DataLoadingIndicate::getInstance();
  // With no window open the answer must start nothing, so the loading count stays at 0.
  hub_->callback_account();
  EXPECT_EQ(loading->getCount(), 0) << "no window asked for it";
  for (int tag : {Hub::Button_Settings, Hub::Button_Achievement}) {
    SCOPED_TRACE(tag);
    tap(menuButton());
    runFor(0.6);
    tap(bottomButton(tag));
    runFor(0.5);
    CommonLayer* window = currentLayer();
    ASSERT_NE(window, nullptr);
    // Touch has to be on beforehand, or the check after the callback would prove nothing.
    ASSERT_TRUE(window->isTouchEnabled());
    hub_->callback_account();
    EXPECT_FALSE(window->isTouchEnabled()) << "the window checks the account";
    EXPECT_EQ(loading->getCount(), 1);
    // The window's check must end within this time and take its loading indicator down again.
    runFor(7.5);
    EXPECT_EQ(loading->getCount(), 0);
    PopupManager::sharedDirector()->clearAllPopup();
    window->removeFromParent();
    runFor(0.1);
    hub_->bottomSubMenuEnable(false, false);
  }
}

TEST_F(HubPressTest, TheMenuButtonSlidesTheBottomRowOutAndBackWhileItCoversTwoBuildings) {
  enterHub();
  auto* panel = bottomPanel();
  ASSERT_NE(panel, nullptr);
  // Closed, the row lies one full width to the left: a panel 600 wide would rest at -600 and slide
  // to 0.
  const float closedX = -panel->getContentSize().width;
  EXPECT_FLOAT_EQ(panel->getPositionX(), closedX);
  auto enabled = [this](int tag) {
    return static_cast<engine::MenuItem*>(building(tag))->isEnabled();
  };

  // Closed, the row's buttons lie outside the clip: a tap where one would be does nothing.
  tap(bottomButton(Hub::Button_Settings));
  EXPECT_EQ(currentLayer(), nullptr);

  tap(menuButton());
  // The open flag changes with the press, ahead of the slide, and the hub keeps its touch
  // meanwhile.
  EXPECT_TRUE(hub_->isBottomSubMenuOpen());
  EXPECT_TRUE(hub_->isTouchEnabled());
  runFor(0.2);
  const float halfway = panel->getPositionX();
  EXPECT_GT(halfway, closedX);
  // Pressed again while it slides: nothing but the touch.
  tap(menuButton());
  EXPECT_TRUE(hub_->isBottomSubMenuOpen());
  // 0.2 and 0.4 seconds make 0.6 since the first press, enough for the whole slide, so the second
  // press neither turned it round nor started it again.
  runFor(0.4);
  EXPECT_FLOAT_EQ(panel->getPositionX(), 0.0f);
  // The open row covers these two buildings, which are disabled so they cannot take its taps. The
  // guild, which it does not cover, stays enabled.
  EXPECT_FALSE(enabled(Hub::Button_Arena));
  EXPECT_FALSE(enabled(Hub::Button_CapsuleHouse));
  EXPECT_TRUE(enabled(Hub::Button_Guild));

  tap(menuButton());
  EXPECT_FALSE(hub_->isBottomSubMenuOpen());
  runFor(0.6);
  EXPECT_FLOAT_EQ(panel->getPositionX(), closedX);
  EXPECT_TRUE(enabled(Hub::Button_Arena));
  EXPECT_TRUE(enabled(Hub::Button_CapsuleHouse));
}

TEST_F(HubPressTest, TheNoticeOpensTheServersPageInThePlayersLanguageOnlyWhenItIsAWebAddress) {
  // The last address begins like a web address but has a line break inside, so looking at its
  // start alone would let it through.
  const struct {
    const char* address;
    bool opened;
  } cases[] = {
      {"https://notice.example.test/main", true},
      {"http://notice.example.test/main", true},
      {"javascript:alert(1)", false},
      {"file:///sdcard/notice", false},
      {"https://notice.example.test/ma\nin", false},
  };
  enterHub();
  auto* activity = engine::StandInActivity::getInstance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    // Changed while the hub is already up, so the address must be read at the press.
    GameData::sharedDirector()->versionInfo.notice_main_url = c.address;
    activity->clearCalls();
    tap(menuButton());
    runFor(0.6);
    tap(bottomButton(Hub::Button_Notice));
    const auto views = activity->callsOf("openWebView");
    // An assertion, because views[0] below needs the one call to exist.
    ASSERT_EQ(views.size(), c.opened ? 1u : 0u);
    if (c.opened) {
      // The language is added to the end of the address as it stands: main becomes main_ko.
      EXPECT_EQ(views[0].args[0], std::string(c.address) + "_ko");
    }
    EXPECT_TRUE(activity->callsOf("openUrl").empty());
    // The row closes at once and the hub takes touches again.
    EXPECT_FALSE(hub_->isBottomSubMenuOpen());
    // No frames have run since the tap, so the row jumps back without sliding, for a refused
    // address as well.
    EXPECT_FLOAT_EQ(bottomPanel()->getPositionX(), -bottomPanel()->getContentSize().width);
    EXPECT_TRUE(hub_->isTouchEnabled());
  }
}

TEST_F(HubPressTest, LockedTowerAndPortalRefuseAtOnceWithoutTheBounce) {
  Json::Value login = loginReply();
  login["USR"]["lv"] = 7;  // below the raid (8) and tower (10) unlock levels
  enterHub(login);
  const struct {
    int tag;
    const char* message;
  } cases[] = {{Hub::Button_RaidPortal, "T137 8"}, {Hub::Button_Tower, "T136 10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The cast is unchecked and relies on the buildings being MenuItemSprite items. The tint is on
    // the item's normal image, not on the item.
    auto* item = static_cast<engine::MenuItemSprite*>(building(c.tag));
    EXPECT_EQ(item->getNormalImage()->getColor(), engine::Color3B(100, 100, 100));
    tap(item);
    // No frames run between the tap and this check, so the refusal cannot have waited for a
    // bounce.
    ASSERT_EQ(popups()->getPopupCount(), 1u);
    EXPECT_EQ(popups()->currentPopup()->getKind(), PopupType_Message);
    EXPECT_TRUE(popupShows(c.message));
    EXPECT_EQ(item->getNumberOfRunningActions(), 0);
    // The popup must be gone before the next building is tapped, or the count of 1 would be wrong
    // there.
    answerPopup(kPopupTagOk);
    EXPECT_TRUE(popups()->isPopupEmpty());
  }
  EXPECT_TRUE(server_.received().empty());
  // Locks stand on the island above both name tags.
  int locks = 0;
  for (engine::Node* child : hub_->getIsland()->getChildren()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    // Adds 1 for a sprite with the lock's texture and 0 for any other child, including one that is
    // no sprite.
    locks += sprite && sprite->getTextureName() == "lock.png";
  }
  EXPECT_EQ(locks, 2);
}

TEST_F(HubPressTest, ATowerTheServerKeepsClosedIsTintedWithoutALockAndSaysSo) {
  Json::Value login = loginReply();
  // The level stays as loginReply has it, so the server's flag alone closes the tower.
  login["DATA_INFO"]["tower_open_flag"] = 0;
  enterHub(login);
  auto* tower = static_cast<engine::MenuItemSprite*>(building(Hub::Button_Tower));
  EXPECT_EQ(tower->getNormalImage()->getColor(), engine::Color3B(100, 100, 100));
  for (engine::Node* child : hub_->getIsland()->getChildren()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    // No lock may stand anywhere on the island, which also shows that the usual login's level
    // opens both the raid and the tower.
    EXPECT_FALSE(sprite && sprite->getTextureName() == "lock.png");
  }
  tap(tower);
  ASSERT_EQ(popups()->getPopupCount(), 1u);
  EXPECT_EQ(popups()->currentPopup()->getKind(), PopupType_Message);
  // The message differs from the one for a level too low, although the tint is the same.
  EXPECT_TRUE(popupShows("T44"));
  answerPopup(kPopupTagOk);
}

TEST_F(HubPressTest, AnOpenTowerOffersItsTwoModes) {
  enterHub();
  auto* tower = static_cast<engine::MenuItemSprite*>(building(Hub::Button_Tower));
  EXPECT_EQ(tower->getNormalImage()->getColor(), engine::Color3B(255, 255, 255));
  tap(tower);
  EXPECT_TRUE(popups()->isPopupEmpty()) << "the bounce comes first";
  runFor(0.5);
  ASSERT_EQ(popups()->getPopupCount(), 1u);
  EXPECT_EQ(popups()->currentPopup()->getKind(), PopupType_TowerSelect);
  // Either mode closes the choice; what it opens comes with the tower.
  answerPopup(9);
  EXPECT_TRUE(popups()->isPopupEmpty());
}

TEST_F(HubPressTest, TheWorldMapOpensUnlessABoxIsFull) {
  Json::Value login = loginReply();
  const int held = static_cast<int>(login["USR_MON"].size());
  // As many places as monsters held makes the box exactly full, which already counts as full.
  login["USR"]["inven_cnt"] = held;
  enterHub(login);
  GameData* data = GameData::sharedDirector();
  // Any value but 0 would do; the last check shows that opening the map resets it.
  data->questMoveTarget = 9;

  tap(building(Hub::Button_WorldMap));
  runFor(0.5);
  ASSERT_EQ(popups()->getPopupCount(), 1u);
  EXPECT_TRUE(popupShows("T56"));
  answerPopup(kPopupTagOk);
  EXPECT_EQ(data->currentSceneId, SceneId_Hub);

  // One free place lets the monster check pass, so the runes alone decide the next tap.
  data->userInfo.inven_cnt = held + 1;
  const int runeRoom = data->getRuneInvenMaxCnt();
  const std::map<int, UserRune> runes = data->userRunes;
  // Goes by the size of the map and not by a number of rounds, because a seq already in use adds
  // no entry. With room for 50 it would stop at 51 runes.
  for (int seq = 1000; static_cast<int>(data->userRunes.size()) < runeRoom + 1; ++seq) {
    data->userRunes[seq].seq = seq;
  }
  tap(building(Hub::Button_WorldMap));
  runFor(0.5);
  ASSERT_EQ(popups()->getPopupCount(), 1u);
  EXPECT_TRUE(popupShows("T173 " + std::to_string(runeRoom)));
  answerPopup(kPopupTagOk);
  // Puts the earlier runes back, so neither box stands in the way of the third tap.
  data->userRunes = runes;

  tap(building(Hub::Button_WorldMap));
  runFor(0.5);
  EXPECT_TRUE(popups()->isPopupEmpty());
  EXPECT_EQ(data->currentSceneId, SceneId_WorldMap);
  EXPECT_EQ(data->previousSceneId, SceneId_Hub);
  EXPECT_EQ(data->questMoveTarget, 0);
}

TEST_F(HubPressTest, TheBackKeyAsksBeforeLeavingOnlyWhileNoWindowIsOpen) {
  enterHub();
  auto pressBack = [] { engine::KeypadDispatcher::getInstance()->dispatchBackClicked(); };
  pressBack();
  ASSERT_EQ(popups()->getPopupCount(), 1u);
  EXPECT_EQ(popups()->currentPopup()->getKind(), PopupType_YesNo43);
  EXPECT_TRUE(popupShows("T263"));
  answerPopup(kPopupTagNo);
  runFor(0.5);
  // A question still open would take the next press of the back key, so the test stops here if it
  // is.
  ASSERT_TRUE(popups()->isPopupEmpty());

  tap(icon(Hub::Button_Shop));
  ASSERT_NE(dynamic_cast<Basecamp_Shop*>(currentLayer()), nullptr);
  pressBack();
  runFor(0.5);
  // With the shop open the same key asks nothing and closes the window, and the hub stays.
  EXPECT_TRUE(popups()->isPopupEmpty());
  EXPECT_EQ(currentLayer(), nullptr) << "the back key closed the shop instead";
}

}  // namespace
}  // namespace hubtest
