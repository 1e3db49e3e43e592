// The four lists of the guild match window: how a tab is shown and its rows built.
#include <algorithm>
#include <vector>

#include "basecamp/MonsterBox.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "framework/ScrollLayer.h"
#include "modes/Basecamp_guild_battle.h"
#include "modes/ListTabs.h"
#include "network/GuildBattleInfo.h"

namespace {

using GuildScreen::number;
using GuildScreen::text;
using GuildScreen::ui;

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kLevel(241, 170, 68);
const engine::Color3B kRed(214, 40, 11);
const engine::Color3B kGreen(15, 252, 178);
const engine::Color3B kBlue(86, 209, 255);
const engine::Color3B kRivalGreen(30, 229, 175);
const engine::Color3B kGold(255, 192, 0);
// Indexed by the tab number in drawList, so the order must follow the Tab enum: opponent panels
// take 88 units, the three text lists 30.
constexpr float kRowHeights[Basecamp_guild_battle::kTabCount] = {88.0f, 30.0f, 30.0f, 30.0f};
// One x for each team slot; getEnemyBox reads it with the same index it uses for
// opponent->monsters.
constexpr float kCardX[GuildBattleInfo::kTeamSize] = {32.0f, 80.0f, 126.0f, 172.0f, 218.0f};
constexpr float kLineY = 5.0f;

engine::Label* addLine(engine::Node* row, const std::string& words, float x,
                       const engine::Vec2& anchor, const engine::Color3B& color = kWhite) {
  return GuildScreen::addLabel(row, words, 12.0f, {x, kLineY}, anchor, color);
}

// A fit of 0 leaves the label at its natural width; a positive one is the width that a long name
// is scaled to.
engine::Label* addCentred(engine::Node* row, const std::string& words, float x,
                          const engine::Color3B& color = kWhite, float fit = 0.0f) {
  engine::Label* label = addLine(row, words, x, {0.5f, 0.0f}, color);
  if (fit > 0.0f) GameUtil::setScale2Width(label, fit);
  return label;
}

// A value below 1 shows as "(0)", so a loss of points is not shown as a negative number: -5 gives
// "(0)", 12 gives "(+12)".
std::string gained(int points) {
  return points < 1 ? std::string("(0)") : "(+" + std::to_string(points) + ")";
}

}  // namespace

// The unsigned comparison catches negative tabs as well, since -1 turns into a huge number, and
// both cases fall back to the opponents. As m_tab starts at -1, the first call builds a list
// whatever it is given. Later calls with the shown tab return early, so changed data does not
// appear until m_tab differs from the requested tab.
void Basecamp_guild_battle::drawList(int tab) {
  if (static_cast<unsigned>(tab) >= static_cast<unsigned>(kTabCount)) tab = Tab_Opponents;
  if (tab == m_tab) return;
  m_tab = tab;
  ListTabs::show(m_window.listPanel, tab, kTabCount);
  // The old rows must go before the new ones are placed, because all four tabs share this one
  // content layer.
  m_window.scrollList->getContentLayer()->removeAllChildren();
  m_window.scrollList->resumeScrollTimer();

  std::vector<engine::Node*> rows;
  if (tab == Tab_Opponents) {
    for (auto& [account, opponent] : m_pGameData->guildMatchEnemies) {
      engine::Node* row = getEnemyBox(&opponent);
      // The row carries the address of the entry inside guildMatchEnemies, not a copy. It holds
      // only while that entry stays in the container, so rows must not be used after their entry
      // is removed.
      row->setUserData(&opponent);
      rows.push_back(row);
    }
  } else {
    Json::Value& source = tab == Tab_Results        ? m_pGameData->guildMatchResult
                          : tab == Tab_SeasonRecord ? m_pGameData->guildSeasonRecord
                                                    : m_pGameData->guildMemberRank;
    // Anything but an array, such as a null value before data has arrived, gives no rows, and the
    // tab is then shown empty.
    if (source.isArray()) {
      for (Json::Value& row : source) {
        rows.push_back(tab == Tab_Results        ? getMatchResult(&row)
                       : tab == Tab_SeasonRecord ? getSeasonRecord(&row)
                                                 : getMemberRank(&row));
      }
    }
  }
  GuildScreen::placeRows(m_window.scrollList, rows, kRowHeights[tab]);
}

// Builds one opponent's panel: up to five monster cards, the level, the names and the attack
// button. With enemy_nickname "A" and nickname "B" the names read "A vs B"; with an empty nickname
// just "A".
engine::Node* Basecamp_guild_battle::getEnemyBox(GuildBattleInfo* opponent) {
  engine::Sprite* panel = engine::Sprite::create("arena_team_panel.png");
  const float h = panel->getContentSize().height;
  for (int slot = 0; slot < GuildBattleInfo::kTeamSize; ++slot) {
    const CustomMonsterData& monster = opponent->monsters[slot];
    MonsterBox* card = MonsterBox::create();
    if (!card) continue;
    // The id is set first and read back below: a box that did not take it reports a different id
    // and is not added to the panel.
    card->setMonsterID(monster.monID, monster.level, monster.enhanceLv, monster.skills[0].level,
                       monster.skills[1].level, monster.skills[2].level, monster.skills[3].level);
    // An empty or unknown slot stays empty.
    if (monster.monID == 0 || card->getMonsterId() != monster.monID) continue;
    card->setScale(0.7f);
    card->setPosition(kCardX[slot], 51.0f);
    panel->addChild(card);
  }
  GuildScreen::addLabel(panel, "Lv." + std::to_string(opponent->lv), 12.0f, {15.0f, 15.0f},
                        {0.0f, 0.5f}, kLevel);
  std::string names = opponent->enemy_nickname;
  if (!opponent->nickname.empty()) names += " vs " + opponent->nickname;
  GuildScreen::addLabel(panel, names, 13.0f, {70.0f, 15.0f}, {0.0f, 0.5f});
  const auto picture = [](const char* name) { return GameUtil::getFileName2MultiLanguage(name); };
  engine::Sprite* button = nullptr;
  // A nonzero account means the lose mark and the revenge picture; zero means the plain battle
  // button, placed a little higher because no mark shares the space.
  if (opponent->account != 0) {
    engine::Sprite* lost = engine::Sprite::create(picture("text_lose.png"));
    lost->setPosition(277.0f, h / 2 + 20.0f);
    panel->addChild(lost);
    button = engine::Sprite::create(picture("arena_revenge.png"));
    button->setPosition(277.0f, h / 2 - 2.0f);
  } else {
    button = engine::Sprite::create(picture("arena_icon_battle.png"));
    button->setPosition(280.0f, h / 2 + 10.0f);
  }
  // Both pictures get the same tag, so the button can be found without knowing which one was
  // chosen.
  panel->addChild(button, 0, kAttackButtonTag);
  return panel;
}

engine::Node* Basecamp_guild_battle::getMatchResult(Json::Value* rowValue) {
  const Json::Value& row = *rowValue;
  engine::Sprite* line = engine::Sprite::create("guildwar_dotedline.png");
  // enemy_yn swaps the two name colours: at 0 the left name is green and the right one red,
  // otherwise the other way round.
  const bool rivalAttacked = number(row["enemy_yn"]) != 0;
  addCentred(line, text(row["nickname"]), 60.0f, rivalAttacked ? kRed : kGreen, 105.0f);
  addCentred(line, "vs", 120.0f);
  addCentred(line, text(row["enemy_nickname"]), 180.0f, rivalAttacked ? kGreen : kRed, 105.0f);
  const int points = number(row["match_point"]);
  // The sign of the points alone picks the wording: 3 gives text 88 with "(+3)" in blue, while 0
  // or less gives text 89 with "(0)" in red.
  if (points < 1) {
    addCentred(line, ui(89) + gained(points), 270.0f, kRed);
  } else {
    addCentred(line, ui(88) + gained(points), 270.0f, kBlue);
  }
  return line;
}

engine::Node* Basecamp_guild_battle::getSeasonRecord(Json::Value* rowValue) {
  const Json::Value& row = *rowValue;
  engine::Sprite* line = engine::Sprite::create("guildwar_dotedline.png");
  addCentred(line, text(row["g_nm"]), 60.0f, kGreen, 105.0f);
  addCentred(line, "vs", 120.0f);
  addCentred(line, text(row["target_g_nm"]), 180.0f, kRivalGreen, 105.0f);
  struct Outcome {
    int text;
    engine::Color3B color;
  };
  // The position in this table is match_result minus 1, so the order matters: 1 picks text 88, 4
  // picks text 285.
  const Outcome outcomes[] = {{88, kBlue},
                              {89, kRed},
                              {284, engine::Color3B(146, 208, 80)},
                              {285, engine::Color3B(237, 125, 49)}};
  const int result = number(row["match_result"]);
  const std::string points = gained(number(row["g_rank_point"]));
  // Keeps the index within 0 to 3; a missing or new result value would otherwise read outside the
  // table.
  if (result >= 1 && result <= 4) {
    const Outcome& outcome = outcomes[result - 1];
    addCentred(line, ui(outcome.text) + points, 270.0f, outcome.color);
  } else {
    // An outcome without words: the points alone.
    addCentred(line, points, 270.0f);
  }
  return line;
}

// The first three columns are anchored at their left edge so that they line up from row to row;
// the two figures after them are centred on their x.
engine::Node* Basecamp_guild_battle::getMemberRank(Json::Value* rowValue) {
  const Json::Value& row = *rowValue;
  engine::Sprite* line = engine::Sprite::create("guildwar_dotedline.png");
  addLine(line, "Rank " + text(row["rank"]), 10.0f, {0.0f, 0.0f});
  addLine(line, "LV." + text(row["lv"]), 70.0f, {0.0f, 0.0f}, kBlue);
  engine::Label* name = addLine(line, text(row["nickname"]), 110.0f, {0.0f, 0.0f}, kGold);
  // Starting at x 110, a name fitted to 120 units ends near 230, just ahead of the figure centred
  // at 240.
  GameUtil::setScale2Width(name, 120.0f);
  addCentred(line, std::to_string(number(row["g_exp"])), 240.0f, kBlue);
  addCentred(line, "(" + text(row["g_exp_per"]) + "%)", 270.0f);
  return line;
}
