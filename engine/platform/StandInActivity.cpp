#include "engine/platform/StandInActivity.h"

namespace engine {
namespace {
ActivityChannel* g_channel = nullptr;
}

ActivityChannel* activityChannel() {
  return g_channel ? g_channel : StandInActivity::getInstance();
}

void setActivityChannel(ActivityChannel* channel) { g_channel = channel; }

StandInActivity* StandInActivity::getInstance() {
  static StandInActivity instance;
  return &instance;
}

void StandInActivity::record(CallKind kind, const std::string& method,
                             const std::vector<std::string>& args) {
  calls_.push_back({kind, method, args});
  // The call is already stored here, so a reaction finds it in calls(). An answer the reaction
  // sets is returned by this same call.
  auto reaction = reactions_.find(method);
  if (reaction != reactions_.end()) reaction->second(args);
}

void StandInActivity::callVoid(const std::string& method, const std::vector<std::string>& args) {
  record(CallKind::Void, method, args);
}

int StandInActivity::callInt(const std::string& method, const std::vector<std::string>& args) {
  record(CallKind::Int, method, args);
  auto it = intAnswers_.find(method);
  return it == intAnswers_.end() ? 0 : it->second;
}

std::string StandInActivity::callString(const std::string& method,
                                        const std::vector<std::string>& args) {
  record(CallKind::String, method, args);
  auto it = stringAnswers_.find(method);
  return it == stringAnswers_.end() ? std::string() : it->second;
}

void StandInActivity::callVoidWithInt(const std::string& method, int value) {
  // The number is recorded as text: 5 reaches calls() and the reaction as "5".
  record(CallKind::VoidWithInt, method, {std::to_string(value)});
}

std::vector<StandInActivity::Call> StandInActivity::callsOf(const std::string& method) const {
  std::vector<Call> result;
  for (const auto& call : calls_) {
    if (call.method == method) result.push_back(call);
  }
  return result;
}

// Leaves the installed channel as it is.
void StandInActivity::reset() {
  calls_.clear();
  intAnswers_.clear();
  stringAnswers_.clear();
  reactions_.clear();
}

}  // namespace engine
