// The hub's start-up chain after login, the windows its replies open, and the mode
// screen it returns to after a battle, against the local game server.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "HubTest.h"
#include "basecamp/Basecamp_Gotcha.h"
#include "basecamp/Basecamp_suggest_inapp.h"
#include "core/BattleType.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/UserDefaultKey.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/UserDefault.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "modes/Basecamp_Arena.h"
#include "modes/Basecamp_guild.h"
#include "modes/FriendPopup.h"
#include "world/AttendRewardPopup.h"
#include "world/EventLayer.h"
#include "world/QuestLayer.h"

namespace hubtest {
namespace {

using Hub = Scene_Basecamp;

// Reads through the same GameData::getDataKey mapping that the tests write with, so both reach the
// same entry. The default of -1 keeps an entry never written apart from a stored 0 or 1.
int storedInteger(int key) {
  return engine::UserDefault::getInstance()->getIntegerForKey(GameData::getDataKey(key), -1);
}

class HubChainTest : public HubTest {
 protected:
  // The base teardown comes last because the steps before it still use hub_ and run frames. The
  // null check on hub_ covers a test that stopped before it entered the hub.
  void TearDown() override {
    if (hub_ && hub_->getCurrentLayer()) hub_->getCurrentLayer()->close();
    runFor(0.5);
    PopupManager::sharedDirector()->clearAllPopup();
    HubTest::TearDown();
  }
  // Frames until the server is idle and nothing more is under way.
  bool settle() {
    // An idle server is not enough: a reply handled in the last frame may send a follow-up
    // request. Half a second of frames gives it time to go out, and the second wait covers it. If
    // the first wait fails, the second is skipped and the result is false.
    const bool idle =
        pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; });
    runFor(0.5);
    return idle && pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; });
  }
  template <class Window>
  Window* waitForWindow() {
    // The cast is repeated on each try and gives null for no window as well as for one of another
    // type, so a window still closing is passed over. If the wait runs out, the caller gets
    // nullptr.
    Window* window = nullptr;
    pumpUntil([this, &window] {
      window = dynamic_cast<Window*>(hub_->getCurrentLayer());
      return window != nullptr;
    });
    return window;
  }
  // A login whose player can (or cannot) be offered a package.
  Json::Value loginWithOffer(bool offered, int friendRequests) const {
    // With offered true the four packages keep the values from loginReply. With false all four
    // become 5, the value with which the cases below expect no offer.
    Json::Value login = loginReply();
    for (const char* package : {"pkg_starter", "pkg_day", "pkg_week", "pkg_month"}) {
      login["USR"][package] = offered ? login["USR"][package].asInt() : 5;
    }
    login["USR"]["new_f_cnt"] = friendRequests;
    return login;
  }
  // The reply holds a RESULT with state 1 and no data, so a window that opens on it does so
  // without a list from the server.
  static Json::Value refused() {
    Json::Value reply;
    reply["RESULT"]["state"] = 1;
    reply["RESULT"]["err_msg"] = "refused";
    return reply;
  }
};

TEST_F(HubChainTest, AfterLoginEachWindowOpensWhenTheOneBeforeItCloses) {
  auto* stored = engine::UserDefault::getInstance();
  // Both entries start with the opposite of what a new day should store (1 where 0 is expected, 0
  // where 1 is expected), so the checks below cannot pass on old values.
  stored->setIntegerForKey(GameData::getDataKey(UserDefaultKey_DailyBookMonsterWatch), 1);
  stored->setIntegerForKey(GameData::getDataKey(UserDefaultKey_NoticeNew), 0);
  // An offer is possible and one friend request waits, so no link of the chain is skipped.
  server_.setReply("/login", loginWithOffer(true, 1));
  enterHubFrom(SceneId_Title, dailyRoutineReply(true));

  AttendRewardPopup* attendance = waitForWindow<AttendRewardPopup>();
  ASSERT_NE(attendance, nullptr);
  EXPECT_EQ(hub_->getChainState(), Hub::Chain_Attendance);
  // A new day: a monster of the day from the table, not yet watched, and news waiting.
  EXPECT_EQ(DataSheet::getInstance()->m_monDataMap.count(
                storedInteger(UserDefaultKey_DailyBookMonsterID)),
            1u);
  EXPECT_EQ(storedInteger(UserDefaultKey_DailyBookMonsterWatch), 0);
  EXPECT_EQ(storedInteger(UserDefaultKey_NoticeNew), 1);

  // Closing the window is what moves the chain on; the test sends nothing itself.
  attendance->close();
  Basecamp_suggest_inapp* offer = waitForWindow<Basecamp_suggest_inapp>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(hub_->getChainState(), Hub::Chain_PackageOffer);

  offer->close();  // no package chosen
  FriendPopup* requests = waitForWindow<FriendPopup>();
  ASSERT_NE(requests, nullptr);
  EXPECT_EQ(requests->getTab(), FriendPopup::Tab_Requests);
  EXPECT_EQ(hub_->getChainState(), Hub::Chain_FriendRequests);

  requests->close();
  // Waits for the reply, not for a window, because this last link opens none.
  ASSERT_TRUE(waitForReply("/questList"));
  // The daily quests end the chain without opening the quest list.
  EXPECT_EQ(hub_->getChainState(), Hub::Chain_Idle);
  EXPECT_EQ(hub_->getCurrentLayer(), nullptr);
  // Three requests for four links: the attendance and offer windows open without one of their own.
  EXPECT_EQ(requestPaths(),
            (std::vector<std::string>{"/dailyRoutine", "/friendRequestRecv", "/questList"}));
}

// One start of the hub and the first link expected from it. The name ends up in the test's name,
// so it must be unique and made of letters, digits or underscores.
struct FirstLink {
  const char* name;
  int previousScene;
  bool attendance;
  bool offered;
  int friendRequests;
  // Also selects which window type the test looks for.
  int state;
  // The full list in order, so an extra request fails the case too.
  std::vector<std::string> paths;
};

class HubChainStartTest : public HubChainTest, public ::testing::WithParamInterface<FirstLink> {};

TEST_P(HubChainStartTest, TheDailyRoutineStartsTheFirstLinkThatApplies) {
  const FirstLink& link = GetParam();
  server_.setReply("/login", loginWithOffer(link.offered, link.friendRequests));
  enterHubFrom(link.previousScene, dailyRoutineReply(link.attendance));
  // Before the routine is sent the server is idle as well, and settle() could return too early.
  // Waiting for the request first rules that out.
  ASSERT_TRUE(pumpUntil([this] { return countOf("/dailyRoutine") > 0; }));
  ASSERT_TRUE(settle());
  EXPECT_EQ(hub_->getChainState(), link.state);
  EXPECT_EQ(requestPaths(), link.paths);
  // No window is closed here, so the chain stays at its first link and that link's window is still
  // the current one.
  CommonLayer* window = hub_->getCurrentLayer();
  switch (link.state) {
    case Hub::Chain_Attendance:
      EXPECT_NE(dynamic_cast<AttendRewardPopup*>(window), nullptr);
      break;
    case Hub::Chain_PackageOffer:
      EXPECT_NE(dynamic_cast<Basecamp_suggest_inapp*>(window), nullptr);
      break;
    case Hub::Chain_FriendRequests:
      EXPECT_NE(dynamic_cast<FriendPopup*>(window), nullptr);
      break;
    default:
      EXPECT_EQ(window, nullptr);
      break;
  }
}

// Defined ahead of the instantiation because its cases copy these lists. Of the links tested here,
// the friend requests add a second request to the routine.
const std::vector<std::string> kRoutine{"/dailyRoutine"};
const std::vector<std::string> kRoutineAndRequests{"/dailyRoutine", "/friendRequestRecv"};

// From the title the cases take away one link at a time: attendance, then the offer, then the
// friend requests, then idle. From the world map attendance still opens, but an offer and a
// waiting request together lead to idle.
INSTANTIATE_TEST_SUITE_P(
    Links, HubChainStartTest,
    ::testing::Values(
        FirstLink{"AttendanceFirst", SceneId_Title, true, true, 1, Hub::Chain_Attendance, kRoutine},
        FirstLink{"AttendanceAfterTheMap", SceneId_WorldMap, true, false, 0, Hub::Chain_Attendance,
                  kRoutine},
        FirstLink{"OfferWithoutAttendance", SceneId_Title, false, true, 1, Hub::Chain_PackageOffer,
                  kRoutine},
        FirstLink{"FriendRequestsWithoutOffer", SceneId_Title, false, false, 1,
                  Hub::Chain_FriendRequests, kRoutineAndRequests},
        FirstLink{"NothingFromTheTitle", SceneId_Title, false, false, 0, Hub::Chain_Idle, kRoutine},
        FirstLink{"NothingAfterTheMap", SceneId_WorldMap, false, true, 1, Hub::Chain_Idle,
                  kRoutine}),
    [](const ::testing::TestParamInfo<FirstLink>& info) { return std::string(info.param.name); });

TEST_F(HubChainTest, ARefusedQuestListOpensNothingWhileTheCapsuleHouseOpensAnyway) {
  enterHub();
  server_.setReply("/questList", refused());
  tap(icon(Hub::Button_Quest));
  // That nothing opens can be judged only after the refusal has been handled.
  ASSERT_TRUE(settle());
  EXPECT_EQ(dynamic_cast<QuestLayer*>(hub_->getCurrentLayer()), nullptr);
  EXPECT_EQ(hub_->getCurrentLayer(), nullptr);
  // A popup left from the refusal could take the next tap.
  PopupManager::sharedDirector()->clearAllPopup();

  server_.setReply("/coinShopList", refused());
  tap(building(Hub::Button_CapsuleHouse));
  EXPECT_NE(waitForWindow<Basecamp_Gotcha>(), nullptr);
}

TEST_F(HubChainTest, TheQuestButtonsReplyOpensTheQuestList) {
  enterHub();
  tap(icon(Hub::Button_Quest));
  EXPECT_NE(waitForWindow<QuestLayer>(), nullptr);
  // The chain sends /questList too, but there the reply opens nothing. Here the chain is idle and
  // the list opens.
  EXPECT_EQ(hub_->getChainState(), Hub::Chain_Idle);
}

TEST_F(HubChainTest, TheProfileEventPlaysOnceAfterAWindowClosesAndLeavesOnlyTheProfile) {
  Json::Value events(Json::arrayValue);
  Json::Value line;
  line["event_id"] = 5209;
  line["text_sequence"] = 1;
  line["text_npc"] = "npc_guide";
  line["npc_location"] = 0;
  line["event_text_id"] = 8001;
  events.append(line);
  ASSERT_TRUE(DataSheet::getInstance()->DataLoadEvent(&events));
  enterHub();
  // Raised after the hub is up, so the test can show that the event waits for a window to open and
  // close.
  GameData::sharedDirector()->questEventFlag = true;
  EventLayer* script = EventLayer::sharedDirector();

  tap(icon(Hub::Button_Quest));
  ASSERT_NE(waitForWindow<QuestLayer>(), nullptr);
  EXPECT_FALSE(script->isEventPlaying()) << "not over an open window";
  hub_->getCurrentLayer()->close();
  ASSERT_TRUE(pumpUntil([script] { return script->isEventPlaying(); }));
  EXPECT_EQ(script->getCurrentRow()->event_id, 5209);
  // The limit of ten taps keeps a script that never ends from hanging the test; the assertion
  // after the loop then fails.
  for (int taps = 0; taps < 10 && script->isEventPlaying(); ++taps) {
    runFor(2.0);
    engine::TouchDispatcher::getInstance()->tap({480.0f, 400.0f});
  }
  ASSERT_FALSE(script->isEventPlaying());
  // The hub stays closed to touches after the script and the top bar is in its tutorial form.
  EXPECT_FALSE(hub_->isTouchEnabled());
  EXPECT_EQ(MenuTopUi::sharedDirector()->getType(), MenuTopUi::kTutorialType);

  tap(icon(Hub::Button_Quest));
  runFor(1.0);
  EXPECT_FALSE(script->isEventPlaying()) << "played once";
}

// Nothing means that the test waits for no window, not that none opens: the dungeon case ends with
// the chain at attendance.
enum class Reopened { Nothing, ArenaLobby, GuildHub };

struct BattleReturn {
  const char* name;
  int battleType;
  const char* path;  // the first request after entering, by the hub or the reopened window
  Reopened window;
};

class HubBattleReturnTest : public HubChainTest,
                            public ::testing::WithParamInterface<BattleReturn> {};

TEST_P(HubBattleReturnTest, TheHubReturnsToTheBattlesModeInsteadOfTheChain) {
  const BattleReturn& back = GetParam();
  // Set before the hub is entered, since its start-up picks the mode from it.
  GameData::sharedDirector()->battleType = back.battleType;
  // Attendance is offered in each case, so a chain started by mistake would show in the state
  // checked below.
  enterHubFrom(SceneId_Battle, dailyRoutineReply(true));
  if (back.window == Reopened::ArenaLobby) {
    EXPECT_NE(waitForWindow<Basecamp_Arena>(), nullptr);
  }
  if (back.window == Reopened::GuildHub) {
    EXPECT_NE(waitForWindow<Basecamp_guild>(), nullptr);
  }
  ASSERT_TRUE(settle());
  // Made a std::string so that the text is compared and not the pointers.
  const bool routine = std::string(back.path) == "/dailyRoutine";
  EXPECT_EQ(countOf("/dailyRoutine"), routine ? 1 : 0);
  // front() on an empty list is undefined, so the test stops here first.
  ASSERT_FALSE(requestPaths().empty());
  EXPECT_EQ(requestPaths().front(), back.path);
  EXPECT_EQ(hub_->getChainState(), routine ? Hub::Chain_Attendance : Hub::Chain_Idle);
}

// The dungeon goes through the daily routine and the chain. The other four modes begin with a
// request of their own and leave the chain idle.
INSTANTIATE_TEST_SUITE_P(
    Modes, HubBattleReturnTest,
    ::testing::Values(
        BattleReturn{"Dungeon", eBattleType_Dungeon, "/dailyRoutine", Reopened::Nothing},
        BattleReturn{"Raid", eBattleType_Raid, "/raidList", Reopened::Nothing},
        BattleReturn{"Tower", eBattleType_Tower, "/towerList", Reopened::Nothing},
        BattleReturn{"Arena", eBattleType_Arena, "/arenaRank", Reopened::ArenaLobby},
        BattleReturn{"GuildMatch", eBattleType_GuildBattle, "/guildMatchInfo", Reopened::GuildHub}),
    [](const ::testing::TestParamInfo<BattleReturn>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace hubtest
