// What a fighter's buffs show: one effect per buff id, counted by the buffs sharing
// it; icons with counts over the HP frame; state texts shown one by one.
#include <algorithm>

#include "battle/Actor.h"
#include "battle/BattleContext.h"
#include "core/GameData.h"
#include "engine/base/Log.h"

namespace {

constexpr double kStateTextGap = 0.5;  // seconds between two state texts

// Buff effects placed at the skeleton's root bone; the others sit at "hiteff".
bool sitsAtRoot(int effectId) {
  switch (effectId) {
    case 27:
    case 36:
    case 39:
    case 40:
    case 43:
      return true;
    default:
      return false;
  }
}

}  // namespace

void Actor::playBuffSkeleton(int buffId, bool on) {
  auto found = buffEffects_.find(buffId);
  if (found == buffEffects_.end()) {
    auto effect =
        SkillEffectSkeleton::create(context_, nullptr, *this, Buff::getEffectID2BuffID(buffId));
    if (!effect) return;
    found = buffEffects_.emplace(buffId, std::move(effect)).first;
  }
  SkillEffectSkeleton& effect = *found->second;
  if (on) {
    const char* bone = sitsAtRoot(effect.getEffectId()) ? "root" : "hiteff";
    effect.setPosition(getBonePosition(bone, camp_ == eActorCamp_Enemy));
    effect.playEffect(true, 0.0f);
    effect.setTag(effect.getTag() + 1);
    return;
  }
  effect.setTag(effect.getTag() - 1);
  if (effect.getTag() == -1) effect.playEffectEnd();
}

const SkillEffectSkeleton* Actor::getBuffEffect(int buffId) const {
  auto found = buffEffects_.find(buffId);
  return found == buffEffects_.end() ? nullptr : found->second.get();
}

void Actor::addBuffIcon(int buffId, bool on) {
  auto icon = std::find_if(buffIcons_.begin(), buffIcons_.end(),
                           [buffId](const BuffIcon& entry) { return entry.buffId == buffId; });
  if (on) {
    if (icon != buffIcons_.end()) {
      ++icon->count;
    } else if (!Buff::getStateTextBuffID(buffId).empty()) {
      buffIcons_.push_back({buffId, 1});
    }
  } else if (icon != buffIcons_.end() && icon->count > 0) {
    --icon->count;
  }
  context_.presentation().buffIconsChanged(*this);
}

void Actor::regBuffText(int buffId) {
  // The texts are shown one by one as the fighter is drawn: with nothing drawn they
  // would only pile up.
  if (!context_.presentation().showsFighters()) return;
  std::string text = Buff::getStateTextBuffID(buffId);
  if (!text.empty()) stateTexts_.push_back(std::move(text));
}

void Actor::regCri_MissText(bool critical) {
  if (!context_.presentation().showsFighters()) return;
  stateTexts_.push_front(critical ? "critical" : "miss");
}

void Actor::playBuffText() {
  if (stateTexts_.empty()) return;
  const double now = context_.clock().now();
  if (lastTextTime_ >= 0.0 && now - lastTextTime_ < kStateTextGap) return;
  std::string text = std::move(stateTexts_.front());
  stateTexts_.pop_front();
  lastTextTime_ = now;
  if (text != "critical" && text != "miss" && GameData::sharedDirector()->debugLevel > 0) {
    engine::logDebug("pBuffText, %s", text.c_str());
  }
  context_.presentation().playBuffText(*this, text);
}
