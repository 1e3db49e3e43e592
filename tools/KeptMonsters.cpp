/*
 * Keeps the player's monsters in a map by seq, together with the highest seq met. Samples and
 * logins clear both and fill them again, while other successful replies add, replace or remove
 * single rows through keepRows(), which expects the caller to hold the mutex.
 */
#include "KeptMonsters.h"

#include <algorithm>

#include "JsonFields.h"
#include "ReplyState.h"

void KeptMonsters::setSampleMonsters(const Json::Value& rows) {
  std::lock_guard<std::mutex> lock(mutex_);
  records_.clear();
  highestSeq_ = 0;
  keepRows(rows);
}

void KeptMonsters::observe(const std::string& path, const Json::Value& reply) {
  if (!ReplyState::succeeded(reply)) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (path == "/login" || path == "/welcome") {
    records_.clear();
    highestSeq_ = 0;
    keepRows(reply["USR_MON"]);
    return;
  }
  keepRows(reply["INSERT_MONSTER"]);
  keepRows(reply["UPDATE_MONSTER"]);
}

Json::Value KeptMonsters::record(int seq) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = records_.find(seq);
  return found == records_.end() ? Json::Value() : found->second;
}

int KeptMonsters::takeSeq() {
  std::lock_guard<std::mutex> lock(mutex_);
  return ++highestSeq_;
}

void KeptMonsters::keepRows(const Json::Value& rows) {
  if (!rows.isArray()) return;
  for (const Json::Value& row : rows) {
    const int seq = JsonFields::intOf(row, "seq");
    if (seq <= 0) continue;
    // Raised before the removal check, so a removed monster's number still counts: after rows 7
    // and a removed 9, takeSeq() gives 10.
    highestSeq_ = std::max(highestSeq_, seq);
    if (row["del_yn"].isBool() && row["del_yn"].asBool()) {
      records_.erase(seq);
    } else {
      records_[seq] = row;
    }
  }
}
