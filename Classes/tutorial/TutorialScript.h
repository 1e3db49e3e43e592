#pragma once
// Plays one of the tutorial's event scripts over `parent`; a script the tables lack is
// skipped, and the delegate hears of its end at once, so the course goes on as after it.
class EventLayerDelegate;
namespace engine {
class Node;
}

namespace TutorialScript {

constexpr int kZOrder = 20;

void play(int eventId, engine::Node* parent, EventLayerDelegate* delegate);

}  // namespace TutorialScript
