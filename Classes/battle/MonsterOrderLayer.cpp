/*
 * Shows the turn order as a row of portraits along a bar and animates the change from one order to
 * the next. onEnter builds the bar and the box, and updateMonsterOrder ignores orders that come
 * before that. The first order places its portraits directly; later ones move or fade those kept
 * in portraits_ and make new ones just for fighters not yet in it. The spacing step_ comes from
 * the portraits' width, and both placeOf and setMonsterFrame work from it.
 */
#include "battle/MonsterOrderLayer.h"

#include "battle/Actor.h"
#include "battle/BattleIds.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"

namespace {

constexpr int kFrontZ = 100;
constexpr float kJumpHeight = 20.0f;
constexpr float kMoveSeconds = 0.4f;
constexpr float kFadeInSeconds = 0.1f;
constexpr float kFadeOutSeconds = 0.3f;
constexpr float kBlinkSeconds = 0.8f;
constexpr float kBlinkRate = 4.0f;
constexpr int kBlinks = 3;
const engine::Vec2 kTopLeft{0.0f, 1.0f};

// Three fade-out and fade-in pairs.
engine::Action* blink() {
  // The blink lasts 3 * (0.8 + 0.8) = 4.8 s and ends on a fade-in, so the piece is left showing.
  std::vector<engine::FiniteTimeAction*> steps;
  for (int i = 0; i < kBlinks; ++i) {
    steps.push_back(engine::EaseIn::create(engine::FadeOut::create(kBlinkSeconds), kBlinkRate));
    steps.push_back(engine::EaseOut::create(engine::FadeIn::create(kBlinkSeconds), kBlinkRate));
  }
  return engine::Sequence::create(steps);
}

}  // namespace

MonsterOrderLayer* MonsterOrderLayer::create() {
  auto* strip = new MonsterOrderLayer();
  return engine::autoreleasedOrNull(strip, strip->init());
}

bool MonsterOrderLayer::init() { return engine::Layer::init(); }

void MonsterOrderLayer::onEnter() {
  engine::Layer::onEnter();
  // The left cap doubles as the sign that the pieces exist, so entering the stage again adds
  // nothing twice.
  if (leftCap_) return;
  height_ = engine::Director::getInstance()->getWinSize().height;
  leftCap_ = engine::Sprite::create("game_act01.png");
  leftCap_->setAnchorPoint(kTopLeft);
  leftCap_->setPosition(0.0f, height_);
  addChild(leftCap_, 0);
  box_ = engine::Sprite::create("game_act_bg.png");
  box_->setAnchorPoint(kTopLeft);
  box_->setPosition(5.0f, height_ - 4.0f);
  box_->setScale(kLargeScale);
  addChild(box_, 1);
  const float capWidth = leftCap_->getContentSize().width;
  middleBar_ = engine::Sprite::create("game_act02.png");
  middleBar_->setAnchorPoint(kTopLeft);
  middleBar_->setPosition(capWidth, height_ - 1.0f);
  // The bar has no width until setMonsterFrame knows the length of the row.
  middleBar_->setScaleX(0.0f);
  middleWidth_ = middleBar_->getContentSize().width;
  addChild(middleBar_, 0);
  rightCap_ = engine::Sprite::create("game_act03.png");
  rightCap_->setAnchorPoint(kTopLeft);
  rightCap_->setPosition(capWidth, height_ - 1.0f);
  addChild(rightCap_, 0);
  setVisible(false);
}

// Place 0 is the middle of the scaled box, raised by 1.5; the box is anchored at its top left,
// hence the minus on the height. The other places lie step_ apart: with a step of 36, place 2 is
// at x = 26 + 2 * 36 = 98.
engine::Vec2 MonsterOrderLayer::placeOf(int k) const {
  if (k == 0) {
    const engine::Size box = box_->getContentSize();
    return box_->getPosition() +
           engine::Vec2(box.width * kLargeScale * 0.5f, -box.height * kLargeScale * 0.5f + 1.5f);
  }
  return {26.0f + k * step_, height_ - 15.0f};
}

engine::Sprite* MonsterOrderLayer::getPortrait(const Actor* actor) const {
  auto found = portraits_.find(actor);
  return found == portraits_.end() ? nullptr : found->second.get();
}

engine::Sprite* MonsterOrderLayer::makePortrait(const Actor& actor, int k) {
  engine::Sprite* portrait = engine::Sprite::create(actor.getIcon() + ".png");
  engine::Sprite* frame =
      engine::Sprite::create(actor.getCamp() == eActorCamp_Enemy ? "act04.png" : "act05.png");
  const engine::Size size = portrait->getContentSize();
  frame->setPosition(size.width * 0.5f, size.height * 0.5f - 4.0f);
  frame->setTag(kFrameTag);
  portrait->addChild(frame, -1);
  portrait->setTag(actor.getID());
  portrait->setScale(k == 0 ? kLargeScale : kSmallScale);
  // This must come before placeOf(k), which reads the step. A portrait 100 wide gives 100 * 0.36 =
  // 36.
  if (k >= 1) step_ = size.width * kSmallScale;
  portrait->setPosition(placeOf(k));
  // Earlier places lie on top. updateMonsterOrder later reads this z back as the fighter's
  // previous place.
  addChild(portrait, kFrontZ - k);
  portraits_[&actor] = portrait;
  return portrait;
}

void MonsterOrderLayer::updateMonsterOrder(const std::vector<MonsterOrderSort>& order) {
  if (!leftCap_) return;  // not on stage
  setVisible(true);
  count_ = static_cast<int>(order.size());
  if (portraits_.empty()) {
    for (int k = 0; k < count_; ++k) {
      if (order[k].actor) makePortrait(*order[k].actor, k);
    }
    setMonsterFrame();
    return;
  }

  std::map<const Actor*, bool> inUse;
  for (auto& [actor, portrait] : portraits_) {
    // Moves and fades left from the previous order would compete with the new ones over position
    // and opacity.
    portrait->stopAllActions();
    inUse[actor] = false;
  }
  for (int k = 0; k < count_; ++k) {
    const Actor* actor = order[k].actor;
    // An entry without a fighter leaves its place in the row empty, since k still counts it.
    if (!actor) continue;
    engine::Sprite* portrait = getPortrait(actor);
    if (!portrait) {
      makePortrait(*actor, k);
      inUse[actor] = true;
      continue;
    }
    const int z = kFrontZ - k;
    // The old z, read before reorderChild replaces it, tells which way the fighter goes. From
    // place 3 (z 97) to place 1 (z 99) it arcs upwards by 20; falling back it arcs downwards; in
    // an unchanged place it does not jump.
    const float height = portrait->getLocalZOrder() < z   ? kJumpHeight
                         : portrait->getLocalZOrder() > z ? -kJumpHeight
                                                          : 0.0f;
    if (engine::Node* frame = portrait->getChildByTag(kFrameTag)) {
      frame->runAction(engine::Sequence::create(engine::DelayTime::create(k * 0.01f + 0.1f),
                                                engine::Show::create()));
    }
    // This brings back a portrait that had faded to 0 when its fighter left the order.
    portrait->runAction(engine::Sequence::create(engine::DelayTime::create(k * 0.01f),
                                                 engine::FadeTo::create(kFadeInSeconds, 255)));
    // Each place starts its move 0.05 s after the one before, so place 4 sets off after 0.2 s.
    portrait->runAction(engine::Sequence::create(
        engine::DelayTime::create(k * 0.05f),
        engine::Spawn::create(
            engine::EaseSineIn::create(engine::JumpTo::create(kMoveSeconds, placeOf(k), height, 1)),
            engine::ScaleTo::create(kMoveSeconds, k == 0 ? kLargeScale : kSmallScale))));
    reorderChild(portrait, z);
    inUse[actor] = true;
  }
  int gone = 0;
  // Portraits missing from this order fade out but stay in the map, where getPortrait finds them
  // again.
  for (auto& [actor, portrait] : portraits_) {
    if (inUse[actor]) continue;
    if (engine::Node* frame = portrait->getChildByTag(kFrameTag)) frame->setVisible(false);
    portrait->runAction(engine::Sequence::create(engine::DelayTime::create(gone * 0.01f),
                                                 engine::FadeTo::create(kFadeOutSeconds, 0)));
    ++gone;
  }
  // The bar is fitted a little later, while the portraits are on the move: 8 entries give 0.08 +
  // 0.3 = 0.38 s. The callback reads count_ when it fires, so it fits the newest order.
  runAction(engine::Sequence::create(engine::DelayTime::create(count_ * 0.01f + 0.3f),
                                     engine::CallFunc::create([this] { setMonsterFrame(); })));
}

// The map is keyed by the fighter's address, so it must be emptied when fighters are replaced; a
// new fighter at a reused address would otherwise get the old portrait. The next order is then
// placed without animation, like the first.
void MonsterOrderLayer::removePortraits() {
  for (auto& [actor, portrait] : portraits_) portrait->removeFromParent();
  portraits_.clear();
}

void MonsterOrderLayer::setMonsterFrame() {
  if (!middleBar_ || middleWidth_ <= 0.0f) return;
  const float capWidth = leftCap_->getContentSize().width;
  // The bar spans the steps between the first and last place, less the right cap. Six entries at a
  // step of 36 with a cap 20 wide need 5 * 36 - 20 = 160, which is a scale of 2 for a picture 80
  // wide.
  const float scale = ((count_ - 1) * step_ - rightCap_->getContentSize().width) / middleWidth_;
  middleBar_->setScaleX(scale);
  middleBar_->setPosition(capWidth, height_ - 1.0f);
  rightCap_->setPosition(capWidth + middleWidth_ * scale, height_ - 1.0f);
}

void MonsterOrderLayer::fadeinout() {
  std::vector<engine::Node*> pieces = {leftCap_, middleBar_, rightCap_, box_};
  for (auto& [actor, portrait] : portraits_) {
    pieces.push_back(portrait.get());
    for (engine::Node* child : portrait->getChildren()) pieces.push_back(child);
  }
  for (engine::Node* piece : pieces) {
    // Each piece gets a blink of its own, because an action runs on one node at a time.
    if (piece) piece->runAction(blink());
  }
}
