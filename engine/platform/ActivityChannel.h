#pragma once
// The way from native code into the app's activity: a public method called by
// name with text arguments. On a device the channel goes through the Java VM;
// elsewhere (the desktop host, the tests) a stand-in answers as a device would.
#include <string>
#include <vector>

namespace engine {

class ActivityChannel {
 public:
  virtual ~ActivityChannel() = default;

  // Each call passes exactly the arguments given: the method's signature follows
  // their count, so a call site's fixed argument list always finds the same method.
  virtual void callVoid(const std::string& method, const std::vector<std::string>& args) = 0;
  // 0 when the activity has no such method.
  virtual int callInt(const std::string& method, const std::vector<std::string>& args) = 0;
  // The empty text when the activity has no such method or it answers null.
  virtual std::string callString(const std::string& method,
                                 const std::vector<std::string>& args) = 0;
  virtual void callVoidWithInt(const std::string& method, int value) = 0;
};

// The channel in use; the stand-in until a Java VM installs its own.
ActivityChannel* activityChannel();
// Installs `channel` (not owned; it must outlive its use). Null restores the stand-in.
void setActivityChannel(ActivityChannel* channel);

}  // namespace engine
