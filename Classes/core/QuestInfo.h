#pragma once
// The player's quests by id, and the quests of the last update reply. Reading a
// quest also applies the tutorial rules: three quests of the tutorial mark their
// completion in the player record's tutorial text.
#include <functional>
#include <map>
#include <string>

#include <json/forwards.h>

#include "core/QuestDetailInfo.h"

struct QuestInfo {
  // Takes a changed tutorial text: reports it to the server and keeps it.
  using TutorialWriter = std::function<void(const std::string& text)>;

  std::map<int, QuestDetailInfo> questList;
  std::map<int, QuestDetailInfo> updatedList;

  void Clear() {
    questList.clear();
    updatedList.clear();
  }

  // "USR_QUEST": the quest list afresh; the first row of an id wins.
  void init(const Json::Value& rows);
  // "INSERT_QUEST": each row replaces the quest of its id or adds it.
  void insert(const Json::Value& rows);
  // "UPDATE_QUEST": as insert; quest 9 reaching progress 3 raises the hub's quest
  // event flag.
  void update(const Json::Value& rows);
  // The quests of the last update, afresh.
  void progress(const Json::Value& rows);

  // The server link installs UserInfo::setTutorial here; until then, and after an
  // empty writer, a changed text is only kept in the player record.
  static void setTutorialWriter(TutorialWriter writer);

 private:
  void store(const QuestDetailInfo& quest, bool replace);
};
