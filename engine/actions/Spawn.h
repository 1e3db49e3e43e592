#pragma once
// Runs actions side by side; it lasts as long as the longest.
#include <vector>

#include "engine/actions/CompositeAction.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Spawn : public CompositeAction {
 public:
  // Null when the list is empty or holds a null action.
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  template <typename... More>
  static Spawn* create(FiniteTimeAction* first, More*... more) {
    return create(std::vector<FiniteTimeAction*>{first, more...});
  }

  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  struct Member {
    RefPtr<FiniteTimeAction> action;
    bool finished = false;
  };
  explicit Spawn(std::vector<Member> members, double duration);

  std::vector<Member> members_;
};

}  // namespace engine
