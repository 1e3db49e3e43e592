// The developer chat scene: its buttons feed made-up batches to the chat window and the
// ticker, and open the chat window.
#include <string>

#include "ModesTest.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/scene/Menu.h"
#include "framework/MultiColorLabel2.h"
#include "modes/ChatLayer.h"
#include "modes/Scene_ChatTest.h"
#include "network/WebsocketManager.h"

namespace modestest {
namespace {

// Drives the scene by touch and reads each effect where it lands: in the websocket history, on the
// chat window's world tab, in the ticker label and in the scene's current layer. The history is
// held by reference, so its size adds up from one tap to the next and the order of the taps
// matters.
TEST_F(ModesTest, TheChatTestSceneFeedsBatchesAndOpensTheChatWindow) {
  ChatLayer* chat = ChatLayer::getInstance();
  Scene_ChatTest* scene = Scene_ChatTest::create();
  ASSERT_NE(scene, nullptr);
  engine::Director::getInstance()->runWithScene(scene);
  engine::runFrames(1, kFrame);
  const auto button = [scene](int tag) { return scene->getMenu()->getChildByTag(tag); };
  // The loop needs consecutive tags; a gap would fail with the missing tag printed.
  for (int tag = Scene_ChatTest::Tag_Gacha; tag <= Scene_ChatTest::Tag_OpenChat; ++tag) {
    ASSERT_NE(button(tag), nullptr) << tag;
  }

  const auto& history = WebsocketManager::getInstance()->getHistory();
  tapCentreOf(button(Scene_ChatTest::Tag_Chat));
  ASSERT_EQ(history.size(), static_cast<size_t>(Scene_ChatTest::kBatchSize));
  for (const ReceivedData& message : history) {
    EXPECT_EQ(message.stype, "chat");
    EXPECT_EQ(message.leader_mon_id, 27);
    EXPECT_GE(message.mon_id, 1);
    EXPECT_LE(message.mon_id, 353);
  }
  EXPECT_EQ(chat->getLines(ChatLayer::Tab_World).size(),
            static_cast<size_t>(Scene_ChatTest::kBatchSize));
  ASSERT_NE(scene->getChattingLabel(), nullptr);
  EXPECT_EQ(scene->getChattingLabel()->getString(),
            history.back().nick + " : " + history.back().msg);

  // Raid announcements of monsters without a table row make no line.
  tapCentreOf(button(Scene_ChatTest::Tag_Raid));
  // The history counts the messages received, lines or not, so the second batch doubles it
  // exactly, while the world tab can only be bounded from above.
  EXPECT_EQ(history.size(), 2u * Scene_ChatTest::kBatchSize);
  EXPECT_LE(chat->getLines(ChatLayer::Tab_World).size(), 2u * Scene_ChatTest::kBatchSize);

  tapCentreOf(button(Scene_ChatTest::Tag_OpenChat));
  engine::runFor(0.3, kFrame);
  EXPECT_EQ(chat->getParent(), scene);
  EXPECT_EQ(scene->getCurrentLayer(), chat);
  // Closing gets the same 0.3 seconds as opening before the test ends.
  chat->close();
  engine::runFor(0.3, kFrame);
}

}  // namespace
}  // namespace modestest
