/*
 * Turns the quest rows of server replies into records and keeps them in two maps by quest id.
 * Three of the readers share one store step, which writes questList and then runs the tutorial
 * rules on the same quest; progress fills updatedList alone and runs no rule. A changed tutorial
 * text leaves through one process-wide writer, which keeps it in the player record until another
 * is installed.
 */
#include "core/QuestInfo.h"

#include <utility>

#include "core/GameData.h"
#include "core/ReplyRows.h"
#include "core/TableRow.h"

namespace {

constexpr int kHubEventQuest = 9;
constexpr int kHubEventProgress = 3;

// Quest, progress and the character of the tutorial text that they set to "1".
struct TutorialRule {
  int questId;
  int progress;
  size_t character;
};
constexpr TutorialRule kTutorialRules[] = {{10036, 1, 0}, {10041, 1, 1}, {10042, 2, 2}};

void keepTutorialText(const std::string& text) {
  GameData::sharedDirector()->userInfo.tutorial = text;
}

QuestInfo::TutorialWriter& tutorialWriter() {
  static QuestInfo::TutorialWriter writer = keepTutorialText;
  return writer;
}

QuestDetailInfo questOf(const Json::Value& row) {
  TableRow fields(row);
  QuestDetailInfo quest;
  quest.quest_id = fields.integer("quest_id");
  quest.act_value = fields.integer("act_value");
  quest.progress_act_value = fields.integer("progress_act_value");
  quest.progress = fields.integer("progress");
  quest.remain_sec = fields.integer("remain_sec");
  return quest;
}

void applyTutorialRules(const QuestDetailInfo& quest) {
  for (const TutorialRule& rule : kTutorialRules) {
    if (quest.quest_id != rule.questId || quest.progress != rule.progress) continue;
    // With the text "000", quest 10041 at progress 1 gives "010". Once the text holds that '1',
    // the same row read again calls no writer.
    std::string text = GameData::sharedDirector()->userInfo.getTutorial();
    // A text too short to have the character is left as it is.
    if (rule.character >= text.size() || text[rule.character] == '1') continue;
    text[rule.character] = '1';
    tutorialWriter()(text);
  }
}

}  // namespace

void QuestInfo::setTutorialWriter(TutorialWriter writer) {
  if (writer) {
    tutorialWriter() = std::move(writer);
  } else {
    // Storing an empty function would make the next changed text throw when the writer is called.
    tutorialWriter() = keepTutorialText;
  }
}

void QuestInfo::store(const QuestDetailInfo& quest, bool replace) {
  if (replace) {
    questList[quest.quest_id] = quest;
  } else {
    // emplace keeps a quest already stored under the id, which is how the first row wins in init.
    questList.emplace(quest.quest_id, quest);
  }
  applyTutorialRules(quest);
}

void QuestInfo::init(const Json::Value& rows) {
  // Null leaves the old list standing, while an empty array goes on and empties it.
  if (rows.isNull()) return;
  questList.clear();
  forEachReplyRow(rows, [this](int, const Json::Value& row) { store(questOf(row), false); });
}

void QuestInfo::insert(const Json::Value& rows) {
  forEachReplyRow(rows, [this](int, const Json::Value& row) { store(questOf(row), true); });
}

void QuestInfo::update(const Json::Value& rows) {
  forEachReplyRow(rows, [this](int, const Json::Value& row) {
    const QuestDetailInfo quest = questOf(row);
    store(quest, true);
    // The flag is only ever raised here; a later row with another progress does not lower it.
    if (quest.quest_id == kHubEventQuest && quest.progress == kHubEventProgress) {
      GameData::sharedDirector()->questEventFlag = true;
    }
  });
}

void QuestInfo::progress(const Json::Value& rows) {
  if (rows.isNull()) return;
  updatedList.clear();
  forEachReplyRow(rows, [this](int, const Json::Value& row) {
    const QuestDetailInfo quest = questOf(row);
    updatedList.emplace(quest.quest_id, quest);
  });
}
