#pragma once
// The bouncing arrow that stands above the control a tutorial screen wants tapped.
namespace engine {
class Sprite;
}

namespace TutorialArrow {

constexpr float kJumpSeconds = 1.0f;
constexpr float kJumpHeight = 30.0f;

// "tutoarrow01.png", jumping in place for ever; autoreleased, not yet added.
engine::Sprite* create();

}  // namespace TutorialArrow
