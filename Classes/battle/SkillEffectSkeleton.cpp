#include "battle/SkillEffectSkeleton.h"

#include <algorithm>
#include <vector>

#include "battle/BattleContext.h"
#include "battle/SkillObject.h"
#include "core/DataSheet.h"

namespace {

constexpr float kEndCheckInterval = 0.1f;
constexpr double kEndMargin = 1e-6;  // the check compares the elapsed time, which may round
constexpr int kEvasionEffect = 111;
constexpr int kEvasionFollowUp = 112;

// Effects that play once even when asked to loop.
bool neverLoops(int effectId) {
  return effectId == 40 || effectId == 111 || effectId == 117 || effectId == 118;
}

// Under AddressSanitizer every effect goes back to the heap, so a use after its end
// is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepsMemory = false;
#else
constexpr bool kKeepsMemory = true;
#endif

// Freed effects' memory, for the next effects made.
std::vector<void*>& spareMemory() {
  static std::vector<void*> spare;
  return spare;
}

}  // namespace

void* SkillEffectSkeleton::operator new(std::size_t size) {
  std::vector<void*>& spare = spareMemory();
  if (size != sizeof(SkillEffectSkeleton) || spare.empty()) return ::operator new(size);
  void* memory = spare.back();
  spare.pop_back();
  return memory;
}

// GCC pairs the class's own new with the global delete below and warns, although both
// sides end in the global pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void SkillEffectSkeleton::operator delete(void* memory, std::size_t size) {
  if (!kKeepsMemory || size != sizeof(SkillEffectSkeleton)) {
    ::operator delete(memory);
    return;
  }
  spareMemory().push_back(memory);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

bool SkillEffectSkeleton::isBuffEffect(int effectId) {
  return (effectId >= 26 && effectId <= 46) || (effectId >= 103 && effectId <= 115);
}

const skillEffectData* SkillEffectSkeleton::findRow(int effectId) {
  const auto& table = DataSheet::getInstance()->m_skillEffectDataMap;
  auto row = table.find(effectId);
  return row == table.end() ? nullptr : &row->second;
}

std::unique_ptr<SkillEffectSkeleton> SkillEffectSkeleton::create(BattleContext& context,
                                                                 SkillObject* ownerSkill,
                                                                 const Actor& fighter,
                                                                 int effectId) {
  const skillEffectData* row = findRow(effectId);
  return row ? create(context, ownerSkill, fighter, *row) : nullptr;
}

std::unique_ptr<SkillEffectSkeleton> SkillEffectSkeleton::create(BattleContext& context,
                                                                 SkillObject* ownerSkill,
                                                                 const Actor& fighter,
                                                                 const skillEffectData& row) {
  std::unique_ptr<SkillEffectSkeleton> effect(
      new SkillEffectSkeleton(context, ownerSkill, fighter, row));
  if (row.effect_id == kEvasionEffect) {
    effect->followUp_ = create(context, ownerSkill, fighter, kEvasionFollowUp);
  }
  return effect;
}

SkillEffectSkeleton::SkillEffectSkeleton(BattleContext& context, SkillObject* ownerSkill,
                                         const Actor& fighter, const skillEffectData& row)
    : context_(context), ownerSkill_(ownerSkill), fighter_(fighter), row_(row) {
  for (int slot = 0; slot < kSkillEffectAnimations; ++slot) {
    length_ = std::max(length_, context_.presentation().effectAnimationLength(row_, slot));
  }
}

SkillEffectSkeleton::~SkillEffectSkeleton() {
  // Its only waits: a skill holds dozens of effects, so no search of the clock.
  context_.clock().cancel(tick_);
  context_.clock().cancel(flightTimer_);
  context_.presentation().effectRemoved(*this);
}

engine::Vec2 SkillEffectSkeleton::getPosition() const {
  return flightTimer_ != BattleClock::kNoTimer ? flight_.at(context_.clock().now()) : position_;
}

void SkillEffectSkeleton::setPosition(engine::Vec2 position) {
  context_.clock().cancel(flightTimer_);
  flightTimer_ = BattleClock::kNoTimer;
  arrived_ = nullptr;
  position_ = position;
}

void SkillEffectSkeleton::moveTo(engine::Vec2 to, float seconds, TimedMove::Easing easing,
                                 float rate, std::function<void()> arrived) {
  flight_.from = getPosition();
  flight_.to = to;
  flight_.start = context_.clock().now();
  flight_.seconds = seconds;
  flight_.easing = easing;
  flight_.rate = rate;
  context_.clock().cancel(flightTimer_);
  // Kept here, so the timer's task holds only the effect and fits its own room.
  arrived_ = std::move(arrived);
  flightTimer_ = context_.clock().runAfter(this, seconds, [this] {
    flightTimer_ = BattleClock::kNoTimer;
    position_ = flight_.to;
    // Taken out first: the arrival may start the next flight.
    std::function<void()> arrived = std::move(arrived_);
    arrived_ = nullptr;
    if (arrived) arrived();
  });
  context_.presentation().effectMoved(*this, flight_);
}

void SkillEffectSkeleton::setEffectZOrderChange(int zOrder) {
  context_.presentation().effectZOrderChanged(*this, zOrder);
}

void SkillEffectSkeleton::playEffect(bool loop, float rotation) {
  looping_ = loop && !neverLoops(row_.effect_id);
  rotation_ = rotation;
  visible_ = true;
  startedAt_ = context_.clock().now();
  context_.clock().cancel(tick_);
  tick_ = BattleClock::kNoTimer;
  // A looping effect is ended by its owner; only a single play checks for its end.
  if (!looping_) {
    // Its end is known from its length; the firings before it would find it playing.
    tick_ = context_.clock().runEvery(this, kEndCheckInterval, startedAt_ + length_ - kEndMargin,
                                      [this](float) { playEffectAfterTick(); });
  }
  context_.presentation().effectPlayed(*this);
}

void SkillEffectSkeleton::playEffectAfterTick() {
  if (context_.clock().now() - startedAt_ >= length_) playEffectEnd();
}

void SkillEffectSkeleton::playEffectEnd() {
  context_.clock().cancel(tick_);
  tick_ = BattleClock::kNoTimer;
  setPosition(getPosition());
  visible_ = false;
  context_.presentation().effectEnded(*this);
  if (ownerSkill_) ownerSkill_->playEffectEnd(this);
  if (followUp_) {
    followUp_->setPosition(position_);
    followUp_->playEffect(false, 0.0f);
  }
}
