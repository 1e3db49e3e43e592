/*
 * Shows the guild ranking, last season's ranking and the rank rewards as tabs of one list, beside
 * an info side with the season countdown, the guild's own record and the rules. init builds both
 * sides once; after that drawList swaps the rows whenever another tab is touched, and update keeps
 * the countdown running. Rankings come from m_pGameData, rewards from the data sheet. When the
 * screen has moved out, moveOutEnd removes it and brings the guild window back in.
 */
#include "modes/Basecamp_guild_rank.h"

#include <algorithm>

#include "core/CountdownClock.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "framework/LanguageFont.h"
#include "framework/ScrollLayer.h"
#include "modes/ArenaScreen.h"
#include "modes/Basecamp_guild.h"
#include "modes/ListTabs.h"

namespace {

using GuildScreen::number;
using GuildScreen::text;
using GuildScreen::ui;

constexpr int kPanelType = 7;
// Text numbers of the tab captions, in the order of the tabs.
constexpr int kTabCaptions[ListTabs::kCount] = {292, 289, 290};

// Adds the badge of a rank to the parent. A rank without an icon adds nothing and gives null, so
// the row simply stays without a badge.
engine::Sprite* rankIconSprite(int rankId, const engine::Vec2& at, engine::Node* parent) {
  const std::string icon = GuildScreen::rankIcon(rankId);
  if (icon.empty()) return nullptr;
  engine::Sprite* badge = engine::Sprite::create(icon);
  badge->setPosition(at);
  parent->addChild(badge);
  return badge;
}

// The reward's picture by its type: guild points (8) or an arena reward's; null for
// a type without one or a missing row.
engine::Node* rewardPicture(const Json::Value& row) {
  const int type = number(row["reward_type"]);
  if (type == 8) return engine::Sprite::create("icon_guild_pt.png");
  return ArenaScreen::rewardPicture(type, number(row["reward_item"]));
}

}  // namespace

Basecamp_guild_rank* Basecamp_guild_rank::create() {
  return engine::createAndInit<Basecamp_guild_rank>();
}

bool Basecamp_guild_rank::init() {
  if (!CommonTwoFrameLayer::init("guild_bg.jpg", engine::Color3B(255, 255, 255), kPanelType))
    return false;
  // Has to come first, because everything below is added to the panels that m_window holds.
  m_window = GuildScreen::buildListWindow(m_leftPanel, m_rightPanel, m_designSize);
  ListTabs::add(m_window.listPanel, kTabCaptions);
  m_timerLabel = ArenaScreen::addTimePanel(m_window.infoLayer, m_designSize);
  // Fills the label right away, so it does not stay empty until the first update.
  updateTimer();
  GuildScreen::addSeasonRecordBox(m_window.infoLayer, {140.0f, m_designSize.height / 2.0f - 122.0f},
                                  m_pGameData->myGuildRank);
  buildRules();

  // drawList does nothing for the tab that is already open, so this first call depends on m_tab
  // starting with a value other than Tab_Ranking.
  drawList(Tab_Ranking);
  buildOwnRank();
  scheduleUpdate();
  return true;
}

void Basecamp_guild_rank::buildRules() {
  engine::Node* box = GameUtil::makeFrameByFourPiece("box_moninfo", 270.0f, 180.0f, false);
  box->setPosition(140.0f, m_designSize.height / 2.0f + 22.0f);
  m_window.infoLayer->addChild(box);
  engine::Node* bar = makeTitleBar(260.0f);
  bar->setPosition(0.0f, 70.0f);
  box->addChild(bar);
  engine::Label* title = GuildScreen::addLabel(bar, ui(291), 15.0f, {-115.0f, 0.0f}, {0.0f, 0.5f},
                                               GuildScreen::kCaptionColor);
  GameUtil::setScale2Width(title, 130.0f);

  ScrollLayer* rules = ScrollLayer::scrollViewWithRect(engine::Rect(0.0f, 0.0f, 260.0f, 140.0f),
                                                       ScrollLayer::kVertical);
  rules->setPosition(-130.0f, -85.0f);
  box->addChild(rules);
  engine::Label* words =
      engine::Label::createWithTTF(GuildScreen::gameText(kRulesText), currentLanguageFont(), 12.0f);
  words->setDimensions(260.0f, 0.0f);
  words->setHorizontalAlignment(engine::TextHAlignment::LEFT);
  words->setAnchorPoint({0.0f, 1.0f});
  // The height is known only once the width is fixed and the text has been wrapped. The extra 10
  // leaves 5 units above and 5 below: a text 290 high gives a layer of 300, with its upper edge
  // placed at 295 and the cursor at 140 - 300 = -160.
  const float height = words->getContentSize().height + 10.0f;
  rules->setContentLayerSize(engine::Size(260.0f, height));
  const float top = rules->getContentLayerSize().height;
  words->setPosition(0.0f, top - 5.0f);
  rules->getContentLayer()->addChild(words);
  // The view opens at the text's start.
  rules->setCursor(140.0f - top);
}

void Basecamp_guild_rank::buildOwnRank() {
  const Json::Value& own = m_pGameData->myGuildRank;
  engine::Node* box = GameUtil::makeFrame("arena_ranking_box", 124.0f, false);
  box->setPosition(72.0f, 30.0f);
  m_window.listPanel->addChild(box);
  // Both a place and at least one point are needed. A guild with g_rank 5 but 0 points is shown
  // with " -".
  const bool ranked = number(own["g_rank"]) > 0 && number(own["g_rank_point"]) >= 1;
  GuildScreen::addLabel(box, ui(94) + (ranked ? " " + text(own["g_rank"]) : std::string(" -")),
                        14.0f, {0.0f, 0.0f}, {0.5f, 0.5f}, GuildScreen::kCaptionColor);
  GuildScreen::addLabel(m_window.listPanel, text(own["g_nm"]), 15.0f, {140.0f, 30.0f},
                        {0.0f, 0.5f});
  GuildScreen::addLabel(m_window.listPanel, text(own["g_rank_point"]), 18.0f, {320.0f, 30.0f},
                        {1.0f, 0.5f}, GuildScreen::kCaptionColor);
}

engine::Node* Basecamp_guild_rank::makeTitleBar(float width) {
  return GuildScreen::makeTitleBar(width);
}

void Basecamp_guild_rank::update(float /*dt*/) { updateTimer(); }

// The server gives the seconds left at the moment of its answer, so the time passed since then is
// taken off. With 3600 seconds received at 1000, the clock at 1600 leaves 3000. After the season's
// end the result is held at 0. guildSeasonRecvTime must come from the same clock as nowSeconds.
void Basecamp_guild_rank::updateTimer() {
  const int remain = number(m_pGameData->guildSeason["season_remain_sec"]);
  const int left =
      std::max(0, remain + m_pGameData->guildSeasonRecvTime - CountdownClock::nowSeconds());
  ArenaScreen::showCountdown(m_timerLabel, ArenaScreen::countdownWithDays(left));
}

void Basecamp_guild_rank::drawList(int tab) {
  // The cast turns a negative tab into a very large number, so this one comparison catches values
  // on both sides of the range: -1 and 99 both become Tab_Ranking.
  if (static_cast<unsigned>(tab) > static_cast<unsigned>(Tab_Rewards)) tab = Tab_Ranking;
  // Touching the open tab keeps its rows and scroll position. It also means that calling this
  // again for the same tab does not show changed data.
  if (tab == m_tab) return;
  m_tab = tab;
  ListTabs::show(m_window.listPanel, tab);
  m_window.scrollList->getContentLayer()->removeAllChildren();
  m_window.scrollList->resumeScrollTimer();

  std::vector<engine::Node*> rows;
  if (tab == Tab_Rewards) {
    auto& table = DataSheet::getInstance()->m_guildMatchRewardMap;
    int count = 0;
    // The table is walked from its last entry to its first, and the place is counted along the way
    // instead of being read from the row. The entry with the last key therefore gets place 1.
    for (auto row = table.rbegin(); row != table.rend(); ++row)
      rows.push_back(getRewardBox(++count, &row->second));
  } else {
    Json::Value& list = tab == Tab_Ranking ? m_pGameData->guildRank : m_pGameData->guildRankLast;
    if (list.isArray()) {
      for (Json::Value& row : list) rows.push_back(getRankBox(&row));
    }
  }
  GuildScreen::placeRows(m_window.scrollList, rows, kRowHeight);
}

engine::Node* Basecamp_guild_rank::getRankBox(Json::Value* rowValue) {
  const Json::Value& row = *rowValue;
  engine::Sprite* box = engine::Sprite::create("arena_ranking_panel.png");
  const float h = box->getContentSize().height;
  ArenaScreen::addPlaceNumber(box, number(row["g_rank"]), {32.0f, h / 2});
  rankIconSprite(number(row["g_rank_id"]), {80.0f, h / 2}, box);
  // The name starts at x 110 and is given a width of 150, so it reaches 260 at most. The points
  // are anchored on the right at 290 and grow towards it.
  engine::Label* name =
      GuildScreen::addLabel(box, text(row["g_nm"]), 14.0f, {110.0f, h / 2}, {0.0f, 0.5f});
  GameUtil::setScale2Width(name, 150.0f);
  GuildScreen::addLabel(box, text(row["g_rank_point"]), 14.0f, {290.0f, h / 2}, {1.0f, 0.5f},
                        GuildScreen::kCaptionColor);
  return box;
}

// The place is handed in by drawList, which counts it; the row supplies the rank, its texts and
// the reward.
engine::Node* Basecamp_guild_rank::getRewardBox(int place, Json::Value* rowValue) {
  const Json::Value& row = *rowValue;
  engine::Sprite* box = engine::Sprite::create("arena_ranking_panel.png");
  const float h = box->getContentSize().height;
  ArenaScreen::addPlaceNumber(box, place, {32.0f, h / 2});
  rankIconSprite(number(row["rank_id"]), {78.0f, h / 2}, box);
  ArenaScreen::addTierTitle(box, number(row["rank_name"]), number(row["reward_desc"]), 150.0f);

  engine::Sprite* back = engine::Sprite::create("arena_reward_box.png");
  back->setPosition(280.0f, 30.0f);
  box->addChild(back);
  // A reward type without a picture leaves the back plate empty, and the amount is still written.
  if (engine::Node* picture = rewardPicture(row)) {
    picture->setPosition(280.0f, 36.0f);
    box->addChild(picture);
  }
  ArenaScreen::addRewardAmount(box, number(row["reward_value"]), 280.0f);
  return box;
}

// Tabs react when the finger goes down, not when it is lifted. ListTabs::at gives a negative
// number when no tab was hit. The sound also plays for the tab already open, though drawList then
// changes nothing.
bool Basecamp_guild_rank::onTouchBegan(engine::Touch* touch) {
  m_listTouch.began(m_window.scrollList, touch);
  const int tab = ListTabs::at(m_window.listPanel, touch->getLocation(), kTabCount);
  if (tab >= 0) {
    SoundManager::getInstance()->playSound(GuildScreen::kButtonSound);
    drawList(tab);
  }
  return true;
}

void Basecamp_guild_rank::onTouchMoved(engine::Touch* touch) { m_listTouch.moved(touch); }

// The result of ended is ignored because the rows have no action of their own; the call only
// finishes the scroll gesture. Each release is then checked for closing the window.
void Basecamp_guild_rank::onTouchEnded(engine::Touch* touch) {
  m_listTouch.ended(touch);
  GuildScreen::closeAt(this, m_window, touch->getLocation());
}

// The order matters. The previous layer is looked up while this one is still in place, and the
// RefPtr keeps it alive. removeFromParent may destroy this object, so afterwards only the local
// hub is used and no member. If the previous layer is not a Basecamp_guild, this one is just
// removed.
void Basecamp_guild_rank::moveOutEnd() {
  engine::RefPtr<Basecamp_guild> hub(dynamic_cast<Basecamp_guild*>(getPreviousLayer()));
  removeFromParent();
  if (hub) hub->comeIn();
}

void Basecamp_guild_rank::onExit() {
  // Undoes the scheduleUpdate of init, so the countdown is no longer refreshed once the screen has
  // left.
  unscheduleUpdate();
  CommonTwoFrameLayer::onExit();
}
