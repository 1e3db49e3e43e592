/*
 * Keeps the player's quests, achievements and received collections in memory from a successful
 * login on, and puts them into the sample replies. answer() is the way in: it takes the mutex for
 * the handlers it calls, which do not lock for themselves. A quest is accepted, brought to done by
 * countClear() or completeQuest(), and then paid by reward(), which offers the quests that follow
 * it. Before a login nothing is stored, and at most the quest id in the sample's rows is swapped.
 */
#include "QuestReply.h"

#include "CapsuleShopReply.h"
#include "JsonFields.h"

namespace {

using JsonFields::intOf;

// Progress only rises, from 0 for a quest merely offered up to 3. accept() compares with "at least
// running", so the order of these values matters.
constexpr int kRunning = 1;
constexpr int kDone = 2;
constexpr int kRewarded = 3;
const char* const kChain = "QUEST_CHAIN";

// The laboratory's quests, each done by one fusion, enchant or capsule draw.
constexpr int kFusionQuest = 10033;
constexpr int kEnchantQuest = 10035;
constexpr int kCapsuleQuest = 10001;

// The 0 stands for no quest, and answer() relies on it to go on to its remaining paths.
int questDoneBy(const std::string& path) {
  if (path == "/monsterFusion") return kFusionQuest;
  if (path == "/monsterEnhance") return kEnchantQuest;
  if (CapsuleShopReply::isDraw(path)) return kCapsuleQuest;
  return 0;
}

// A quest added to questDoneBy() has to be named here too, or dungeon clears would advance it as
// well.
bool isLaboratoryQuest(int id) {
  return id == kFusionQuest || id == kEnchantQuest || id == kCapsuleQuest;
}

bool succeeded(const Json::Value& reply) {
  return reply.isObject() && reply["RESULT"].isObject() && reply["RESULT"]["state"].isIntegral() &&
         reply["RESULT"]["state"].asInt() == 0;
}

// Starts from an empty object, so nothing from the sample goes out with a refusal.
Json::Value refused(const std::string& reason) {
  Json::Value reply(Json::objectValue);
  reply["RESULT"]["state"] = QuestReply::kRefusedState;
  reply["RESULT"]["err_msg"] = reason;
  return reply;
}

// The integer member `name` of the body; false when it is missing or no integer.
bool bodyId(const Json::Value& body, const char* name, int& id) {
  if (!body.isObject() || !body[name].isIntegral()) return false;
  id = body[name].asInt();
  return true;
}

// The rows of a list member by their id member; rows without one are left out.
std::map<int, Json::Value> rowsById(const Json::Value& rows, const char* id) {
  std::map<int, Json::Value> kept;
  if (!rows.isArray()) return kept;
  for (const Json::Value& row : rows) {
    // emplace() does not overwrite, so the first of several rows with the same id is the one kept.
    if (row.isObject() && row[id].isIntegral()) kept.emplace(row[id].asInt(), row);
  }
  return kept;
}

// The map is ordered, so the rows go out by ascending id, whatever order the login had them in.
Json::Value listOf(const std::map<int, Json::Value>& rows) {
  Json::Value list(Json::arrayValue);
  for (const auto& [id, row] : rows) list.append(row);
  return list;
}

Json::Value listOf(const std::set<int>& ids, const char* name) {
  Json::Value list(Json::arrayValue);
  for (int id : ids) {
    Json::Value row(Json::objectValue);
    row[name] = id;
    list.append(row);
  }
  return list;
}

// Before a login: the sample's quest row turned into the quest the body asks for.
Json::Value sampleFor(const char* member, const Json::Value& body, const Json::Value& sample) {
  if (!sample.isObject() || !body.isObject() || !body["quest_id"].isIntegral()) return sample;
  Json::Value reply = sample;
  Json::Value& rows = reply[member];
  if (!rows.isArray()) return sample;
  // Only the id changes, in every row that is an object; the other members stay the sample's.
  for (Json::Value& row : rows) {
    if (row.isObject()) row["quest_id"] = body["quest_id"];
  }
  return reply;
}

}  // namespace

Json::Value QuestReply::answer(const std::string& path, const Json::Value& body,
                               const Json::Value& sample) {
  std::lock_guard<std::mutex> lock(mutex_);
  // These two come before the login and success tests: a login is what sets the state, and
  // reward() has to strip the quest chain even from replies sent before a login or with a failing
  // state.
  if (path == "/login" || path == "/welcome") return remember(sample);
  if (path == "/questReward") return reward(body, sample);
  if (!loggedIn_) {
    if (path == "/questAccept") return sampleFor("INSERT_QUEST", body, sample);
    return sample;
  }
  // From here on a failing sample goes out as it is, and no handler gets to change the kept state.
  if (!succeeded(sample)) return sample;
  if (path == "/questList") {
    Json::Value reply = sample;
    reply["USR_QUEST"] = listOf(quests_);
    return reply;
  }
  if (path == "/achieveList") {
    Json::Value reply = sample;
    reply["USR_ACHIEVE_LIST"] = listOf(achievements_);
    return reply;
  }
  if (path == "/questAccept") return accept(body, sample);
  if (path == "/dungeonClear") return countClear(sample);
  if (const int questId = questDoneBy(path)) return completeQuest(questId, sample);
  if (path == "/achieveReward") return rewardAchievement(body, sample);
  if (path == "/collection") return receiveCollection(body, sample);
  return sample;
}

Json::Value QuestReply::remember(const Json::Value& login) {
  // A failed login leaves the kept player untouched; a successful one replaces all three
  // collections of state.
  if (!succeeded(login)) return login;
  loggedIn_ = true;
  quests_ = rowsById(login["USR_QUEST"], "quest_id");
  achievements_ = rowsById(login["USR_ACHIEVE_LIST"], "achieve_id");
  // Quests and achievements are assigned whole, but this set is filled by inserting, so the last
  // player's ids must go first.
  collections_.clear();
  for (const auto& [id, row] : rowsById(login["USR_COLLECTION"], "collection_id")) {
    collections_.insert(id);
  }
  return login;
}

Json::Value QuestReply::accept(const Json::Value& body, const Json::Value& sample) {
  int id = 0;
  if (!bodyId(body, "quest_id", id)) return sample;
  // The count test keeps the lookup from entering an empty quest under an unknown id. The row is a
  // copy until it is stored below.
  Json::Value row = quests_.count(id) ? quests_[id] : Json::Value(Json::objectValue);
  // This also covers done and rewarded quests, so accepting again cannot reset one and earn its
  // reward twice.
  if (intOf(row, "progress") >= kRunning) return refused("quest already accepted");
  const Json::Value& rows = sample["INSERT_QUEST"];
  const Json::Value model = rows.isArray() && !rows.empty() ? rows[0] : Json::Value();
  // A quest that already has a target, such as one offered by reward(), keeps it; the sample's
  // first row only fills the gap. The remaining time below comes from that row in every case.
  if (!row.isMember("act_value")) row["act_value"] = intOf(model, "act_value");
  row["quest_id"] = id;
  row["progress_act_value"] = 0;
  // A quest with nothing to count (a message to carry) is done once accepted.
  row["progress"] = intOf(row, "act_value") > 0 ? kRunning : kDone;
  row["remain_sec"] = intOf(model, "remain_sec");
  quests_[id] = row;
  Json::Value reply = sample;
  reply["INSERT_QUEST"] = Json::Value(Json::arrayValue);
  reply["INSERT_QUEST"].append(row);
  return reply;
}

Json::Value QuestReply::reward(const Json::Value& body, const Json::Value& sample) {
  // The chain of quests is the server's own: it never goes out.
  Json::Value reply = sample;
  // Removed from the copy only, since the loop below still reads the chain from the sample. The
  // object test is needed because JsonCpp allows removing members only from objects and null.
  if (reply.isObject()) reply.removeMember(kChain);
  if (!loggedIn_) return sampleFor("UPDATE_QUEST", body, reply);
  if (!succeeded(reply)) return reply;
  int id = 0;
  if (!bodyId(body, "quest_id", id)) return reply;
  const auto quest = quests_.find(id);
  // Only exactly done passes, so a second request finds the quest rewarded and is refused.
  if (quest == quests_.end() || intOf(quest->second, "progress") != kDone) {
    return refused("quest not done");
  }
  quest->second["progress"] = kRewarded;
  reply["UPDATE_QUEST"] = Json::Value(Json::arrayValue);
  reply["UPDATE_QUEST"].append(quest->second);
  for (const Json::Value& next : JsonFields::arrayOr(sample[kChain][std::to_string(id)])) {
    const int nextId = intOf(next, "quest_id");
    // A follower the player already has, in any state, is left alone; offering it again would wipe
    // its progress.
    if (nextId <= 0 || quests_.count(nextId) > 0) continue;
    Json::Value offered(Json::objectValue);
    offered["quest_id"] = nextId;
    offered["act_value"] = intOf(next, "act_value");
    offered["progress_act_value"] = 0;
    // At 0 the quest can still be accepted, and clears do not count for it until then.
    offered["progress"] = 0;
    offered["remain_sec"] = 0;
    // Inserting into a std::map leaves iterators valid, so the quest found above is not disturbed.
    quests_[nextId] = offered;
    reply["UPDATE_QUEST"].append(offered);
  }
  return reply;
}

// One clear adds one to every running quest outside the laboratory, whichever dungeon it was. With
// a target of 3 and a count of 2, the count becomes 3 and the quest is done, so the next clear
// skips it.
Json::Value QuestReply::countClear(const Json::Value& sample) {
  Json::Value changed(Json::arrayValue);
  for (auto& [id, row] : quests_) {
    // The laboratory's quests count their own work, never a clear.
    if (intOf(row, "progress") != kRunning || isLaboratoryQuest(id)) continue;
    const int count = intOf(row, "progress_act_value") + 1;
    row["progress_act_value"] = count;
    if (count >= intOf(row, "act_value")) row["progress"] = kDone;
    changed.append(row);
  }
  Json::Value reply = sample;
  // Set even when no quest moved, so an empty list replaces whatever the sample had.
  reply["UPDATE_QUEST"] = changed;
  return reply;
}

Json::Value QuestReply::completeQuest(int questId, const Json::Value& sample) {
  const auto quest = quests_.find(questId);
  // Work done before the quest is accepted, or after it is done, has no effect on it and gets the
  // plain sample.
  if (quest == quests_.end() || intOf(quest->second, "progress") != kRunning) return sample;
  // The count jumps straight to the target, so a single piece of work is enough whatever the
  // target is.
  quest->second["progress_act_value"] = intOf(quest->second, "act_value");
  quest->second["progress"] = kDone;
  Json::Value reply = sample;
  reply["UPDATE_QUEST"] = Json::Value(Json::arrayValue);
  reply["UPDATE_QUEST"].append(quest->second);
  return reply;
}

// The progress comes from the login and moves here only from done to rewarded. The three refusals
// tell apart an unknown achievement, one already paid and one not yet reached.
Json::Value QuestReply::rewardAchievement(const Json::Value& body, const Json::Value& sample) {
  int id = 0;
  if (!bodyId(body, "achieve_id", id)) return sample;
  const auto achievement = achievements_.find(id);
  if (achievement == achievements_.end()) return refused("achievement not started");
  const int progress = intOf(achievement->second, "progress");
  if (progress == kRewarded) return refused("achievement already rewarded");
  if (progress != kDone) return refused("achievement not reached");
  achievement->second["progress"] = kRewarded;
  Json::Value reply = sample;
  reply["UPDATE_ACHIEVE"] = Json::Value(Json::arrayValue);
  reply["UPDATE_ACHIEVE"].append(achievement->second);
  return reply;
}

Json::Value QuestReply::receiveCollection(const Json::Value& body, const Json::Value& sample) {
  int id = 0;
  if (!bodyId(body, "col_id", id)) return sample;
  // The insert tests and records the id at once; nothing after it can refuse, so a recorded
  // collection is also answered.
  if (!collections_.insert(id).second) return refused("collection already received");
  Json::Value reply = sample;
  // The whole set goes out, not just the new id.
  reply["USR_COLLECTION"] = listOf(collections_, "collection_id");
  return reply;
}
