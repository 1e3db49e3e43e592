/*
 * Builds the arrow sprite with its endless jump; the jump's offset is zero, so each hop lands
 * where it began.
 */
#include "tutorial/TutorialArrow.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

namespace TutorialArrow {

engine::Sprite* create() {
  engine::Sprite* arrow = engine::Sprite::create("tutoarrow01.png");
  arrow->runAction(engine::RepeatForever::create(
      engine::JumpBy::create(kJumpSeconds, engine::Vec2(0.0f, 0.0f), kJumpHeight, 1)));
  return arrow;
}

}  // namespace TutorialArrow
