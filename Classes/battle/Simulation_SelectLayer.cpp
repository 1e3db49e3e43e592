/*
 * Shows one monster with its animation and scaled stats, and rebuilds the display whenever the
 * monster, animation or size changes. setInit() stores the choice and calls rebuild(), which
 * replaces the skeleton and labels and ends up in playAnimation(). Attacks are chains of step()
 * calls that attackEnd() starts again, while tick() polls the size box and keeps the "hitback"
 * choice going. The text last acted on is held in appliedSize_.
 */
#include "battle/Simulation_SelectLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/MonData.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "framework/LanguageFont.h"

namespace {

constexpr float kMixSeconds = 0.2f;
constexpr float kStepShare = 0.9f;
constexpr float kMeleeReach = 200.0f;
constexpr float kEaseRate = 5.0f;
constexpr float kLabelSize = 15.0f;
constexpr int kBaseHp = 2000;
constexpr int kBaseAttack = 100;
constexpr int kBaseSpeed = 100;
// Marks the delay between two attack steps, so that onAttack() can find and stop it.
constexpr int kActionTag = 7;

// Each animation with those it blends into over kMixSeconds. The links of both attack chains are
// here, such as "attack1a" into "attack1b"; a new link in onAttack() needs its pair added to blend
// the same way.
const struct {
  const char* from;
  std::initializer_list<const char*> to;
} kMixes[] = {
    {"idle1", {"idle2", "attack1a", "attack2a", "catch", "hitback", "attack1e", "die"}},
    {"idle2", {"idle2", "attack1a", "attack2a", "catch", "hitback", "die"}},
    {"attack1a", {"attack1b"}},
    {"attack1b", {"attack1b", "attack1c"}},
    {"attack1c", {"attack1d", "attack2b"}},
    {"attack1d", {"attack1e"}},
    {"attack1e", {"idle1", "idle2"}},
    {"attack2a", {"attack2b"}},
    {"attack2b", {"idle1", "idle2", "attack1e"}},
    {"catch", {"idle1"}},
    {"hitback", {"idle1", "idle2", "catch", "hitback", "attack1a", "attack2a"}},
};

}  // namespace

Simulation_SelectLayer* Simulation_SelectLayer::create() {
  auto* layer = new Simulation_SelectLayer();
  return engine::autoreleasedOrNull(layer, layer->init());
}

bool Simulation_SelectLayer::init() { return engine::Layer::init(); }

void Simulation_SelectLayer::onEnter() {
  engine::Layer::onEnter();
  // The box and the schedule are made on the first entry only; a second pass would add another of
  // each.
  if (sizeBox_) return;
  const engine::Size size = engine::Director::getInstance()->getWinSize();
  sizeBox_ = engine::EditBox::create({60.0f, 35.0f}, "editbox.png");
  sizeBox_->setAnchorPoint({0.0f, 1.0f});
  sizeBox_->setPosition(size.width / 4.0f + 20.0f, size.height - 20.0f);
  sizeBox_->setFontColor({0, 0, 0});
  sizeBox_->setMaxLength(64);
  sizeBox_->setText(appliedSize_);
  addChild(sizeBox_);
  schedule([this](float dt) { tick(dt); }, kCheckSeconds, "tick");
}

// "100" gives 1 and "400" gives 2. Text that does not start with a number reads as 0, which makes
// the factor 0.
double Simulation_SelectLayer::sizeFactor(const std::string& size) {
  if (size.empty()) return 1.0;
  // A negative size reads as 0.
  return std::sqrt(std::max(std::atoi(size.c_str()), 0)) * 0.1;
}

void Simulation_SelectLayer::setInit(const monData* monster, const char* size,
                                     const char* animation) {
  monster_ = monster;
  if (size && *size) {
    appliedSize_ = size;
    // rebuild() takes the size from the box once there is one, so the box must change first. It
    // also keeps tick() from seeing a difference and rebuilding again.
    if (sizeBox_) sizeBox_->setText(size);
  }
  if (animation && *animation) animation_ = animation;
  rebuild();
}

void Simulation_SelectLayer::rebuild() {
  if (skeleton_) skeleton_->removeFromParent();
  for (engine::Label*& label : labels_) {
    if (label) label->removeFromParent();
    label = nullptr;
  }
  skeleton_ = nullptr;
  // With no monster the panel stays empty, its skeleton and label pointers already null.
  if (!monster_) return;
  skeleton_ = engine::SkeletonAnimation::createWithFile(
      monster_->skeleton + ".json", monster_->skeleton + ".atlas",
      static_cast<float>(monster_->getMonScale() * 0.2));
  for (const auto& mix : kMixes) {
    for (const char* to : mix.to) skeleton_->setMix(mix.from, to, kMixSeconds);
  }
  skeleton_->setPosition(start_);
  addChild(skeleton_);
  playAnimation();

  // Before onEnter() has made the box, the stored size stands in. The casts below cut off
  // fractions: size 50 gives a factor of about 0.707, so HP 1414 and Atk 70.
  const double factor = sizeFactor(sizeBox_ ? sizeBox_->getText() : appliedSize_);
  const std::string texts[4] = {std::to_string(monster_->getId()) + " : " + monster_->getName(),
                                "HP : " + std::to_string(kBaseHp) + " -> " +
                                    std::to_string(static_cast<int>(kBaseHp * factor)),
                                "Atk : " + std::to_string(kBaseAttack) + " -> " +
                                    std::to_string(static_cast<int>(kBaseAttack * factor)),
                                "Spd : " + std::to_string(kBaseSpeed)};
  for (int n = 0; n < 4; ++n) {
    labels_[n] = engine::Label::createWithTTF(texts[n], currentLanguageFont(), kLabelSize);
    labels_[n]->setPosition(start_.x + 100.0f, start_.y + 60.0f - 20.0f * n);
    addChild(labels_[n]);
  }
}

void Simulation_SelectLayer::playAnimation() {
  if (animation_ == "attack1") {
    onAttack(true);
  } else if (animation_ == "attack2") {
    onAttack(false);
  } else {
    // "hitback" plays once instead of looping, so that tick() can see it complete and switch to
    // "idle1".
    skeleton_->setAnimation(0, animation_, animation_ != "hitback");
  }
}

void Simulation_SelectLayer::step(const char* name, engine::FiniteTimeAction* alongside,
                                  const std::function<void()>& next) {
  skeleton_->setAnimation(0, name, false);
  const float length = skeleton_->getAnimationDuration(name) * kStepShare;
  if (alongside) skeleton_->runAction(alongside);
  // The delay runs on the layer and the move on the skeleton. Both last the same share of the
  // animation, so the skeleton arrives as the next step begins.
  engine::Action* wait =
      engine::Sequence::create(engine::DelayTime::create(length), engine::CallFunc::create(next));
  wait->setTag(kActionTag);
  runAction(wait);
}

void Simulation_SelectLayer::onAttack(bool melee) {
  if (!skeleton_) return;
  // Drops the delay of a chain still under way; otherwise its next step would cut into the new
  // one.
  stopActionByTag(kActionTag);
  skeleton_->setPosition(start_);
  if (!melee) {
    step("attack2a", nullptr, [this] { step("attack2b", nullptr, [this] { attackEnd(); }); });
    return;
  }
  auto move = [this](const char* name, engine::Vec2 to) {
    return engine::EaseInOut::create(
        engine::MoveTo::create(skeleton_->getAnimationDuration(name) * kStepShare, to), kEaseRate);
  };
  // The steps run after onAttack() has returned, so each closure holds its own copy of move. The
  // skeleton goes from x 50 to 250 during "attack1b", stays there for two steps and returns during
  // "attack1e".
  step("attack1a", nullptr, [this, move] {
    step("attack1b", move("attack1b", start_ + engine::Vec2(kMeleeReach, 0.0f)), [this, move] {
      step("attack1c", nullptr, [this, move] {
        step("attack1d", nullptr,
             [this, move] { step("attack1e", move("attack1e", start_), [this] { attackEnd(); }); });
      });
    });
  });
}

// The chosen animation decides what repeats, not the chain that just ended: onAttack() called
// while "idle1" is chosen plays a single pass.
void Simulation_SelectLayer::attackEnd() {
  if (animation_ == "attack1") onAttack(true);
  if (animation_ == "attack2") onAttack(false);
}

void Simulation_SelectLayer::tick(float) {
  if (monster_ && sizeBox_ && sizeBox_->getText() != appliedSize_) {
    // Stored before the rebuild, so the next tick finds the texts equal and lets the animation run
    // on.
    appliedSize_ = sizeBox_->getText();
    rebuild();
    return;
  }
  if (!skeleton_ || !skeleton_->isComplete()) return;
  // The "hitback" choice alternates it with "idle1".
  const std::string current = skeleton_->getCurrentAnimation();
  if (current == "hitback") {
    skeleton_->setAnimation(0, "idle1", false);
  } else if (current == "idle1" && animation_ == "hitback") {
    skeleton_->setAnimation(0, "hitback", false);
  }
}
