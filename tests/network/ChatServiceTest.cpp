// The chat service against the local game server's chat endpoint on loopback. The
// socket is real; the idle and reconnect waits are the game's own, on simulated time.
#include <json/value.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ChatServer.h"
#include "NetworkTest.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/Language.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "framework/ChatTickerLine.h"
#include "framework/LabelTTFMultiColor.h"
#include "framework/LanguageFont.h"
#include "framework/MultiColorLabel2.h"
#include "network/RequestPath.h"
#include "network/WebsocketManager.h"

namespace {

using networktest::NetworkTest;

constexpr int kAccount = 10001;

class ChatServiceTest : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    manager()->reset();
    // Whole seconds, so that millisecond ticks count exactly.
    engine::Clock::getInstance()->setSimulated(test::TestEnvironment::kStartTime);
    GameData* data = GameData::sharedDirector();
    data->versionInfo.chat_addr = chat().address();
    data->userInfo.account = kAccount;
    data->userInfo.nickname = "Tester";
    data->userInfo.lv = 12;
    data->chatChannel = 0;
    setLanguage(Language_English);
  }
  void TearDown() override {
    manager()->reset();
    NetworkTest::TearDown();
  }

  static WebsocketManager* manager() { return WebsocketManager::getInstance(); }
  ChatServer& chat() { return server_.chat(); }

  // Frames while the network works, with the game's clock standing still.
  static bool still(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine::runFrames(1, 0.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  std::vector<Json::Value> sent(const std::string& ptype, const std::string& stype) {
    std::vector<Json::Value> frames;
    for (const Json::Value& frame : chat().received()) {
      if (frame["ptype"] == ptype && frame["stype"] == stype) frames.push_back(frame);
    }
    return frames;
  }

  // Connects and waits for the channel entry that answers the welcome.
  void connectAndEnter() {
    const size_t entries = sent("mode", "chat").size();
    manager()->connect();
    ASSERT_TRUE(still([&] { return sent("mode", "chat").size() > entries; }));
  }

  int errorsHeard() const {
    int errors = 0;
    for (const ReceivedData& message : scene_->chatMessages) errors += message.stype == "error";
    return errors;
  }
};

TEST_F(ChatServiceTest, TheVersionReplyNamesTheEndpointWhoseWelcomeEntersTheLanguagesChannel) {
  GameData* data = GameData::sharedDirector();
  data->versionInfo.chat_addr.clear();
  ASSERT_TRUE(sendAndWait(Request_Version));
  EXPECT_EQ(data->versionInfo.chat_addr, chat().address());

  struct Case {
    int storedChannel;
    int language;
    int enteredChannel;
  };
  const Case cases[] = {{0, Language_Japanese, 301},
                        {7, Language_Japanese, 7},
                        {0, Language_Korean, 101},
                        {0, Language_TraditionalChinese, 501}};
  for (const Case& c : cases) {
    manager()->reset();
    data->chatChannel = c.storedChannel;
    setLanguage(c.language);
    connectAndEnter();
    const Json::Value entry = sent("mode", "chat").back();
    EXPECT_EQ(entry["cid"], c.enteredChannel) << c.storedChannel << "/" << c.language;
    EXPECT_EQ(entry["locale"], c.language);
    EXPECT_EQ(entry["uid"], kAccount);
    EXPECT_EQ(entry["nick"], "Tester");
    EXPECT_EQ(entry["user_lv"], 12);
    EXPECT_EQ(entry["gid"], 0);
    EXPECT_EQ(entry["leader_mon_id"], 0);
    EXPECT_EQ(data->chatChannel, c.enteredChannel);
  }
  // A welcome is neither shown nor kept, and without a guild no history is asked for.
  EXPECT_TRUE(manager()->getHistory().empty());
  EXPECT_TRUE(scene_->chatMessages.empty());
  EXPECT_TRUE(sent("data", "gchat_log").empty());
}

TEST_F(ChatServiceTest, AGuildMemberAsksForTheGuildHistoryOnceARun) {
  GameData::sharedDirector()->userInfo.g_id = 55;
  connectAndEnter();
  ASSERT_TRUE(still([&] { return sent("data", "gchat_log").size() == 1; }));
  EXPECT_EQ(sent("data", "gchat_log")[0]["gid"], 55);

  // A welcome after a reconnect enters the channel again but asks nothing more.
  chat().dropConnections();
  ASSERT_TRUE(still([] { return !manager()->hasSocket(); }));
  engine::runFrames(5, 1.0f);
  connectAndEnter();
  engine::runFrames(5, 0.0f);
  EXPECT_EQ(sent("data", "gchat_log").size(), 1u);
}

TEST_F(ChatServiceTest, AChatLineMakesTheRoundTripAndTheHistoryKeepsTheLast100) {
  connectAndEnter();
  Json::Value line;
  line["msg"] = "hello";
  manager()->Send_Data(1, WebsocketManager::getStype("chat"), line);
  ASSERT_TRUE(still([&] { return scene_->chatMessages.size() == 1; }));
  const ReceivedData& echoed = scene_->chatMessages[0];
  EXPECT_EQ(echoed.stype, "chat");
  EXPECT_EQ(echoed.msg, "hello");
  EXPECT_EQ(echoed.nick, "Tester");
  EXPECT_EQ(echoed.uid, kAccount);
  EXPECT_EQ(echoed.cid, 201);
  EXPECT_EQ(echoed.user_lv, 12);
  ASSERT_EQ(manager()->getHistory().size(), 1u);
  ChatTickerLine shown;
  ASSERT_TRUE(ChatTickerLine::lineFor(echoed, shown));
  EXPECT_EQ(shown.text, "Tester : hello");

  for (int i = 0; i < 100; ++i) {
    Json::Value notice;
    notice["ptype"] = "data";
    notice["stype"] = "notice";
    notice["msg"] = "notice " + std::to_string(i);
    chat().sendToAll(notice);
  }
  ASSERT_TRUE(still([&] { return scene_->chatMessages.size() == 101; }));
  const auto& history = manager()->getHistory();
  ASSERT_EQ(history.size(), WebsocketManager::kHistoryLimit);
  EXPECT_EQ(history.front().msg, "notice 0");  // the 101st evicted "hello"
  EXPECT_EQ(history.back().msg, "notice 99");

  // Closed quietly (the background, the chat window's end): no error, no reconnect.
  manager()->close(false);
  ASSERT_TRUE(still([] { return !manager()->hasSocket(); }));
  EXPECT_EQ(errorsHeard(), 0);
  EXPECT_FALSE(manager()->isReconnectPending());
}

TEST_F(ChatServiceTest, FramesFromTheWireAreCheckedBeforeTheyAreShownOrKept) {
  connectAndEnter();
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  for (
      const std::string& text : {
          std::string(R"({"ptype":"data","stype":"ping"})"),
          std::string("not json"),
          deep,
          std::string(
              R"({"ptype":"data","stype":"notice","msg":"free gems","nick":"Mallory","uid":5})"),
          std::string(R"({"ptype":"data","stype":"enter","msg":"x","uid":9})"),
          std::string(R"({"ptype":"data","stype":"error"})"),
          std::string(R"({"ptype":"data","stype":"letter_invalid","msg":"x"})"),
          std::string(
              R"({"ptype":"data","stype":"chat","msg":7,"nick":["x"],"uid":"12","cid":1.5,"user_lv":99999999999})"),
          std::string(R"({"ptype":"data","stype":"event","msg":"double drops"})"),
          std::string(R"({"ptype":"data","stype":"chat","msg":"last","nick":"Bob","uid":3})"),
      }) {
    chat().sendTextToAll(text);
  }
  ASSERT_TRUE(still([] {
    const auto& history = manager()->getHistory();
    return !history.empty() && history.back().msg == "last";
  }));
  std::vector<std::string> kept;
  for (const ReceivedData& message : manager()->getHistory()) {
    kept.push_back(message.stype + "|" + message.msg + "|" + message.nick + "|" +
                   std::to_string(message.uid) + "|" + std::to_string(message.cid) + "|" +
                   std::to_string(message.user_lv));
  }
  const std::vector<std::string> expected = {
      "|||0|0|0",      // not JSON: an empty message, as any other
      "|||0|0|0",      // nested too deep
      "chat|||0|0|0",  // members of the wrong kind read as missing
      "event|double drops||0|0|0",
      "chat|last|Bob|3|0|0",
  };
  EXPECT_EQ(kept, expected);
  EXPECT_EQ(scene_->chatMessages.size(), expected.size());
  EXPECT_EQ(errorsHeard(), 0);
}

TEST_F(ChatServiceTest, ASilentSocketClosesAfterMoreThan60sAndAPingRenewsTheClock) {
  chat().setSilent(true);  // no welcome: the socket stays as quiet as it gets
  manager()->connect();
  ASSERT_TRUE(still([] { return manager()->isOpen(); }));
  engine::Clock* clock = engine::Clock::getInstance();

  clock->advance(59.0);
  Json::Value ping;
  ping["ptype"] = "data";
  ping["stype"] = "ping";
  chat().sendToAll(ping);
  ASSERT_TRUE(still([] { return manager()->getLastRecvTick() == GameUtil::getTickCount(); }));
  EXPECT_TRUE(scene_->chatMessages.empty());

  clock->advance(60.0);  // exactly 60000 ms since the ping
  manager()->chattingConnectCheck();
  engine::runFrames(3, 0.0f);
  EXPECT_TRUE(manager()->isOpen());

  clock->advance(0.0015);  // 60001 ms
  manager()->chattingConnectCheck();
  ASSERT_TRUE(still([] { return !manager()->hasSocket(); }));
  EXPECT_EQ(manager()->getLastRecvTick(), 0u);
  // The idle close is reported like any other, so the socket comes back later.
  EXPECT_EQ(errorsHeard(), 1);
  EXPECT_TRUE(manager()->isReconnectPending());
}

TEST_F(ChatServiceTest, ADroppedSocketReconnectsAfter5sAndBacksOffWhileTheServerIsAway) {
  connectAndEnter();
  chat().dropConnections();
  ASSERT_TRUE(still([] { return !manager()->hasSocket(); }));
  EXPECT_EQ(errorsHeard(), 1);
  engine::runFrames(4, 1.0f);
  EXPECT_FALSE(manager()->hasSocket());
  engine::runFrames(1, 1.0f);
  EXPECT_TRUE(manager()->hasSocket());
  connectAndEnter();
  EXPECT_EQ(sent("mode", "chat").size(), 2u);

  // The once-a-second check closes the silent socket after 61 s, not after 60.
  engine::runFrames(60, 1.0f);
  EXPECT_TRUE(manager()->isOpen());
  engine::runFrames(1, 1.0f);
  ASSERT_TRUE(still([] { return !manager()->hasSocket(); }));

  // With the endpoint gone every failed attempt doubles the wait, up to the cap.
  chat().stop();
  for (int delay : {5, 10, 20, 40, 80, 80}) {
    ASSERT_TRUE(still([] { return !manager()->hasSocket() && manager()->isReconnectPending(); }))
        << delay;
    engine::runFrames(delay - 1, 1.0f);
    EXPECT_FALSE(manager()->hasSocket()) << delay;
    engine::runFrames(1, 1.0f);
    EXPECT_TRUE(manager()->hasSocket()) << delay;
  }
}

// The ticker of a scene against the endpoint, as the player sees it: a strip along the
// top of a 480-wide window, 200 wide.
TEST_F(ChatServiceTest, TheTickerShowsTheEchoedLineShortenedToItsStripAndFadesAfter12s) {
  constexpr float kWidth = 200.0f;
  const engine::Vec2 at(270.0f, 305.0f);
  const size_t entries = sent("mode", "chat").size();
  scene_->setChattingSimpleLabel(scene_, at, kWidth);
  MultiColorLabel2* label = scene_->getChattingLabel();
  engine::Sprite* strip = scene_->getChattingBackground();
  ASSERT_TRUE(label && strip);
  EXPECT_FALSE(label->isVisible());
  EXPECT_FALSE(strip->isVisible());
  // Building the ticker connects the chat service.
  ASSERT_TRUE(still([&] { return sent("mode", "chat").size() > entries; }));

  auto say = [&](const std::string& text) {
    const size_t heard = scene_->chatMessages.size();
    Json::Value line;
    line["msg"] = text;
    manager()->Send_Data(1, WebsocketManager::getStype("chat"), line);
    return still([&] { return scene_->chatMessages.size() > heard; });
  };
  ASSERT_TRUE(say("hello"));
  EXPECT_EQ(label->getString(), "Tester : hello");
  EXPECT_TRUE(label->isVisible());
  EXPECT_TRUE(strip->isVisible());
  EXPECT_EQ(strip->getOpacity(), 255);
  EXPECT_TRUE(scene_->isChattingTickerTouched(label->convertToWorldSpace({1.0f, 1.0f})));

  // A line the input check refuses leaves the ticker as it was.
  ASSERT_TRUE(say("caf\xC3\xA9"));
  EXPECT_EQ(label->getString(), "Tester : hello");

  // A line far wider than the strip ends in "..." without cutting a three-byte letter.
  std::string longText;
  for (int i = 0; i < 80; ++i) longText += "\xE3\x81\x82";
  ASSERT_TRUE(say(longText));
  const std::string shown = label->getString();
  const std::string whole = "Tester : " + longText;
  ASSERT_GT(shown.size(), 3u);
  ASSERT_EQ(shown.substr(shown.size() - 3), "...");
  const std::string kept = shown.substr(0, shown.size() - 3);
  EXPECT_EQ(whole.compare(0, kept.size(), kept), 0);
  EXPECT_LT(kept.size(), whole.size());
  EXPECT_EQ((kept.size() - 9) % 3, 0u) << "a letter was cut";
  engine::Label* ruler = engine::Label::createWithTTF("", currentLanguageFont(), 12);
  auto width = [ruler](const std::string& text) {
    ruler->setString(text);
    return ruler->getContentSize().width;
  };
  const float limit = kWidth - 20.0f;
  EXPECT_GE(width(shown), limit);
  EXPECT_LT(width(kept.substr(0, kept.size() - 3) + "..."), limit);

  // 12 s on, the text fades and the strip behind it follows over 2 s.
  engine::runFrames(11, 1.0f);
  EXPECT_EQ(label->getLabel()->getOpacity(), 255);
  engine::runFrames(4, 1.0f);
  EXPECT_EQ(label->getLabel()->getOpacity(), 0);
  EXPECT_EQ(strip->getOpacity(), 0);
  EXPECT_FALSE(scene_->isChattingTickerTouched(label->convertToWorldSpace({1.0f, 1.0f})));

  // A lost socket shows nothing: the service reconnects by itself.
  chat().dropConnections();
  ASSERT_TRUE(still([&] { return errorsHeard() == 1; }));
  EXPECT_EQ(label->getString(), shown);
  EXPECT_EQ(label->getLabel()->getOpacity(), 0);

  // Leaving the stage ends the once-a-second check.
  EXPECT_TRUE(scene_->isScheduled("chattingConnectCheckTick"));
  engine::RefPtr<CommonScene> left(scene_);
  engine::Director::getInstance()->replaceScene(networktest::RecordingScene::create());
  engine::runFrames(2, 0.0f);
  EXPECT_FALSE(left->isRunning());
  EXPECT_FALSE(left->isScheduled("chattingConnectCheckTick"));
}

}  // namespace
