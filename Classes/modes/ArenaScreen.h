#pragma once
// What the arena's sub-screens share: their list window on the arena background, the season
// countdown panel, the player's win and loss record box, the player's ranking line
// under the list, and the way back to the arena window when a screen has slid out.
#include <string>

#include "engine/base/Types.h"
#include "modes/GuildScreen.h"

class CommonTwoFrameLayer;
struct ArenaRank;
namespace engine {
class Label;
class Node;
}  // namespace engine

namespace ArenaScreen {

constexpr int kPanelType = 5;
constexpr int kButtonSound = 20;
const engine::Color3B kLevelColor(241, 170, 68);
// The width the countdown panel fits its texts to.
constexpr float kCountdownWidth = 90.0f;

// Builds the screen's two-panel window on the arena background, then its list window
// (both halves scaled to the window); false when set-up fails.
bool initWindow(CommonTwoFrameLayer* screen, GuildScreen::ListWindow& window);
// The countdown panel at the top of the left half; returns its label.
engine::Label* addTimePanel(engine::Node* layer, const engine::Size& design);

// Seconds left in the season by the local clock, never below 0.
int secondsLeft();
// Days, the day word (UI text 52), then hours of the day, minutes and seconds.
std::string countdownWithDays(int seconds);
// Whole hours, minutes and seconds.
std::string countdownInHours(int seconds);
// Shows `text` on the countdown label at its font size (12), fitted to `width`.
void showCountdown(engine::Label* label, const std::string& text, float width = kCountdownWidth);

// Whole per cent of wins among the fights; 0 without fights.
int winRate(int wins, int losses);
// The rankings' record box ("arena_ranking_record_box") of `own` in the left half.
void addRankRecordBox(engine::Node* info, const engine::Size& design, const ArenaRank& own);
// The record box: its title and the wins, losses and win rate of `own`, on `frame`.
void addRecordBox(engine::Node* frame, const ArenaRank& own);
// The player's ranking line on the panel: rank, level, nickname and rating of `own`
// when it is the player's row; otherwise "-" for rank and rating beside the player's
// own level and nickname.
void addOwnRankLine(engine::Node* panel, const ArenaRank& own);
// The place of a ranking or reward row in the big ranking digits, centred at `at`.
void addPlaceNumber(engine::Node* row, int place, const engine::Vec2& at);
// A reward's amount in the small digits (scaled 0.9) under its picture, centred at
// (x, 14) of the row.
void addRewardAmount(engine::Node* row, int amount, float x, int zOrder = 0);
// A reward tier's name (game text `nameText`) and its description (`descriptionText`,
// wrapped at `descriptionWidth`) right of the tier's badge in a row.
void addTierTitle(engine::Node* row, int nameText, int descriptionText, float descriptionWidth);
// The badge picture of the reward tier `rankId`; empty when the table has no such tier.
std::string rankIcon(int rankId);

// The picture of a reward by its type (1 gold, 2 gems, 3 social points, 4 the monster
// `item`, 5 the part `item`, 6 a rune, 7 stamina); null for other types and for a
// monster or part the tables lack.
engine::Node* rewardPicture(int type, int item);

// The screen has slid out: it leaves and the arena window slides back in.
void returnToArena(CommonTwoFrameLayer* screen);

}  // namespace ArenaScreen
