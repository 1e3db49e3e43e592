/*
 * Turns battle events into what the scene draws, and answers the logic's questions about lengths,
 * bones and sizes. Events about a fighter go to its view, found by the actor's address; the
 * defence tower's view is held outside that map, so calls that look only in the map do nothing for
 * it. An effect gets a view when it is first played, moved or given a depth, and keeps it until
 * effectRemoved. Camera, HUD and turn-order events pass straight to the scene. Because addresses
 * are the keys, an actor or effect must be reported as removed before it is destroyed.
 */
#include "battle/SceneBattlePresentation.h"

#include "battle/Actor.h"
#include "battle/BattleContext.h"
#include "battle/BattleIds.h"
#include "battle/Scene_Game.h"
#include "core/SoundManager.h"
#include "engine/skeleton/SkeletonData.h"

namespace {

// Depths of effects that do not follow a fighter.
constexpr int kEffectFrontZ = 1001;
constexpr int kEffectBackZ = 1;

// Buff effects placed at the skeleton's root bone; the others sit at "hiteff".
bool sitsAtRoot(int effectId) {
  return effectId == 27 || effectId == 36 || effectId == 39 || effectId == 40 || effectId == 43;
}

// The lower a fighter stands, the nearer it is drawn: y = 250 gives 750 and y = 100 gives 900. The
// fraction of y is dropped first, so 250.7 also gives 750.
int depthOf(const Actor& actor) { return 1000 - static_cast<int>(actor.getPosition().y); }

}  // namespace

SceneBattlePresentation::SceneBattlePresentation(Scene_Game& scene, const BattleLayers& layers,
                                                 bool raid)
    : scene_(scene), layers_(layers), raid_(raid) {}

// Effect views go with their unique_ptr, but a fighter's or the tower's view also hangs on a
// layer, so letting go of the reference alone would leave it on the screen.
SceneBattlePresentation::~SceneBattlePresentation() {
  effects_.clear();
  for (auto& entry : fighters_) entry.second->removeFromParent();
  if (tower_) tower_->removeFromParent();
}

// Null for an unknown actor, for the tower and for a fighter whose view could not be made, so
// callers test the result.
FighterView* SceneBattlePresentation::getFighterView(const Actor& actor) const {
  auto found = fighters_.find(&actor);
  return found == fighters_.end() ? nullptr : found->second.get();
}

SkillEffectView* SceneBattlePresentation::getEffectView(const SkillEffectSkeleton& effect) const {
  auto found = effects_.find(&effect);
  return found == effects_.end() ? nullptr : found->second.get();
}

// --- what the logic asks ------------------------------------------------------------------

float SceneBattlePresentation::animationLength(const Actor& actor,
                                               FighterAnimation animation) const {
  const engine::SkeletonAnimation* skeleton = skeletonOf(actor);
  // Covers an actor with no view at all as well as one whose view shows a placeholder.
  if (!skeleton || skeleton->isPlaceholder())
    return NullBattlePresentation::animationLength(actor, animation);
  return skeleton->getAnimationDuration(fighterAnimationName(animation));
}

float SceneBattlePresentation::effectAnimationLength(const skillEffectData& row, int slot) const {
  // The files are checked before the slot, so a row without art gets the base's answer whatever
  // the slot.
  if (!SkillEffectView::filesExist(row.name))
    return NullBattlePresentation::effectAnimationLength(row, slot);
  // The range test has to come first because the slot indexes the use table. A slot that is not in
  // use lasts no time.
  if (slot < 0 || slot >= kSkillEffectAnimations || row.use[slot] <= 0) return 0.0f;
  // Slots count from 0 but the animation names from 1: slot 0 reads "animation1".
  return engine::SkeletonData::load(row.name + ".json", row.name + ".atlas",
                                    SkillEffectView::kScale)
      ->getDuration("animation" + std::to_string(slot + 1));
}

engine::Vec2 SceneBattlePresentation::boneOffset(const Actor& actor, std::string_view bone) const {
  const engine::SkeletonAnimation* skeleton = skeletonOf(actor);
  if (!skeleton || skeleton->isPlaceholder())
    return NullBattlePresentation::boneOffset(actor, bone);
  engine::Vec2 offset;
  skeleton->findBone(std::string(bone), offset);
  return offset;
}

engine::Size SceneBattlePresentation::skeletonSize(const Actor& actor) const {
  const engine::SkeletonAnimation* skeleton = skeletonOf(actor);
  if (!skeleton || skeleton->isPlaceholder()) return NullBattlePresentation::skeletonSize(actor);
  return skeleton->getSkeletonBounds().size;
}

// --- fighters ---------------------------------------------------------------------------------

const engine::SkeletonAnimation* SceneBattlePresentation::skeletonOf(const Actor& actor) const {
  // The tower is not in fighters_, so it is tried by its actor first.
  if (tower_ && &tower_->getActor() == &actor) return tower_->getSkeleton();
  const FighterView* view = getFighterView(actor);
  return view ? view->getSkeleton() : nullptr;
}

void SceneBattlePresentation::fighterAdded(const Actor& actor) {
  if (actor.isTower()) {
    tower_ = DefenceTowerView::create(actor, layers_.field);
    return;
  }
  // When create gives null nothing is stored, and later events for this actor are passed over.
  if (FighterView* view = FighterView::create(actor, layers_, raid_)) fighters_[&actor] = view;
}

void SceneBattlePresentation::fighterRemoved(const Actor& actor) {
  if (tower_ && &tower_->getActor() == &actor) {
    tower_->removeFromParent();
    tower_ = nullptr;
    return;
  }
  auto found = fighters_.find(&actor);
  if (found == fighters_.end()) return;
  // The view leaves its layer before the erase, which makes the iterator invalid.
  found->second->removeFromParent();
  fighters_.erase(found);
}

void SceneBattlePresentation::animationPlayed(const Actor& actor, FighterAnimation animation,
                                              bool loop, float timeScale) {
  const std::string& name = fighterAnimationName(animation);
  // At most one of these two lines acts, since the tower has no entry in fighters_.
  if (tower_ && &tower_->getActor() == &actor) tower_->playAnimation(name, loop, timeScale);
  if (FighterView* view = getFighterView(actor)) view->playAnimation(name, loop, timeScale);
}

void SceneBattlePresentation::fighterMoved(const Actor& actor, engine::Vec2 to, float seconds,
                                           bool eased) {
  // The tower borrows the fighters' move routine, as it has no entry for the lookup below to find.
  if (tower_ && &tower_->getActor() == &actor)
    FighterView::runMove(tower_.get(), to, seconds, eased);
  if (FighterView* view = getFighterView(actor)) view->moveTo(to, seconds, eased);
}

void SceneBattlePresentation::turnOrderChanged(const std::vector<MonsterOrderSort>& order) {
  scene_.showTurnOrder(order);
}

void SceneBattlePresentation::fighterDied(const Actor& actor, bool silent) {
  // The view stays in the map after a death, so fighterRevived can find it again.
  if (FighterView* view = getFighterView(actor)) view->die(silent);
}

void SceneBattlePresentation::fighterRevived(const Actor& actor) {
  if (FighterView* view = getFighterView(actor)) view->revive();
}

void SceneBattlePresentation::uiPositionChange(const Actor& actor, int zOrder) {
  if (FighterView* view = getFighterView(actor)) view->refresh(zOrder);
  // Effect views are put on the field layer, not under the fighter's view, so they have to be
  // brought along separately.
  followFighter(actor, zOrder);
}

void SceneBattlePresentation::followFighter(const Actor& actor, int zOrder) {
  for (auto& [effect, view] : effects_) {
    // Effects of other fighters stay put, and so do those not showing; effectPlayed places these
    // anew when they start.
    if (&effect->getFighter() != &actor || !view->isShowing()) continue;
    if (SkillEffectSkeleton::isBuffEffect(effect->getEffectId())) {
      const char* bone = sitsAtRoot(effect->getEffectId()) ? "root" : "hiteff";
      view->setPosition(actor.getBonePosition(bone, actor.getCamp() == eActorCamp_Enemy));
      // The depth has to follow too, since viewOf worked it out from where the fighter stood when
      // the view was made.
      view->setZOrder(zOrder);
    } else if (!view->isMoving()) {
      // An effect in flight is left to its TimedMove; placing it here would pull it off its path.
      view->setPosition(effect->getPosition());
    }
  }
}

void SceneBattlePresentation::hpGaugeChanged(const Actor& actor, int percent) {
  if (FighterView* view = getFighterView(actor)) view->setHpPercent(percent);
}

void SceneBattlePresentation::playDamageAnimation(const Actor& actor, const ChangeHpInfo& info) {
  if (FighterView* view = getFighterView(actor)) view->playDamage(info);
}

void SceneBattlePresentation::playHealAnimation(const Actor& actor, int amount) {
  if (FighterView* view = getFighterView(actor)) view->playHeal(amount);
}

void SceneBattlePresentation::playHighlight(const Actor& actor) {
  FighterView* view = getFighterView(actor);
  // The percent is drawn only if there is a view to use it and attach has named the battle. It
  // comes from the cosmetic draws, so it takes nothing from the battle's rolls.
  if (view && context_) view->playHighlight(context_->cosmetic().percent());
}

void SceneBattlePresentation::skillGaugeChanged(const Actor& actor) {
  if (FighterView* view = getFighterView(actor)) view->updateSkillGauge();
}

void SceneBattlePresentation::showBackGaugeBarEffect(const Actor& actor, bool on) {
  if (FighterView* view = getFighterView(actor)) view->showGaugeGlow(on);
}

void SceneBattlePresentation::showSelectMark(const Actor& actor, bool on) {
  if (FighterView* view = getFighterView(actor)) view->showSelectMark(on);
}

void SceneBattlePresentation::showTargetMark(const Actor& actor, int mark) {
  if (FighterView* view = getFighterView(actor)) view->showTargetMark(mark);
}

void SceneBattlePresentation::buffIconsChanged(const Actor& actor) {
  if (FighterView* view = getFighterView(actor)) view->updateBuffIcons();
}

void SceneBattlePresentation::playBuffText(const Actor& actor, const std::string& text) {
  if (FighterView* view = getFighterView(actor)) view->playStateText(text);
}

// --- effects ------------------------------------------------------------------------------------

SkillEffectView& SceneBattlePresentation::viewOf(const SkillEffectSkeleton& effect) {
  // An effect that plays again gets its old view back; row, side and starting depths are read only
  // once.
  auto found = effects_.find(&effect);
  if (found != effects_.end()) return *found->second;
  const Actor& fighter = effect.getFighter();
  const bool followsFighter = SkillEffectSkeleton::isBuffEffect(effect.getEffectId());
  // A buff effect wraps its fighter: at y = 300 the depth is 700, so its front part gets 701 and
  // its back part 699. Other effects get 1001 and 1, which lie in front of and behind fighters
  // with depths from 2 to 1000.
  const int depth = depthOf(fighter);
  auto view = std::make_unique<SkillEffectView>(
      SkillEffectView::Description::of(effect.getRow()), layers_.field,
      followsFighter ? depth + 1 : kEffectFrontZ, followsFighter ? depth - 1 : kEffectBackZ,
      fighter.getCamp() == eActorCamp_Enemy);
  return *effects_.emplace(&effect, std::move(view)).first->second;
}

void SceneBattlePresentation::effectPlayed(const SkillEffectSkeleton& effect) {
  SkillEffectView& view = viewOf(effect);
  // Placed before it starts, so a reused view does not play at its last position.
  view.setPosition(effect.getPosition());
  view.play(effect.isLooping(), effect.getRotation());
}

void SceneBattlePresentation::effectEnded(const SkillEffectSkeleton& effect) {
  // Looks the view up without making one, as an effect without a view has nothing to end. The view
  // is kept for another play.
  if (SkillEffectView* view = getEffectView(effect)) view->end();
}

void SceneBattlePresentation::effectMoved(const SkillEffectSkeleton& effect,
                                          const TimedMove& flight) {
  // Unlike effectEnded, this makes the view if a move comes before the first play.
  viewOf(effect).move(flight);
}

void SceneBattlePresentation::effectZOrderChanged(const SkillEffectSkeleton& effect, int zOrder) {
  viewOf(effect).setZOrder(zOrder);
}

void SceneBattlePresentation::effectRemoved(const SkillEffectSkeleton& effect) {
  // Destroys the view. The effect must still be alive until this call, because followFighter reads
  // effects through the keys of this map.
  effects_.erase(&effect);
}

// --- the scene ------------------------------------------------------------------------------------

void SceneBattlePresentation::shake(float seconds, float strength) {
  scene_.shake(seconds, strength);
}

void SceneBattlePresentation::backGroundBlackEffect(float fadeOut, float hold, float fadeIn) {
  scene_.backGroundBlackEffect(fadeOut, hold, fadeIn);
}

void SceneBattlePresentation::playFocusLine(int roll) { scene_.playFocusLine(roll); }

// Null is allowed: the scene then clears its zoom target.
void SceneBattlePresentation::skillSFX(const Actor* actor) { scene_.skillSFX(actor); }

void SceneBattlePresentation::playSound(int soundId) {
  // Zero and negative ids mean no sound.
  if (soundId > 0) SoundManager::getInstance()->playSound(soundId);
}

void SceneBattlePresentation::regLeaderSkill(int skillId, bool friendLeader) {
  scene_.regLeaderSkill(skillId, friendLeader);
}

void SceneBattlePresentation::regActiveSkill(int skill1, int skill2) {
  scene_.regActiveSkill(skill1, skill2);
}

void SceneBattlePresentation::showActiveSkill(const Actor& actor, const ActiveSkillOffer& skill1,
                                              const ActiveSkillOffer& skill2) {
  scene_.showActiveSkill(actor, skill1, skill2);
}
