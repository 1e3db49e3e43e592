/*
 * Builds its screen once, on entering: a top strip with the chat ticker and a row of buttons whose
 * tags choose the action. Three buttons run feedBatch, which makes up ten messages and hands each
 * one first to the websocket manager and then to this scene's own message callback. The fourth
 * opens the chat window. Each batch is timed, and the time goes to the log.
 */
#include "modes/Scene_ChatTest.h"

#include <random>

#include "core/GameUtil.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/SceneId.h"
#include "modes/ChatLayer.h"
#include "network/ReceivedData.h"
#include "network/WebsocketManager.h"

namespace {

const char* const kNicknames[] = {"Amber", "Basil", "Cedar", "Dune",   "Ember",
                                  "Fjord", "Gale",  "Heath", "Indigo", "Juniper"};
const char* const kTestText = "chat test line";
const char* const kRaidWord = "레이드";
constexpr int kLastMonsterId = 353;
constexpr int kLeaderMonsterId = 27;
const engine::Vec2 kTickerAt(268, -58);
constexpr float kTickerWidth = 320.0f;
constexpr float kButtonGap = 10.0f;

std::minstd_rand& random() {
  // Seeded from the clock on the first call only; later calls continue the same sequence, so
  // messages within a batch differ.
  static std::minstd_rand generator(static_cast<unsigned>(engine::Clock::getInstance()->now()));
  return generator;
}

int randomBetween(int low, int high) {
  // Both ends are included, so 0 to 9 fits the ten nicknames exactly; a longer or shorter list
  // needs the call in feedBatch changed.
  return std::uniform_int_distribution<int>(low, high)(random());
}

}  // namespace

Scene_ChatTest* Scene_ChatTest::scene() { return create(); }

Scene_ChatTest* Scene_ChatTest::create() {
  auto* scene = new Scene_ChatTest();
  return engine::autoreleasedOrNull(scene, scene->init());
}

void Scene_ChatTest::replaceScene() { CommonScene::replaceScene(SceneId_Title); }

long long Scene_ChatTest::getCurrentTimeMillisecond() {
  return static_cast<long long>(engine::Clock::getInstance()->now() * 1000.0);
}

void Scene_ChatTest::onEnter() {
  CommonScene::onEnter();
  // Entering again keeps the nodes already built, which would otherwise be added twice.
  if (!m_root) build();
}

void Scene_ChatTest::build() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  m_root = engine::Layer::create();
  addChild(m_root);
  m_strip = engine::Layer::create();
  m_strip->setPosition(0, win.height);
  // The strip is laid out for a width of 640 and hangs from the top edge: a window 960 wide scales
  // it by 1.5, and the ticker's negative y falls below the edge.
  m_strip->setScale(win.width / 640.0f);
  m_root->addChild(m_strip);
  setChattingSimpleLabel(m_strip, kTickerAt, kTickerWidth);

  m_menu = engine::Menu::create();
  m_menu->setPosition(0, 0);
  m_root->addChild(m_menu);
  const char* picture = GameUtil::getFileName2MultiLanguage("dungeon_button.png");
  for (int tag = Tag_Gacha; tag <= Tag_OpenChat; ++tag) {
    engine::Sprite* pressed = engine::Sprite::create(picture);
    pressed->setColor(engine::Color3B(100, 100, 100));
    engine::MenuItemSprite* button =
        engine::MenuItemSprite::create(engine::Sprite::create(picture), pressed, nullptr,
                                       [this](engine::Ref* sender) { menuButtonClicked(sender); });
    const engine::Size size = button->getContentSize();
    button->setTag(tag);
    // Buttons stand left to right with a gap of 10: at a width of 100, tag 0 is centred at 60 and
    // tag 1 at 170.
    button->setPosition(size.width / 2 + kButtonGap * (tag + 1) + tag * size.width,
                        kButtonGap + size.height / 2);
    m_menu->addChild(button);
  }
}

void Scene_ChatTest::menuButtonClicked(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  switch (button->getTag()) {
    case Tag_Gacha:
      return feedBatch("gacha", false);
    case Tag_Chat:
      return feedBatch("chat", true);
    case Tag_Raid:
      return feedBatch("raid", false);
    case Tag_OpenChat:
      ChatLayer::getInstance()->activity(kChatWindowZ);
      return;
    default:
      return;
  }
}

void Scene_ChatTest::feedBatch(const std::string& stype, bool chat) {
  m_batchStart = getCurrentTimeMillisecond();
  for (int i = 0; i < kBatchSize; ++i) {
    ReceivedData message;
    message.ptype = "data";
    message.stype = stype;
    // Five of the ten values pass, so about half of the chat lines carry the raid word; the gacha
    // and raid batches never do.
    message.msg = chat && randomBetween(0, 9) <= 4 ? kRaidWord : kTestText;
    message.nick = kNicknames[randomBetween(0, 9)];
    message.mon_id = randomBetween(1, kLastMonsterId);
    message.leader_mon_id = kLeaderMonsterId;
    message.uid = message.cid = message.gid = message.user_lv = 1;
    WebsocketManager::getInstance()->testChatAddData(message);
    callback_network_websocket(message);
  }
  m_batchEnd = getCurrentTimeMillisecond();
  engine::logInfo("time gap : %d", static_cast<int>(m_batchEnd - m_batchStart));
}
