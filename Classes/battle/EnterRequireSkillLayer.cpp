/*
 * Plays a cut-in from one background effect and up to two leader skeletons, and keeps a state that
 * a caller can poll. setLeaderMonster() has to come before play() for a monster to appear. The
 * state turns to finished from the last steps of the actions and goes back to idle only through
 * setState().
 */
#include "battle/EnterRequireSkillLayer.h"

#include <algorithm>

#include "core/DataSheet.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"

namespace {

constexpr float kEaseRate = 5.0f;
constexpr float kMonsterScale = 0.2f;
// Equals the two slides of kSlideSeconds together, so the monster leaves as the effect ends; a
// change to one needs the other.
constexpr float kHoldShortening = 1.0f;

bool isSide(int side) { return side == 0 || side == 1; }

}  // namespace

EnterRequireSkillLayer* EnterRequireSkillLayer::create() {
  auto* layer = new EnterRequireSkillLayer();
  return engine::autoreleasedOrNull(layer, layer->init());
}

bool EnterRequireSkillLayer::init() {
  if (!engine::Layer::init()) return false;
  background_ =
      engine::SkeletonAnimation::createWithFile("battle_bgeff.json", "battle_bgeff.atlas", 0.5f);
  background_->setVisible(false);
  addChild(background_);
  return true;
}

engine::SkeletonAnimation* EnterRequireSkillLayer::getMonster(int side) const {
  return isSide(side) ? monsters_[side] : nullptr;
}

void EnterRequireSkillLayer::setLeaderMonster(int side, int monId) {
  if (!isSide(side)) return;
  const auto& monsters = DataSheet::getInstance()->m_monDataMap;
  const auto row = monsters.find(monId);
  if (row == monsters.end()) return;
  // An id missing from the table has already returned, so a leader set earlier stays in place.
  if (monsters_[side]) monsters_[side]->removeFromParent();
  const std::string& name = row->second.skeleton;
  monsters_[side] =
      engine::SkeletonAnimation::createWithFile(name + ".json", name + ".atlas", kMonsterScale);
  monsters_[side]->setVisible(false);
  monsters_[side]->setAnimation(0, "idle1", true);
  addChild(monsters_[side], 1);
}

void EnterRequireSkillLayer::setState(int state) {
  state_ = state;
  if (state == kIdle) side_ = -1;
}

void EnterRequireSkillLayer::play(int side) {
  if (!isSide(side)) return;
  setScaleX(side == 1 ? -1.0f : 1.0f);
  side_ = side;
  state_ = kPlaying;
  background_->setAnimation(0, "animation", false);
  const float length = background_->getAnimationDuration("animation");
  // Drops the hide left from an earlier play, which would otherwise blank the effect halfway
  // through this one.
  background_->stopAllActions();
  background_->setVisible(true);
  background_->runAction(
      engine::Sequence::create(engine::DelayTime::create(length), engine::Hide::create()));

  engine::SkeletonAnimation* monster = monsters_[side];
  // Without a leader the state still reaches finished after the effect's length, so a caller
  // waiting for it is not stuck.
  if (!monster) {
    runAction(engine::Sequence::create(engine::DelayTime::create(length),
                                       engine::CallFunc::create([this] { setState(kFinished); })));
    return;
  }
  const engine::Size size = engine::Director::getInstance()->getWinSize();
  // Lowers the origin by half the box height to centre the monster: a window 320 high and a box
  // 100 high give 110.
  const float y = size.height * 0.5f - monster->getSkeletonBounds().size.height * 0.5f;
  const engine::Vec2 outside{-size.width * 0.5f, y};
  monster->stopAllActions();
  monster->setPosition(outside);
  monster->setVisible(true);
  // A 3 s effect gives 0.5 s in, 2 s of hold and 0.5 s out. Below 1 s the hold is zero and the
  // slides outlast the effect.
  monster->runAction(engine::Sequence::create(
      engine::EaseInOut::create(engine::MoveTo::create(kSlideSeconds, {size.width * 0.5f, y}),
                                kEaseRate),
      engine::DelayTime::create(std::max(length - kHoldShortening, 0.0f)),
      engine::EaseInOut::create(engine::MoveTo::create(kSlideSeconds, outside), kEaseRate),
      engine::CallFunc::create([this] { setState(kFinished); }), engine::Hide::create()));
}
