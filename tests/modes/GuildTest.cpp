/*
 * Drives the guild window the way a player does: it logs in, enters the hub, taps buttons and
 * reads back the requests the server received and the texts on screen. UI texts are replaced by
 * their ids, so a test can tell which one a screen chose. openGuild() fills guild_, which
 * pressGuildButton() and createGuild() need. Taps that send a request are followed by a wait for
 * the answer and then half a second for the screen to come to rest. For guild battles,
 * prepareBattle() belongs before the battle scene is created and battleOnAuto() after.
 */
#include "GuildTest.h"

#include "battle/Scene_Game.h"

#include "core/GameData.h"
#include "core/TextManager.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonLayer.h"
#include "framework/CommonPopup.h"
#include "framework/CommonScene.h"
#include "framework/PopupManager.h"
#include "modes/Basecamp_guild.h"

namespace guildtest {

namespace {

// The highest text id that is loaded; a test that reads a later one needs this raised.
constexpr int kLastTextId = 320;
// Texts with a "%1" the screens fill.
constexpr int kFilledTexts[] = {49, 50, 51, 188};

// Text 56 becomes "T56" and text 49 becomes "T49 %1", which a screen then shows as "T49 59". Each
// language gets the same words, so the results do not depend on the one selected.
void loadGuildTexts() {
  Json::Value rows(Json::arrayValue);
  for (int id = 1; id <= kLastTextId; ++id) {
    bool filled = false;
    for (int fill : kFilledTexts) filled = filled || fill == id;
    Json::Value row;
    row["index"] = id;
    for (const char* language : {"ko", "en", "jp", "ch", "cz"})
      row[language] = "T" + std::to_string(id) + (filled ? " %1" : "");
    rows.append(row);
  }
  TextManager::sharedDirector()->DataLoadUI(&rows);
}

}  // namespace

void GuildTest::SetUp() {
  HubTest::SetUp();
  loadGuildTexts();
  // Board sizes as drawn; rows and their buttons are hit inside them.
  assets_.writePicture("notice_board.png", 540, 320);
  assets_.writePicture("notice_board_2.png", 420, 320);
  assets_.writePicture("friend_panel.png", 380, 76);
  assets_.writePicture("guild_panel.png", 400, 76);
  assets_.writePicture("friend_icon_button.png", 40, 40);
  assets_.writePicture("guildjoin_button.png", 90, 40);
}

// Changes a fresh login reply, so one test's account does not reach another. A guildId of 0 gives
// a player without a guild.
Json::Value GuildTest::loginAs(int account, int guildId) const {
  Json::Value login = loginReply();
  login["USR"]["account"] = account;
  login["USR"]["g_id"] = guildId;
  return login;
}

Basecamp_guild* GuildTest::openGuild(const Json::Value& login) {
  enterHub(login);
  tap(building(Scene_Basecamp::Button_Guild));
  settle();
  guild_ = dynamic_cast<Basecamp_guild*>(currentLayer());
  return guild_.get();
}

void GuildTest::pressGuildButton(int tag) {
  ASSERT_TRUE(guild_);
  tap(guild_->getButton(tag));
  // Some buttons ask the server and others only open a layer. Waiting until nothing is pending
  // suits both, where waiting for a certain path would not.
  pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; });
  settle();
}

void GuildTest::createGuild(const std::string& name) {
  ASSERT_TRUE(guild_);
  const int before = countOf("/guildCreate");
  tap(guild_->getButton(Basecamp_guild::Button_Create));
  CommonPopup* form = PopupManager::sharedDirector()->currentPopup();
  ASSERT_NE(form, nullptr);
  // Checked before the edit box is used, since another kind of popup may be on top if the tap did
  // not open the form.
  ASSERT_EQ(form->getKind(), PopupType_GuildMake);
  form->getEditBox()->setText(name);
  tap(form->getMenu()->getChildByTag(0));
  ASSERT_TRUE(answered("/guildCreate", before + 1));
}

// The count covers the requests since the list was last cleared. Arrival at the server is not
// enough: the client must also have nothing pending, or the test would read the screen before the
// reply was handled. False means that the wait ran out.
bool GuildTest::answered(const std::string& path, int count) {
  const bool done = pumpUntil([this, path, count] {
    return countOf(path) >= count && engine::HttpClient::getInstance()->pendingCount() == 0;
  });
  settle();
  return done;
}

void GuildTest::settle() { runFor(0.5); }

CommonLayer* GuildTest::currentLayer() {
  CommonScene* scene = CommonLayer::getRunningScene();
  return scene ? scene->getCurrentLayer() : nullptr;
}

// Keeps the order of arrival, so index 0 is the earliest request on that path.
std::vector<Json::Value> GuildTest::bodiesOf(const std::string& path) const {
  std::vector<Json::Value> bodies;
  for (const GameServer::Received& arrival : server_.received()) {
    if (arrival.path == path) bodies.push_back(arrival.data);
  }
  return bodies;
}

std::string GuildTest::popupTexts() {
  CommonPopup* popup = PopupManager::sharedDirector()->currentPopup();
  return popup ? textsIn(popup) : std::string();
}

void GuildTest::tapPopupButton(int tag) {
  CommonPopup* popup = PopupManager::sharedDirector()->currentPopup();
  ASSERT_NE(popup, nullptr);
  tap(popup->getMenu()->getChildByTag(tag));
  settle();
}

// Goes depth first: a label's own text comes before that of its children, and the text of the node
// passed in is left out. Two labels "LV.12" and "Sample Keeper" give "[LV.12][Sample Keeper]".
std::string GuildTest::textsIn(const engine::Node* node) {
  std::string texts;
  for (const engine::Node* child : node->getChildren()) {
    if (auto* label = dynamic_cast<const engine::Label*>(child))
      texts += "[" + label->getString() + "]";
    texts += textsIn(child);
  }
  return texts;
}

void GuildTest::prepareBattle() {
  Scene_Game::registerScenes();
  // A fixed seed makes the next battle run the same way each time.
  Scene_Game::setNextBattleSeed(7);
  assets_.writePicture("game_setbox.png", 200, 47);
  for (const char* speed : {"game_speed_x1.png", "game_speed_x2.png"}) {
    assets_.writePicture(speed, 30, 30);
  }
  // battleOnAuto() taps a switch, so auto play has to be off beforehand or that tap would turn it
  // off.
  GameData::sharedDirector()->setBattleAutoOn(false);
}

Scene_Game* GuildTest::battleOnAuto() {
  Scene_Game* battle = nullptr;
  if (!pumpUntil([&] {
        battle = dynamic_cast<Scene_Game*>(engine::Director::getInstance()->getRunningScene());
        return battle != nullptr;
      })) {
    return nullptr;
  }
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::Sprite* settings = battle->getSettingsBox();
  // The settings box slides in from the right, and a tap at its final place would miss it earlier.
  // With the 200 wide picture it has arrived once its x is at most the window width minus 200;
  // after 10 seconds the helper gives up and returns null.
  if (!engine::runUntil(
          [&] { return settings->getPositionX() <= win.width - settings->getContentSize().width; },
          10.0, hubtest::kFrame)) {
    return nullptr;
  }
  // The auto corner of the settings box.
  engine::TouchDispatcher::getInstance()->tap(engine::Vec2(win.width - 96, 23));
  engine::runFrames(1, hubtest::kFrame);
  return battle;
}

}  // namespace guildtest
