#pragma once
// Runs actions one after the other. The time left over when one ends goes on to the
// next in the same frame, so instant actions run in the frame their turn comes.
#include <cstddef>
#include <vector>

#include "engine/actions/CompositeAction.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Sequence : public CompositeAction {
 public:
  // Null when the list is empty or holds a null action.
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  template <typename... More>
  static Sequence* create(FiniteTimeAction* first, More*... more) {
    return create(std::vector<FiniteTimeAction*>{first, more...});
  }

  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, double duration);

  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::size_t current_ = 0;
  bool currentStarted_ = false;
};

}  // namespace engine
