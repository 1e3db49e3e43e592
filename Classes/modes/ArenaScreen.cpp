/*
 * Builds the pieces that the arena's sub-screens put together: window, countdown, record box,
 * ranking line and reward pictures. The functions keep no state of their own; they read the shared
 * GameData and DataSheet or the ArenaRank passed in, and attach new nodes to the parent they are
 * given. For the countdown, a screen keeps the label from addTimePanel and feeds it secondsLeft
 * through one of the two formatters and showCountdown. returnToArena ends a sub-screen and wakes
 * the arena window behind it.
 */
#include "modes/ArenaScreen.h"

#include <algorithm>
#include <cstdio>

#include "basecamp/MonsterBox.h"
#include "core/CountdownClock.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonTwoFrameLayer.h"
#include "modes/Basecamp_Arena.h"
#include "modes/GuildScreen.h"
#include "network/ArenaRank.h"

namespace ArenaScreen {

namespace {

using GuildScreen::addLabel;
using GuildScreen::ui;

const engine::Color3B kCaptionColor = GuildScreen::kCaptionColor;
constexpr float kCountdownFontSize = 12.0f;

// Account 0 marks a record without a player, so it never matches, even while the user's own
// account is still 0.
bool isPlayers(const ArenaRank& own) {
  return own.account != 0 && own.account == GameData::sharedDirector()->userInfo.account;
}

}  // namespace

bool initWindow(CommonTwoFrameLayer* screen, GuildScreen::ListWindow& window) {
  // The qualified name calls the base version directly, so a screen that overrides init can use
  // this from its own init without recursion.
  if (!screen->CommonTwoFrameLayer::init("arena_bg.png", engine::Color3B(255, 255, 255),
                                         kPanelType)) {
    return false;
  }
  // The panels and the design size are read from the screen, so its init has to come first.
  window =
      GuildScreen::buildListWindow(screen->getLeftPanel(), screen->getRightPanel(),
                                   screen->getDesignSize(), GuildScreen::InfoLayerScale::ToWindow);
  return true;
}

engine::Label* addTimePanel(engine::Node* layer, const engine::Size& design) {
  engine::Sprite* panel = engine::Sprite::create("arena_time_panel.png");
  panel->setPosition(60.0f, design.height / 2.0f + 140.0f);
  layer->addChild(panel);
  const engine::Size size = panel->getContentSize();
  engine::Label* title = addLabel(panel, ui(74), 14.0f, {size.width / 2, size.height / 2 + 12.0f},
                                  {0.5f, 0.5f}, kCaptionColor);
  GameUtil::setScale2Width(title, kCountdownWidth);
  // The label starts empty; the first showCountdown gives it text and fits its width.
  return addLabel(panel, "", kCountdownFontSize, {size.width / 2, size.height / 2 - 8.0f},
                  {0.5f, 0.5f}, kCaptionColor);
}

int secondsLeft() {
  const GameData* data = GameData::sharedDirector();
  // The remaining time counts from the moment it was received: 600 seconds received at clock 1000
  // leave 500 at clock 1100. Past the end the difference turns negative and is held at 0.
  return std::max(0, data->arenaRemainSec + data->arenaRecvTime - CountdownClock::nowSeconds());
}

std::string countdownWithDays(int seconds) {
  char line[96];
  // Each unit is cut down to its remainder within the next larger one: 93784 seconds give 1 day
  // and 02:03:04.
  std::snprintf(line, sizeof line, "%d%s %02d:%02d:%02d", seconds / 86400, ui(52).c_str(),
                seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
  return line;
}

std::string countdownInHours(int seconds) {
  char line[48];
  // Hours are not wrapped at 24, so 93784 seconds read 26:03:04.
  std::snprintf(line, sizeof line, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return line;
}

void showCountdown(engine::Label* label, const std::string& text, float width) {
  // Callers may pass the same text repeatedly; an unchanged one returns before the font is reset
  // and fitted again.
  if (!label || label->getString() == text) return;
  label->setString(text);
  // Fitting shrinks the font: each new text is fitted from the countdown's own size.
  label->setFontSize(kCountdownFontSize);
  GameUtil::setScale2Width(label, width);
}

int winRate(int wins, int losses) { return GuildScreen::winRate(wins, losses, 0); }

void addRankRecordBox(engine::Node* info, const engine::Size& design, const ArenaRank& own) {
  engine::Node* box = GameUtil::makeFrame("arena_ranking_record_box", 270.0f, false);
  box->setPosition(140.0f, design.height / 2.0f - 122.0f);
  info->addChild(box);
  addRecordBox(box, own);
}

void addRecordBox(engine::Node* frame, const ArenaRank& own) {
  engine::Node* bar = GuildScreen::makeTitleBar(260.0f);
  bar->setPosition(0.0f, 30.0f);
  frame->addChild(bar);
  addLabel(bar, ui(87), 15.0f, {-115.0f, 0.0f}, {0.0f, 0.5f}, kCaptionColor);
  // Each row holds a UI text number, its height in the box and its value; captions are anchored
  // left at -120 and values right at 120, so long numbers grow inwards.
  const struct {
    int text;
    float y;
    std::string value;
  } rows[] = {{88, 7.0f, std::to_string(own.win)},
              {89, -13.0f, std::to_string(own.lose)},
              {90, -33.0f, std::to_string(winRate(own.win, own.lose)) + "%"}};
  for (const auto& row : rows) {
    addLabel(frame, ui(row.text), 12.0f, {-120.0f, row.y}, {0.0f, 0.5f});
    addLabel(frame, row.value, 12.0f, {120.0f, row.y}, {1.0f, 0.5f});
  }
}

void addOwnRankLine(engine::Node* panel, const ArenaRank& own) {
  const GameData* data = GameData::sharedDirector();
  // One test decides all four fields, so the line never mixes the rank or rating of `own` with the
  // user's stored name and level.
  const bool ranked = isPlayers(own);
  engine::Node* box = GameUtil::makeFrame("arena_ranking_box", 124.0f, false);
  box->setPosition(72.0f, 30.0f);
  panel->addChild(box);
  addLabel(box, ui(94) + " " + (ranked ? std::to_string(own.rank) : std::string("-")), 14.0f,
           {0.0f, 0.0f}, {0.5f, 0.5f}, kCaptionColor);
  const int level = ranked ? own.lv : data->userInfo.lv;
  addLabel(panel, "Lv." + std::to_string(level), 14.0f, {140.0f, 43.0f}, {0.0f, 0.5f}, kLevelColor);
  addLabel(panel, ranked ? own.nickname : data->userInfo.nickname, 15.0f, {140.0f, 22.0f},
           {0.0f, 0.5f});
  addLabel(panel, ranked ? std::to_string(own.rating) : std::string("-"), 18.0f, {320.0f, 30.0f},
           {1.0f, 0.5f}, kCaptionColor);
}

void addPlaceNumber(engine::Node* row, int place, const engine::Vec2& at) {
  // The digit strip starts at '0' with cells 26 wide and 36 high, so it has no cell for a minus
  // sign; `place` must not be negative.
  engine::LabelAtlas* digits =
      engine::LabelAtlas::create(std::to_string(place), "arena_number.png", 26, 36, '0');
  digits->setAnchorPoint({0.5f, 0.5f});
  digits->setPosition(at);
  row->addChild(digits);
}

void addRewardAmount(engine::Node* row, int amount, float x, int zOrder) {
  // This strip starts at '+', so '0' is its sixth cell (character 48 minus 43 is 5 cells on).
  engine::LabelAtlas* digits =
      engine::LabelAtlas::create(std::to_string(amount), "numberset_a.png", 9, 21, '+');
  digits->setAnchorPoint({0.5f, 0.5f});
  digits->setPosition(x, 14.0f);
  digits->setScale(0.9f);
  row->addChild(digits, zOrder);
}

void addTierTitle(engine::Node* row, int nameText, int descriptionText, float descriptionWidth) {
  constexpr int kEnglish = 1;
  engine::Label* name = addLabel(row, GuildScreen::gameText(nameText), 20.0f, {102.0f, 40.0f},
                                 {0.0f, 0.5f}, kLevelColor);
  // A long name is fitted to 105 points, while the description below wraps at its own width.
  GameUtil::setScale2Width(name, 105.0f);
  engine::Label* description =
      addLabel(row, GuildScreen::gameText(descriptionText), 10.0f, {102.0f, 17.0f}, {0.0f, 0.5f});
  description->setDimensions(descriptionWidth, 0.0f);
  GameUtil::setScale2Lang(description, kEnglish, 0.9f);
}

std::string rankIcon(int rankId) {
  const auto& table = DataSheet::getInstance()->m_arenaRewardDataMap;
  const auto tier = table.find(rankId);
  // A tier without an icon name also gives an empty string; otherwise the result would be the bare
  // ".png".
  if (tier == table.end() || tier->second.rank_icon.empty()) return std::string();
  return tier->second.rank_icon + ".png";
}

engine::Node* rewardPicture(int type, int item) {
  if (type == 4) {
    // The id is looked up before a card is built, so an unknown monster costs nothing and gives
    // null.
    if (DataSheet::getInstance()->m_monDataMap.count(item) == 0) return nullptr;
    MonsterBox* card = MonsterBox::create();
    if (!card) return nullptr;
    card->setMonsterID(item, 1, 0, 1, 1, 1, 1);
    card->setScale(0.6f);
    return card;
  }
  if (type == 5) {
    const auto& parts = DataSheet::getInstance()->m_partDataMap;
    const auto part = parts.find(item);
    if (part == parts.end()) return nullptr;
    engine::Sprite* picture = engine::Sprite::create(part->second.part_icon + ".png");
    picture->setScale(0.6f);
    return picture;
  }
  // Indexed by reward type. Entries 4 and 5 stay null because those types have returned above, and
  // entry 0 only keeps the index equal to the type.
  const char* const plain[] = {
      nullptr, "icon_gold.png", "icon_jewelry.png",          "icon_social_pt.png",
      nullptr, nullptr,         "rune_img_mini_qustion.png", "main_icon_stamina.png"};
  // The range test must stand before the lookup, since `type` indexes the array directly.
  if (type < 1 || type > 7 || !plain[type]) return nullptr;
  engine::Sprite* picture = engine::Sprite::create(plain[type]);
  if (type == 6) picture->setScale(0.44f);
  return picture;
}

void returnToArena(CommonTwoFrameLayer* screen) {
  // The previous layer is read before the screen leaves its parent, which may destroy the screen.
  // The RefPtr keeps the arena alive across the removal, and the cast gives null when another kind
  // of layer lies behind.
  engine::RefPtr<Basecamp_Arena> arena(dynamic_cast<Basecamp_Arena*>(screen->getPreviousLayer()));
  screen->removeFromParent();
  if (arena) arena->comeIn();
}

}  // namespace ArenaScreen
