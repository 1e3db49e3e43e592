/*
 * Draws a number with a digit-strip label and plays one of four timed sequences on the node that
 * holds it. startAction shows the start value, stores the figures for the count, has the animation
 * built for the type and adds the step that removes the node. In the two counting types, callbacks
 * inside the sequence turn the per-frame update on and off, which keeps the count in step with the
 * movement.
 */
#include "battle/ActionNumber.h"

#include <cstdio>

#include "engine/scene/LabelAtlas.h"
#include "engine/actions/Actions.h"
#include "engine/base/TimeTolerance.h"

namespace {

constexpr float frames(int count) { return static_cast<float>(count) * ActionNumber::kFrame; }

// The same constants time the count and the movement it goes with, so both end together; 10 frames
// are a third of a second.
constexpr float kShakeCountSeconds = frames(10);
constexpr float kShrinkCountSeconds = frames(11);

}  // namespace

ActionNumber* ActionNumber::create(const char* text, const char* charMapFile, unsigned itemWidth,
                                   unsigned itemHeight, unsigned startChar) {
  auto* number = new ActionNumber();
  if (!number->init()) {
    delete number;
    return nullptr;
  }
  number->m_label = engine::LabelAtlas::create(
      text ? text : "", charMapFile ? charMapFile : "", static_cast<float>(itemWidth),
      static_cast<float>(itemHeight), static_cast<char>(startChar));
  number->m_label->setCascadeOpacityEnabled(true);
  // The fades run on this node, so its opacity has to cascade for the label to fade.
  number->setCascadeOpacityEnabled(true);
  number->addChild(number->m_label);
  return engine::autoreleased(number);
}

const std::string& ActionNumber::getString() const { return m_label->getString(); }

void ActionNumber::show(int value) {
  // The longest int, -2147483648, needs 12 bytes with its terminator, so it fits the buffer of 16.
  std::snprintf(m_text, sizeof m_text, "%d", value);
  m_label->setString(m_text);
}

void ActionNumber::startAction(_FontActionType type, int from, int to) {
  show(from);
  m_from = from;
  m_to = to;
  m_diff = to - from;
  m_elapsed = 0.0f;
  m_counting = false;
  engine::FiniteTimeAction* animation = nullptr;
  switch (type) {
    case FontAction_Pop:
      m_duration = 0.0f;
      animation = popAnimation();
      break;
    case FontAction_ShakeCount:
      m_duration = kShakeCountSeconds;
      animation = shakeCountAnimation();
      break;
    case FontAction_ShrinkCount:
      m_duration = kShrinkCountSeconds;
      animation = shrinkCountAnimation();
      break;
    case FontAction_Rise:
      m_duration = 0.0f;
      animation = riseAnimation();
      break;
    default:
      // No animation runs, so nothing here removes the node: it stays, showing `from`.
      return;
  }
  runAction(engine::Sequence::create({animation, engine::RemoveSelf::create()}));
}

// Takes 2 + 10 + 5 + 7 = 24 frames, 0.8 seconds. The ease rate of 5 pushes most of the last rise
// and fade into the final frames.
engine::FiniteTimeAction* ActionNumber::popAnimation() {
  setScale(kStartScale);
  return engine::Sequence::create(
      {engine::ScaleTo::create(frames(2), 1.0f), engine::DelayTime::create(frames(10)),
       engine::EaseInOut::create(engine::MoveBy::create(frames(5), {0, -5.325f}), 1.0f),
       engine::Spawn::create(
           engine::EaseIn::create(engine::MoveBy::create(frames(7), {0, 40}), 5.0f),
           engine::EaseIn::create(engine::FadeOut::create(frames(7)), 5.0f))});
}

// The shake is two rounds of two frames, as long as the scaling beside it, and its moves cancel
// out. Counting starts after 9 frames and fills the next 10; update stays on through the 8-frame
// hold, repeating the end value.
engine::FiniteTimeAction* ActionNumber::shakeCountAnimation() {
  setScale(kStartScale);
  auto* shake =
      engine::Repeat::create(engine::Sequence::create(engine::MoveBy::create(frames(1), {5, 0}),
                                                      engine::MoveBy::create(frames(1), {-5, 0})),
                             2);
  return engine::Sequence::create(
      {engine::Spawn::create(engine::ScaleTo::create(frames(4), 1.0f), shake),
       engine::DelayTime::create(frames(5)), engine::CallFunc::create([this] { startSchedule(); }),
       engine::Spawn::create(engine::MoveBy::create(kShakeCountSeconds, {-19, 22}),
                             engine::ScaleTo::create(kShakeCountSeconds, kStartScale)),
       engine::DelayTime::create(frames(8)), engine::CallFunc::create([this] { endSchedule(); }),
       engine::Spawn::create(
           engine::EaseExponentialIn::create(engine::MoveBy::create(frames(10), {0, 25})),
           engine::FadeOut::create(frames(10)))});
}

engine::FiniteTimeAction* ActionNumber::shrinkCountAnimation() {
  setScale(kStartScale);
  return engine::Sequence::create(
      {engine::ScaleTo::create(frames(4), 1.0f), engine::DelayTime::create(frames(5)),
       engine::CallFunc::create([this] { startSchedule(); }),
       engine::Spawn::create(
           engine::EaseExponentialOut::create(engine::ScaleTo::create(kShrinkCountSeconds, 0.6f)),
           engine::EaseExponentialOut::create(
               engine::MoveBy::create(kShrinkCountSeconds, {-12, -7}))),
       engine::CallFunc::create([this] { endSchedule(); }), engine::DelayTime::create(frames(7)),
       engine::FadeOut::create(frames(11))});
}

engine::FiniteTimeAction* ActionNumber::riseAnimation() {
  setOpacity(0);
  // Starts 12.5 lower so that the first move ends at the position the caller set; the second goes
  // 15 above it.
  setPositionY(getPositionY() - 12.5f);
  // The fade takes 0.8 seconds, the moves with their closing delay 0.9, so the number is invisible
  // before it is removed.
  return engine::Spawn::create(
      engine::Sequence::create({engine::FadeIn::create(0.1f), engine::DelayTime::create(0.1f),
                                engine::FadeOut::create(0.6f)}),
      engine::Sequence::create(
          {engine::EaseOut::create(engine::MoveBy::create(frames(13), {0, 12.5f}), 4.0f),
           engine::EaseIn::create(engine::MoveBy::create(frames(11), {0, 15}), 4.0f),
           engine::DelayTime::create(0.1f)}));
}

void ActionNumber::startSchedule() {
  m_counting = true;
  scheduleUpdate();
}

void ActionNumber::endSchedule() {
  unscheduleUpdate();
  // The shrinking count stops in the frame its time runs out, which may come before
  // that frame's step: a stopped count stands at its end value.
  if (m_counting) show(m_to);
  m_counting = false;
}

void ActionNumber::update(float dt) {
  m_elapsed += dt;
  // Summed frame steps fall a hair short of the whole length.
  if (m_elapsed + engine::kTimeTolerance >= m_duration) {
    show(m_to);
    return;
  }
  // Half-way from 100 to 155 this adds 27.5 cut to 27 and shows 127; counting down from 100 to 45
  // it shows 73. A duration of 0 never gets to this division, as the test above returns first.
  show(m_from + static_cast<int>(static_cast<float>(m_diff) * m_elapsed / m_duration));
}
