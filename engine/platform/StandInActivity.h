#pragma once
// A C++ stand-in for the app's activity: answers set by the caller, every call
// recorded, and optional reactions (e.g. a login that answers a moment later
// through the native entry points).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/ActivityChannel.h"

namespace engine {

class StandInActivity : public ActivityChannel {
 public:
  enum class CallKind { Void, Int, String, VoidWithInt };
  struct Call {
    CallKind kind;
    std::string method;
    std::vector<std::string> args;
  };
  using Reaction = std::function<void(const std::vector<std::string>& args)>;

  static StandInActivity* getInstance();

  void callVoid(const std::string& method, const std::vector<std::string>& args) override;
  int callInt(const std::string& method, const std::vector<std::string>& args) override;
  std::string callString(const std::string& method, const std::vector<std::string>& args) override;
  void callVoidWithInt(const std::string& method, int value) override;

  // Answers of methods with a result; a method without an answer returns 0 or "".
  void setIntAnswer(const std::string& method, int value) { intAnswers_[method] = value; }
  void setStringAnswer(const std::string& method, const std::string& value) {
    stringAnswers_[method] = value;
  }
  // Runs after the call is recorded; reactions usually post their answer to the
  // main-thread queue, as the Java side posts to the render thread.
  void setReaction(const std::string& method, Reaction reaction) {
    reactions_[method] = std::move(reaction);
  }

  const std::vector<Call>& calls() const { return calls_; }
  // The calls of one method, in order.
  std::vector<Call> callsOf(const std::string& method) const;
  void clearCalls() { calls_.clear(); }
  // Forgets answers, reactions and calls.
  void reset();

 private:
  StandInActivity() = default;
  void record(CallKind kind, const std::string& method, const std::vector<std::string>& args);

  std::vector<Call> calls_;
  std::map<std::string, int> intAnswers_;
  std::map<std::string, std::string> stringAnswers_;
  std::map<std::string, Reaction> reactions_;
};

}  // namespace engine
