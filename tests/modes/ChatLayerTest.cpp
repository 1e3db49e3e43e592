// The chat window, its lines and the sender popup, driven as a player against the local
// game server's chat endpoint: lines sent and shown on both tabs, what is not sent, a
// blocked speaker's lines hidden for good, friend requests from a line, the channel
// change, the guild tab, the line limit and the colours of the kinds.
#include <json/value.h>

#include <string>
#include <vector>

#include "ChatServer.h"
#include "ModesTest.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "engine/director/FrameLoop.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonPopup.h"
#include "framework/LabelTTFMultiColor.h"
#include "framework/MultiColorLabel2.h"
#include "framework/PopupManager.h"
#include "framework/ScrollLayer.h"
#include "modes/ChatLabel.h"
#include "modes/ChatLayer.h"
#include "modes/ChatPopup.h"
#include "network/WebsocketManager.h"

namespace modestest {
namespace {

constexpr int kChatWindowZ = 11;
const engine::Color3B kNameOrange(255, 175, 68);

// The window, the message service and the game data are reached through shared instances, while
// messages here travel through the local server's chat endpoint. What the window does is therefore
// seen only after frames have run, which is why these tests wait with pumpUntil instead of
// checking straight after an action.
class ChatWindowTest : public ModesTest {
 protected:
  static ChatLayer* chat() { return ChatLayer::getInstance(); }
  ChatServer& endpoint() { return server_.chat(); }

  // Shows the window and waits for the channel entry that answers the chat welcome.
  void openChat() {
    // The count is taken before connecting, so the wait below is met by a new channel entry and
    // not by one left from an earlier opening in the same test. A timeout marks the test as failed
    // but returns from this helper only; the calling test runs on.
    const size_t entries = sent("mode", "chat").size();
    WebsocketManager::getInstance()->connect();
    chat()->activity(kChatWindowZ);
    engine::runFor(0.3, kFrame);
    ASSERT_TRUE(pumpUntil([&] { return sent("mode", "chat").size() > entries; }));
  }
  void closeChat() {
    // This closes the window without touching the connection. The frames run afterwards let the
    // closing play out before a test changes the player's data and opens the window again.
    chat()->close();
    engine::runFor(0.3, kFrame);
  }

  // Returns copies of the frames the endpoint has received with this type pair, in the order it
  // lists them, so back() is the latest. A frame lacking either key compares as null and is left
  // out. The result may be empty, so wait for a frame or check the size before using back() or an
  // index.
  std::vector<Json::Value> sent(const std::string& ptype, const std::string& stype) {
    std::vector<Json::Value> frames;
    for (const Json::Value& frame : endpoint().received()) {
      if (frame["ptype"] == ptype && frame["stype"] == stype) frames.push_back(frame);
    }
    return frames;
  }

  // Gives a tab's whole lines, speaker included, oldest first, so back() is the newest line.
  static std::vector<std::string> texts(int tab) {
    std::vector<std::string> shown;
    for (const auto& line : chat()->getLines(tab)) shown.push_back(line->getLabel()->getString());
    return shown;
  }

  // A frame from the chat endpoint, then a notice after it, so that what the window
  // shows of the first is known once the notice arrived.
  void pushFrame(const Json::Value& frame) {
    // The frame has to go out before the marker: both use the same connection and arrive in order,
    // so once the marker shows, the frame has been handled, even if it made no line. That is what
    // lets a test claim that a line was hidden.
    endpoint().sendToAll(frame);
    Json::Value marker;
    marker["ptype"] = "data";
    marker["stype"] = "notice";
    // The running number keeps an earlier marker from satisfying the wait. Each marker also stays
    // as a line of its own on the world tab, so after a pushed frame look lines up by their text,
    // not by count or position.
    marker["msg"] = "marker " + std::to_string(++markers_);
    endpoint().sendToAll(marker);
    const std::string expected = marker["msg"].asString();
    ASSERT_TRUE(pumpUntil([&] {
      const auto world = texts(ChatLayer::Tab_World);
      return !world.empty() && world.back() == expected;
    }));
  }
  // Plays another player speaking on the world tab; the line then reads "nickname : words". The
  // level and the leader's monster are fixed because no test here depends on them, while the
  // account is what a friend request made from the line must carry.
  void chatFrom(const std::string& nickname, int account, const std::string& words) {
    Json::Value frame;
    frame["ptype"] = "data";
    frame["stype"] = "chat";
    frame["msg"] = words;
    frame["nick"] = nickname;
    frame["uid"] = account;
    frame["user_lv"] = 20;
    frame["leader_mon_id"] = 103;
    pushFrame(frame);
  }
  // Matches the complete line on the world tab, "nickname : words", and returns the oldest match
  // or null. Two lines with the same text cannot be told apart, so give each its own words. The
  // list keeps ownership of the line returned.
  static ChatLabel* lineSaying(const std::string& text) {
    for (const auto& line : chat()->getLines(ChatLayer::Tab_World)) {
      if (line->getLabel()->getString() == text) return line.get();
    }
    return nullptr;
  }
  // Return hands the text to whatever the edit box is being used for: a chat line normally, a
  // channel number while channel entry is on.
  void say(const std::string& text) {
    chat()->getEditBox()->setText(text);
    chat()->getEditBox()->pressReturn();
  }
  // Tab pictures and captions are tagged with a base tag plus the tab's index, so adding 1 reaches
  // the guild tab's.
  static engine::Node* boardChild(int tag) { return chat()->getBoard()->getChildByTag(tag); }

  // Starts from 0 in each test, since the framework builds a new fixture object for each one; the
  // first marker is "marker 1".
  int markers_ = 0;
};

TEST_F(ChatWindowTest, ALineSentIsShownOnItsTabInTheSpeakersColours) {
  openChat();
  // The sample player's level is high enough to talk, so no level notice is shown.
  EXPECT_EQ(chat()->getNotice()->getString(), "");
  say("hello there");
  ASSERT_TRUE(pumpUntil([] { return texts(ChatLayer::Tab_World).size() == 1; }));
  EXPECT_EQ(texts(ChatLayer::Tab_World)[0], "Sample Keeper : hello there");
  const Json::Value frame = sent("data", "chat").back();
  EXPECT_EQ(frame["msg"], "hello there");
  EXPECT_EQ(frame["uid"], kPlayerAccount);
  EXPECT_EQ(chat()->getEditBox()->getText(), "");
  const LabelTTFMultiColor* label = chat()->getLines(0)[0]->getLabel()->getLabel();
  // The speaker's part includes the colon and is drawn as a sprite with its own colour, while the
  // words take the label's fill colour. That is why two colours are checked on one line.
  EXPECT_EQ(label->getNickText(), "Sample Keeper :");
  EXPECT_EQ(label->getNickSprite()->getColor(), kNameOrange);
  EXPECT_EQ(label->getFontFillColor(), engine::Color3B(255, 255, 255));

  tapCentreOf(boardChild(ChatLayer::kTabOnTag + 1));
  ASSERT_EQ(chat()->getTab(), ChatLayer::Tab_Guild);
  EXPECT_TRUE(chat()->getList(ChatLayer::Tab_Guild)->isVisible());
  EXPECT_FALSE(chat()->getList(ChatLayer::Tab_World)->isVisible());
  EXPECT_EQ(dynamic_cast<engine::Label*>(boardChild(ChatLayer::kCaptionTag))->getString(), "T320");
  say("guild hello");
  ASSERT_TRUE(pumpUntil([] { return texts(ChatLayer::Tab_Guild).size() == 1; }));
  // Guild lines travel under their own type and carry the guild's number.
  EXPECT_EQ(sent("data", "gchat").back()["gid"], kPlayerGuild);
  const LabelTTFMultiColor* guildLine = chat()->getLines(1)[0]->getLabel()->getLabel();
  EXPECT_EQ(guildLine->getNickSprite()->getColor(), engine::Color3B(49, 219, 230));
  // Still the single line from before: a guild line is not repeated on the world tab.
  EXPECT_EQ(texts(ChatLayer::Tab_World).size(), 1u);
}

TEST_F(ChatWindowTest, ALowLevelOrARejectedTextSendsNothing) {
  GameData* data = GameData::sharedDirector();
  // The two refusals differ. Below level 5 the text is dropped without a line and the notice names
  // the level needed; at level 12 the byte 0xff, which can never occur in UTF-8, makes the text
  // unusable and a message line appears instead.
  const struct {
    int level;
    std::string text;
    const char* notice;
    std::vector<std::string> shown;
  } cases[] = {
      {4, "too early", "level 5", {}},
      {12, "broken \xff text", "", {"T230"}},
  };
  openChat();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    data->userInfo.lv = c.level;
    // The level was changed behind the window's back, so it is closed and opened again before the
    // notice is read.
    closeChat();
    chat()->activity(kChatWindowZ);
    engine::runFor(0.3, kFrame);
    EXPECT_EQ(chat()->getNotice()->getString(), c.notice);
    const size_t history = WebsocketManager::getInstance()->getHistory().size();
    say(c.text);
    EXPECT_EQ(texts(ChatLayer::Tab_World), c.shown);
    // The history grows by as many entries as there are lines expected: 0 for the low level, 1 for
    // the broken text, whose refusal line is recorded but not the text itself.
    EXPECT_EQ(WebsocketManager::getInstance()->getHistory().size(), history + c.shown.size());
    // With no lines, as in the low-level case, this loop checks nothing; the comparison of the
    // whole list above covers that case.
    for (const auto& line : chat()->getLines(ChatLayer::Tab_World)) {
      EXPECT_EQ(line->getLabel()->getLabel()->getFontFillColor(), engine::Color3B(255, 37, 37));
    }
  }
  // Only the line sent after them reaches the endpoint.
  data->userInfo.lv = 12;
  say("now it goes");
  ASSERT_TRUE(pumpUntil([&] { return !sent("data", "chat").empty(); }));
  // The wait above ends at the first chat frame. These extra frames give a refused text that was
  // sent after all time to arrive, so the count of exactly 1 means something.
  engine::runFor(0.2, kFrame);
  ASSERT_EQ(sent("data", "chat").size(), 1u);
  EXPECT_EQ(sent("data", "chat")[0]["msg"], "now it goes");
}

TEST_F(ChatWindowTest, ABlockedSpeakersLaterLinesAreHiddenAndTheBlockOutlivesARestart) {
  openChat();
  chatFrom("Rival", 30003, "first words");
  ChatLabel* line = lineSaying("Rival : first words");
  ASSERT_NE(line, nullptr);
  tapCentreOf(line);
  ChatPopup* popup = chat()->getSenderPopup();
  ASSERT_NE(popup, nullptr);
  // While the sender popup is open the window underneath takes no touches; they come back once the
  // message that follows the block has been closed too.
  EXPECT_FALSE(chat()->isTouchEnabled());
  ASSERT_TRUE(popup->getButton(ChatPopup::Tag_Block)->isEnabled());
  tapCentreOf(popup->getButton(ChatPopup::Tag_Block));
  EXPECT_EQ(chat()->getSenderPopup(), nullptr);
  EXPECT_TRUE(GameData::sharedDirector()->isBlockList("Rival"));
  ASSERT_NE(topPopup(), nullptr);
  EXPECT_EQ(topPopup()->getKind(), PopupType_Message);
  EXPECT_NE(topPopupText().find("T253"), std::string::npos);
  tapPopupButton(kPopupTagOk);
  engine::runFor(0.3, kFrame);
  EXPECT_TRUE(PopupManager::sharedDirector()->isPopupEmpty());
  EXPECT_TRUE(chat()->isTouchEnabled());

  // The second speaker is the control: his line must show, so the missing one is due to the block
  // and not to chat having stopped.
  chatFrom("Rival", 30003, "second words");
  chatFrom("Bystander", 30004, "still here");
  EXPECT_EQ(lineSaying("Rival : second words"), nullptr);
  EXPECT_NE(lineSaying("Bystander : still here"), nullptr);

  // A restart reads the block list from its file again.
  GameUtil::gameLoadingDataClear();
  // The list in memory must be empty here, otherwise the check after loading would pass without
  // the file having been read.
  EXPECT_FALSE(GameData::sharedDirector()->isBlockList("Rival"));
  GameData::sharedDirector()->loadBlockList();
  EXPECT_TRUE(GameData::sharedDirector()->isBlockList("Rival"));
  ReceivedData later;
  later.ptype = "data";
  later.stype = "chat";
  later.nick = "Rival";
  later.uid = 30003;
  later.msg = "after the restart";
  // Handed straight to the service, so neither a connection nor a wait is needed. The list must
  // then be completely empty: the blocked line is hidden, and the lines and markers from before
  // the restart are gone as well.
  WebsocketManager::getInstance()->testChatAddData(later);
  EXPECT_TRUE(chat()->getLines(ChatLayer::Tab_World).empty());
  // Made directly because the blocked speaker has no line left to tap. For a name already blocked
  // the block button is disabled, whereas it was enabled on the first popup. The reference keeps
  // the popup alive, as it is not added to a parent.
  engine::RefPtr<ChatPopup> again(ChatPopup::create("Rival", 30003, 20, 103, true, nullptr));
  EXPECT_FALSE(again->getButton(ChatPopup::Tag_Block)->isEnabled());
}

TEST_F(ChatWindowTest, AFriendRequestFromALineIsAnsweredByTheServerAndNotRepeatedInAVisit) {
  openChat();
  // The order of the rows matters: the third gets its answer because the first already asked the
  // same account, and it needs a new visit because the button stays disabled within the old one.
  // The second is a friend on the server but not in the player's own list, so the request is still
  // offered and the server turns it down.
  const struct {
    const char* nickname;
    int account;
    bool newVisit;
    const char* message;
  } cases[] = {
      {"Stranger", 30003, false, "T252"},
      {"Friendly Rival", 20002, false, "T226"},  // already a friend on the server
      {"Stranger", 30003, true, "T236"},         // asked in an earlier visit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    if (c.newVisit) {
      closeChat();
      chat()->activity(kChatWindowZ);
      engine::runFor(0.3, kFrame);
    }
    // The expected message is part of the words so that Stranger's two lines differ; with equal
    // texts the lookup would return the older one.
    const std::string words = std::string("hi from ") + c.message;
    chatFrom(c.nickname, c.account, words);
    tapCentreOf(lineSaying(std::string(c.nickname) + " : " + words));
    ChatPopup* popup = chat()->getSenderPopup();
    ASSERT_NE(popup, nullptr);
    engine::MenuItemSprite* request = popup->getButton(ChatPopup::Tag_FriendRequest);
    ASSERT_TRUE(request->isEnabled());
    // Counted before the two presses, which together must add exactly one request: 0 becomes 1 in
    // the first row, 1 becomes 2 in the second.
    const size_t requests = received("/friendRequest").size();
    tapCentreOf(request);
    tapCentreOf(request);  // the popup takes no second press while the request is out
    ASSERT_TRUE(waitForReply());
    EXPECT_EQ(chat()->getSenderPopup(), nullptr);
    const auto bodies = received("/friendRequest");
    ASSERT_EQ(bodies.size(), requests + 1);
    EXPECT_EQ(bodies.back()["f_account"], c.account);
    EXPECT_NE(topPopupText().find(c.message), std::string::npos) << topPopupText();
    tapPopupButton(kPopupTagOk);
    engine::runFor(0.3, kFrame);

    // The same visit offers no second request to that player.
    tapCentreOf(lineSaying(std::string(c.nickname) + " : " + words));
    ASSERT_NE(chat()->getSenderPopup(), nullptr);
    EXPECT_FALSE(chat()->getSenderPopup()->getButton(ChatPopup::Tag_FriendRequest)->isEnabled());
    tapCentreOf(chat()->getSenderPopup()->getButton(ChatPopup::Tag_Close));
    EXPECT_EQ(chat()->getSenderPopup(), nullptr);
  }

  // A friend in the player's own list is offered no request, and the player's own
  // lines open nothing.
  FriendListInfo known;
  // An account not asked during this visit, so the disabled button can come only from the player's
  // own friend list and not from an earlier request.
  known.account = 20003;
  GameData::sharedDirector()->friendList.push_back(known);
  chatFrom("Old Friend", 20003, "hello again");
  tapCentreOf(lineSaying("Old Friend : hello again"));
  ASSERT_NE(chat()->getSenderPopup(), nullptr);
  EXPECT_FALSE(chat()->getSenderPopup()->getButton(ChatPopup::Tag_FriendRequest)->isEnabled());
  chat()->getSenderPopup()->close();
  chatFrom("Sample Keeper", kPlayerAccount, "my own words");
  tapCentreOf(lineSaying("Sample Keeper : my own words"));
  EXPECT_EQ(chat()->getSenderPopup(), nullptr);
}

TEST_F(ChatWindowTest, TappingTheShownWorldTabEntersAChannelNumber) {
  openChat();
  GameData* data = GameData::sharedDirector();
  const int channel = data->chatChannel;
  ASSERT_GT(channel, 0);
  // Tapping the world tab while it is already shown turns the edit box into a number entry.
  // Whether the number is accepted or refused, return ends the entry and brings the usual
  // placeholder back.
  const auto enterChannel = [&](const std::string& text) {
    tapCentreOf(boardChild(ChatLayer::kTabOnTag));
    EXPECT_TRUE(chat()->isChannelEntry());
    EXPECT_EQ(chat()->getEditBox()->getInputMode(), engine::EditBox::InputMode::NUMERIC);
    EXPECT_EQ(chat()->getEditBox()->getPlaceHolder(), "channel 1-99");
    EXPECT_TRUE(chat()->getEditBox()->isKeyboardOpen());
    say(text);
    EXPECT_FALSE(chat()->isChannelEntry());
    EXPECT_EQ(chat()->getEditBox()->getPlaceHolder(), "T40");
  };
  // Taken before the refused entries as well, so the exact count after 42 also covers them: had
  // one of them sent a channel entry, the total would not stay at one more.
  const size_t entries = sent("mode", "chat").size();
  // 0 and 100 lie just outside the range 1 to 99, "ab" is no number and "-5" is negative. The last
  // is the channel already in use; there the channel comparison cannot show a refusal, but the
  // frame count further down can.
  for (const std::string& refused : {std::string("0"), std::string("100"), std::string("ab"),
                                     std::string("-5"), std::to_string(channel)}) {
    SCOPED_TRACE(refused);
    enterChannel(refused);
    EXPECT_EQ(data->chatChannel, channel);
  }
  // This needs the sample player to start on a channel other than 42, because entering the current
  // channel is refused.
  enterChannel("42");
  EXPECT_EQ(data->chatChannel, 42);
  ASSERT_TRUE(pumpUntil([&] { return sent("mode", "chat").size() == entries + 1; }));
  EXPECT_EQ(sent("mode", "chat").back()["cid"], 42);
  EXPECT_EQ(dynamic_cast<engine::Label*>(boardChild(ChatLayer::kCaptionTag))->getString(), "42T48");
}

TEST_F(ChatWindowTest, TheGuildTabNeedsAGuildAndAChangedGuildEmptiesItsList) {
  GameData* data = GameData::sharedDirector();
  // Set before the first opening, so the window starts without a guild. The guild tab's nodes
  // still exist but are fully transparent, and a tap on them must neither switch the tab nor ask
  // for the guild's log.
  data->userInfo.g_id = 0;
  openChat();
  for (int tag : {ChatLayer::kTabOnTag + 1, ChatLayer::kTabOffTag + 1, ChatLayer::kCaptionTag + 1})
    EXPECT_EQ(boardChild(tag)->getOpacity(), 0) << tag;
  tapCentreOf(boardChild(ChatLayer::kTabOnTag + 1));
  EXPECT_EQ(chat()->getTab(), ChatLayer::Tab_World);
  EXPECT_TRUE(sent("data", "gchat_log").empty());

  data->userInfo.g_id = kPlayerGuild;
  closeChat();
  chat()->activity(kChatWindowZ);
  engine::runFor(0.3, kFrame);
  EXPECT_EQ(boardChild(ChatLayer::kTabOnTag + 1)->getOpacity(), 255);
  // Opening with a guild asks for its log once, without the guild tab having been tapped.
  ASSERT_TRUE(pumpUntil([&] { return sent("data", "gchat_log").size() == 1; }));
  tapCentreOf(boardChild(ChatLayer::kTabOnTag + 1));
  say("before the move");
  ASSERT_TRUE(pumpUntil([] { return texts(ChatLayer::Tab_Guild).size() == 1; }));

  closeChat();
  // Changed while the window is closed, with the guild tab the last one shown and a line in its
  // list. The next opening must go back to the world tab, drop the old guild's line and ask for
  // the log of the new guild, the second such request in this test.
  data->userInfo.g_id = 777;
  chat()->activity(kChatWindowZ);
  engine::runFor(0.3, kFrame);
  EXPECT_EQ(chat()->getTab(), ChatLayer::Tab_World);
  EXPECT_TRUE(chat()->getLines(ChatLayer::Tab_Guild).empty());
  ASSERT_TRUE(pumpUntil([&] { return sent("data", "gchat_log").size() == 2; }));
  EXPECT_EQ(sent("data", "gchat_log").back()["gid"], 777);
}

// Lines made up on this side: the list limit, and the colours and texts of each kind.
class ChatLinesTest : public ModesTest {
 protected:
  void SetUp() override {
    // Must come first: the row copied below is looked up with at(), which throws if the table does
    // not hold it yet.
    ModesTest::SetUp();
    monData rare = DataSheet::getInstance()->m_monDataMap.at(103);
    rare.mon_id = 190;
    // A rarity of 6 next to the 4 of monster 103 gives the draw lines two highlight colours to
    // tell apart.
    rare.rare = 6;
    DataSheet::getInstance()->m_monDataMap[190] = rare;
    chat();  // the window hears the messages from when it is made
  }
  // Skips the connection and hands the message to the service directly. The window has its line by
  // the time this returns, so the tests check without running frames.
  static void feed(const std::string& stype, const std::string& nickname, int monster,
                   const std::string& words = "") {
    ReceivedData message;
    message.ptype = "data";
    message.stype = stype;
    message.nick = nickname;
    message.mon_id = monster;
    message.msg = words;
    WebsocketManager::getInstance()->testChatAddData(message);
  }
  static ChatLayer* chat() { return ChatLayer::getInstance(); }
};

TEST_F(ChatLinesTest, EachKindMakesItsLineInItsColours) {
  const std::string name103 = DataSheet::getInstance()->m_monDataMap.at(103).getName();
  const std::string name190 = DataSheet::getInstance()->m_monDataMap.at(190).getName();
  // Draw messages highlight the bracketed monster name by rarity: 6 in purple, 4 in yellow. The
  // nickname "Ann%2" must come out unchanged, so a percent sign in a name is not taken as a place
  // to fill. Monster 999 is not in the table and makes no line. In the rows without a line, the
  // colours and the kind are never read.
  const struct {
    std::string stype;
    std::string nickname;
    int monster;
    std::string words;
    std::string text;  // empty: no line
    engine::Color3B colour;
    std::string highlighted;
    engine::Color3B highlight;
    int kind;
  } cases[] = {
      {"gacha",
       "Ann%2",
       190,
       "",
       "Ann%2 drew [" + name190 + "] 6",
       {226, 239, 248},
       "[" + name190 + "]",
       {208, 58, 251},
       ChatLabel::LineKind_Announcement},
      {"gacha",
       "Bo",
       103,
       "",
       "Bo drew [" + name103 + "] 4",
       {226, 239, 248},
       "[" + name103 + "]",
       {244, 216, 62},
       ChatLabel::LineKind_Announcement},
      {"gacha", "Cy", 999, "", "", {}, "", {}, 0},
      {"raid",
       "Di",
       103,
       "",
       "Di met " + name103,
       {12, 255, 246},
       "",
       {},
       ChatLabel::LineKind_Announcement},
      {"notice",
       "",
       0,
       "maintenance soon",
       "maintenance soon",
       {15, 218, 101},
       "",
       {},
       ChatLabel::LineKind_System},
      {"event", "", 0, "", "", {}, "", {}, 0},
      {"tower_clear",
       "Ed",
       0,
       "",
       "Ed cleared the tower",
       {12, 255, 246},
       "",
       {},
       ChatLabel::LineKind_System},
      {"ping", "", 0, "", "", {}, "", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stype + " " + c.nickname);
    // Lines from earlier rows stay in the list, so a row is judged by the growth: 0 or exactly 1.
    const size_t before = chat()->getLines(ChatLayer::Tab_World).size();
    feed(c.stype, c.nickname, c.monster, c.words);
    const auto& lines = chat()->getLines(ChatLayer::Tab_World);
    if (c.text.empty()) {
      EXPECT_EQ(lines.size(), before);
      continue;
    }
    ASSERT_EQ(lines.size(), before + 1);
    const ChatLabel* line = lines.back().get();
    EXPECT_EQ(line->getLineKind(), c.kind);
    const LabelTTFMultiColor* label = line->getLabel()->getLabel();
    EXPECT_EQ(label->getString(), c.text);
    EXPECT_EQ(label->getFontFillColor(), c.colour);
    EXPECT_EQ(label->getMultiColorText(), c.highlighted);
    // Lines without a highlight have an empty highlighted text, and there is no highlight colour
    // to compare.
    if (!c.highlighted.empty()) {
      EXPECT_EQ(label->getMultiColorSprite()->getColor(), c.highlight);
    }
    EXPECT_EQ(label->getNickText(), c.nickname);
  }
}

TEST_F(ChatLinesTest, TheHundredAndFirstLineRemovesTheOldestAndTheLinesStackFromTheTop) {
  // The bound is included, so with a limit of 100 this makes 101 notices, 0 to 100. The last one
  // pushes out "notice 0", leaving "notice 1" in front.
  for (int i = 0; i <= ChatLayer::kLineLimit; ++i)
    feed("notice", "", 0, "notice " + std::to_string(i));
  const auto& lines = chat()->getLines(ChatLayer::Tab_World);
  ASSERT_EQ(lines.size(), static_cast<size_t>(ChatLayer::kLineLimit));
  EXPECT_EQ(lines.front()->getLabel()->getString(), "notice 1");
  EXPECT_EQ(lines.back()->getLabel()->getString(), "notice 100");
  // Height of a line plus the gap of 4. With a height of 16, for example, the step is 20, the
  // content is 2000 high, the oldest line sits at 1980 and the newest at 0, because y grows
  // upwards from the bottom edge.
  const float step = lines.front()->getContentSize().height + 4.0f;
  const ScrollLayer* list = chat()->getList(ChatLayer::Tab_World);
  EXPECT_FLOAT_EQ(list->getContentLayerSize().height, step * ChatLayer::kLineLimit);
  EXPECT_NEAR(lines.front()->getPositionY(), step * (ChatLayer::kLineLimit - 1), 0.01);
  EXPECT_NEAR(lines.back()->getPositionY(), 0.0f, 0.01);
  EXPECT_EQ(lines.front()->getParent(), static_cast<engine::Node*>(list->getContentLayer()));
}

TEST_F(ChatLinesTest, AnErrorMessageReconnectsTheChatServiceFiveSecondsLater) {
  WebsocketManager* service = WebsocketManager::getInstance();
  // This fixture never connects, so a socket found later can only come from the reconnect.
  ASSERT_FALSE(service->hasSocket());
  feed("error", "", 0);
  EXPECT_TRUE(chat()->getLines(ChatLayer::Tab_World).empty());
  // Stops 0.1 s before the delay is over; the next 0.2 s end 0.1 s after it. With five seconds
  // that is 4.9 and 5.1, which leaves room for the length of a frame on both sides.
  engine::runFor(ChatLayer::kErrorReconnectSeconds - 0.1, kFrame);
  EXPECT_FALSE(service->hasSocket());
  engine::runFor(0.2, kFrame);
  EXPECT_TRUE(service->hasSocket());
}

}  // namespace
}  // namespace modestest
