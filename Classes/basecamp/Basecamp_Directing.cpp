/*
 * Plays the evolution show as a set of timed actions that are all started during init, so nothing
 * has to drive it afterwards. The models are built from the ids in order, and that order alone
 * decides which is the base, which the evolved form and which the materials. The timings in
 * evolutionSFX and placeMaterial count from the same start and have to be changed together. The
 * show ends through its own timer or a touch, and onExit then drops the models and restores the
 * top bar.
 */
#include "basecamp/Basecamp_Directing.h"

#include "core/GameUtil.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/MenuTopUi.h"

namespace {

constexpr float kModelScale = 0.5f;
constexpr float kRoomDrop = 256.0f;
constexpr float kStageDrop = 290.0f;
constexpr float kOffScreenGap = 20.0f;
constexpr float kJumpHeight = 100.0f;
constexpr float kJumpEaseRate = 3.0f;
constexpr float kFadeAfter = 0.95f;
constexpr float kFadeSeconds = 0.05f;
constexpr float kEatingAfter = 0.8f;
constexpr float kSquashStepSeconds = 0.1f;
constexpr float kSquashScales[] = {0.7f, 1.4f, 0.85f, 1.0f};
constexpr int kEatingSound = SoundId_LevelUp;
constexpr int kEvolutionStartSound = SoundId_GachaCapsule;
constexpr int kEvolutionSound = SoundId_DungeonClear;

void stopActionsOfTree(engine::Node* node) {
  // stopAllActions reaches only the node's own actions, while the jumps and squashes run on the
  // models further down, hence the recursion.
  node->stopAllActions();
  for (engine::Node* child : node->getChildren()) stopActionsOfTree(child);
}

engine::SkeletonAnimation* monsterModel(const monData& row) {
  return engine::SkeletonAnimation::createWithFile(row.skeleton + ".json", row.skeleton + ".atlas",
                                                   kModelScale);
}

}  // namespace

Basecamp_Directing* Basecamp_Directing::create(const std::vector<int>& monsterIds) {
  auto* show = new Basecamp_Directing();
  // The ids have to be stored before init, which builds the models from them.
  show->m_monsterIds = monsterIds;
  return engine::autoreleasedOrNull(show, show->init());
}

bool Basecamp_Directing::init() {
  if (!CommonFrameLayer::init(nullptr, engine::Color3B(255, 255, 255))) return false;
  engine::Sprite* room = engine::Sprite::create("monster_info_monster_room.png");
  room->setAnchorPoint({0.5f, 1.0f});
  room->setPosition(m_designSize.width / 2.0f, m_designSize.height - kRoomDrop);
  m_contentLayer->addChild(room);
  for (int id : m_monsterIds) {
    const monData* row = findMonsterRow(id);
    // An id without a table row gets no model.
    if (!row) continue;
    engine::SkeletonAnimation* model = monsterModel(*row);
    // Models start hidden; evolutionSFX and placeMaterial show them when their turn comes.
    model->setVisible(false);
    m_contentLayer->addChild(model, 1);
    m_animations.emplace_back(model);
  }
  evolutionSFX();
  MenuTopUi* topBar = MenuTopUi::sharedDirector();
  // The bar's state is saved before it is hidden, for onExit to put back. Doing this last means
  // that a failed base init leaves the bar untouched.
  m_topBarWasVisible = topBar->isVisible();
  topBar->setVisible(false);
  return true;
}

engine::Vec2 Basecamp_Directing::getStagePoint() const {
  return {m_designSize.width / 2.0f, m_designSize.height - kStageDrop};
}

void Basecamp_Directing::evolutionSFX() {
  // Without both forms there is nothing to turn into: the show only waits to leave.
  if (m_animations.size() >= 2) {
    m_base = m_animations[0];
    m_evolved = m_animations[1];
    // This has to come before the placeMaterial calls, which also queue the squashes on m_base.
    m_materials.assign(m_animations.begin() + 2, m_animations.end());
  }
  for (size_t i = 0; i < m_materials.size(); ++i)
    placeMaterial(static_cast<int>(i), m_materials[i].get());

  const float width = m_designSize.width;
  const float height = m_designSize.height;
  // The effects stay without an animation until evolutionMoment starts them.
  for (auto& effect : m_effects) {
    effect =
        engine::SkeletonAnimation::createWithFile("evolution.json", "evolution.atlas", kModelScale);
    GameUtil::setBlendFunc(BlendType_Additive, effect.get());
    effect->setPosition(width / 2.0f, height);
    m_contentLayer->addChild(effect.get(), 2);
  }
  const engine::Vec2 stage = getStagePoint();
  for (engine::SkeletonAnimation* form : {m_base.get(), m_evolved.get()}) {
    if (!form) continue;
    form->setPosition(stage);
    form->setAnimation(0, "idle1", true);
  }
  if (m_base) m_base->setVisible(true);

  // Each material adds one second to the schedule. With 3 materials the light starts at 4.0
  // seconds, the forms swap at 5.3, while the show goes on, and it closes at 4.0 + 5.0 = 9.0.
  const float materials = static_cast<float>(m_materials.size());
  runAction(engine::Sequence::create(engine::DelayTime::create(materials + kSwapAfter),
                                     engine::CallFunc::create([this] {
                                       if (m_base) m_base->setVisible(false);
                                       if (m_evolved) m_evolved->setVisible(true);
                                     })));
  runAction(engine::Sequence::create(engine::DelayTime::create(materials + kMomentAfter),
                                     engine::CallFunc::create([this] { evolutionMoment(); }),
                                     engine::DelayTime::create(kLingerSeconds),
                                     engine::CallFunc::create([this] { close(); })));
}

void Basecamp_Directing::placeMaterial(int i, engine::SkeletonAnimation* material) {
  const float halfWidth = material->getSkeletonBounds().size.width / 2.0f;
  const float x =
      i % 2 == 1 ? -(halfWidth + kOffScreenGap) : m_designSize.width + halfWidth + kOffScreenGap;
  material->setPosition(x, m_designSize.height / 2.0f);
  // Turned about the vertical axis: it faces left.
  material->setScaleX(-material->getScaleX());
  material->setVisible(true);
  material->setAnimation(0, "idle1", true);
  engine::ActionInterval* jump = engine::EaseIn::create(
      engine::JumpTo::create(kJumpSeconds, getStagePoint(), kJumpHeight, 1), kJumpEaseRate);
  // All three parts count from the start of the jump. Material 2 starts at 1.6 seconds, sounds at
  // 2.4, begins to fade at 2.55 and is gone at 2.6, just as it lands.
  material->runAction(engine::Sequence::create(
      engine::DelayTime::create(kMaterialGap * i),
      engine::Spawn::create(jump,
                            engine::Sequence::create(engine::DelayTime::create(kFadeAfter),
                                                     engine::FadeOut::create(kFadeSeconds)),
                            engine::Sequence::create(engine::DelayTime::create(kEatingAfter),
                                                     engine::CallFunc::create([] {
                                                       SoundManager::getInstance()->playSound(
                                                           kEatingSound);
                                                     })))));
  if (!m_base) return;
  // The squashes follow at 0.9, 1.8, 2.7 seconds and so on, close to each landing. One squash
  // takes 4 x 0.1 = 0.4 seconds, so it is over, with the scale back at 1.0, before the next
  // begins.
  std::vector<engine::FiniteTimeAction*> squash{engine::DelayTime::create(kSquashGap * (i + 1))};
  for (float scale : kSquashScales)
    squash.push_back(engine::ScaleTo::create(kSquashStepSeconds, scale));
  m_base->runAction(engine::Sequence::create(squash));
}

void Basecamp_Directing::evolutionMoment() {
  SoundManager::getInstance()->playSound(kEvolutionStartSound);
  m_effects[2]->setAnimation(0, "animation1", false);
  m_effects[0]->setAnimation(0, "animation2", false);
  // The second sound falls in the middle of animation2. The looping animation3 takes over when
  // animation2 has run its full length, and goes on until the show closes.
  const float half = m_effects[0]->getAnimationDuration("animation2") / 2.0f;
  runAction(engine::Sequence::create(
      engine::DelayTime::create(half),
      engine::CallFunc::create([] { SoundManager::getInstance()->playSound(kEvolutionSound); }),
      engine::DelayTime::create(half),
      engine::CallFunc::create([this] { m_effects[1]->setAnimation(0, "animation3", true); })));
}

bool Basecamp_Directing::onTouchBegan(engine::Touch* /*touch*/) {
  SoundManager::getInstance()->stopSoundEffect();
  // Stopping the whole tree also cancels the pending timer sequences, so the scheduled close
  // cannot follow the one made here.
  stopActionsOfTree(this);
  close();
  return true;
}

void Basecamp_Directing::onExit() {
  CommonFrameLayer::onExit();
  m_base = nullptr;
  m_evolved = nullptr;
  m_materials.clear();
  m_animations.clear();
  MenuTopUi::sharedDirector()->setVisible(m_topBarWasVisible);
}
