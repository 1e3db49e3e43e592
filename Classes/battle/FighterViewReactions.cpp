// A fighter's reactions on screen: death and revival, the hit flash, the drop reveal,
// the floating numbers and the state texts.
#include "battle/Actor.h"
#include "battle/ActionNumber2.h"
#include "battle/BattleIds.h"
#include "battle/FighterView.h"
#include "battle/SkillEffectView.h"
#include "core/DataSheet.h"
#include "core/GameUtil.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "engine/actions/Actions.h"

namespace {

constexpr float kNumberSpacing = -2.0f;
constexpr int kHealEffect = 28;
constexpr int kMonsterDropSound = SoundId_ResultCapsule;
constexpr int kCoinDropSound = SoundId_ResultGold;
constexpr int kHighlightBlend = 0;
constexpr int kNormalBlend = 5;
// The tag lets playHighlight find its own flash and stop it without touching other actions on the
// skeleton, such as a fade.
constexpr int kFlashAction = 2302;

}  // namespace

// The selection marks, HP frame and shadow go at once in both cases. A silent death then hides the
// skeleton and stops there, so no drop is revealed. Otherwise the body stays for the length of
// "die", which this method measures but does not start.
void FighterView::die(bool silent) {
  selectRing_->setVisible(false);
  hpFrame_->setVisible(false);
  shadow_->setVisible(false);
  selectEffect_->end();
  targetMark_->setVisible(false);
  if (silent) {
    skeleton_->setOpacity(0);
    return;
  }
  const float length = animationLength("die");
  // The drop is revealed between the wait and the fade: with a "die" of 1.5 s the reveal starts at
  // 1.5 s and the body is gone at 3.5 s. Whether there is a drop mark is tested when the wait
  // ends, not when the fighter dies.
  skeleton_->runAction(engine::Sequence::create(engine::DelayTime::create(length),
                                                engine::CallFunc::create([this] {
                                                  if (dropMark_) dropSFXStep1();
                                                }),
                                                engine::FadeOut::create(2.0f)));
}

// Reverses die, also when the death sequence is still running.
void FighterView::revive() {
  hpFrame_->setVisible(true);
  shadow_->setVisible(true);
  targetMark_->setVisible(true);
  selectRing_->setVisible(false);
  selectEffect_->end();
  if (dropMark_) {
    // A pending step from dropSFXStep1 would otherwise start the looping animation on the mark
    // that has just been cleared and hidden.
    dropMark_->stopAllActions();
    dropMark_->clearTracks();
    dropMark_->setOpacity(0);
  }
  // Has to come before the fade-in: it ends the waiting or fading sequence of die, which could
  // still reveal the drop or pull the opacity back down.
  skeleton_->stopAllActions();
  skeleton_->runAction(engine::FadeIn::create(1.0f));
}

// The roll picks the kind of flash: 50 tints the skeleton red and back over 0.6 s, 51 switches its
// blend mode for 0.5 s.
void FighterView::playHighlight(int roll) {
  skeleton_->stopActionByTag(kFlashAction);
  engine::Action* flash = nullptr;
  if (roll <= 50) {
    flash = engine::Sequence::create(engine::TintTo::create(0.3f, 255, 0, 0),
                                     engine::TintTo::create(0.3f, 255, 255, 255));
  } else {
    engine::SkeletonAnimation* skeleton = skeleton_;
    skeleton->setBlendMode(kHighlightBlend);
    flash = engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::CallFunc::create([skeleton] { skeleton->setBlendMode(kNormalBlend); }));
  }
  flash->setTag(kFlashAction);
  skeleton_->runAction(flash);
}

// Needs a drop mark, which die checks before calling. Any tag other than kMonsterDrop counts as
// coins. The start animation plays once, and its own duration times the change to the loop in
// dropSFXStep2.
void FighterView::dropSFXStep1() {
  const bool monster = dropMark_->getTag() == kMonsterDrop;
  SoundManager::getInstance()->playSound(monster ? kMonsterDropSound : kCoinDropSound);
  const char* start = monster ? "gachastart" : "coinstart";
  dropMark_->setAnimation(0, start, false);
  // revive leaves the mark at opacity 0, so it has to be made visible again for a later death.
  dropMark_->setOpacity(255);
  dropMark_->runAction(
      engine::Sequence::create(engine::DelayTime::create(dropMark_->getAnimationDuration(start)),
                               engine::CallFunc::create([this] { dropSFXStep2(); })));
}

void FighterView::dropSFXStep2() {
  dropMark_->setAnimation(0, dropMark_->getTag() == kMonsterDrop ? "gachastop" : "coinstop", true);
}

// Strong and weak hits pass a different first figure, while the second is the real value. For 100,
// a strong hit passes 66 (two thirds, cut to a whole number) and 100, a weak hit 200 and 100, and
// the rest 100 twice.
void FighterView::playDamage(const ChangeHpInfo& info) {
  ActionNumber2* number = ActionNumber2::create("", "num_normal", kNumberSpacing);
  if (!number) return;
  numberLayer_->addChild(number);
  const int value = info.value;
  switch (info.getType()) {
    case ChangeHpInfo::Strong:
      number->startAction(eFontAction_Strong,
                          static_cast<int>(static_cast<float>(value) * 0.6666667f), value,
                          kNumberSpacing);
      break;
    case ChangeHpInfo::Weak:
      number->startAction(eFontAction_Weak, value * 2, value, kNumberSpacing);
      break;
    default:
      number->startAction(eFontAction_Plain, value, value, kNumberSpacing);
      break;
  }
}

void FighterView::playHeal(int amount) {
  if (ActionNumber2* number = ActionNumber2::create("", "num_heal", kNumberSpacing)) {
    numberLayer_->addChild(number);
    number->startAction(eFontAction_Heal, amount, amount, kNumberSpacing);
  }
  // The heal effect: made hidden by the first heal, played by the later ones.
  if (!healEffect_) {
    const auto& effects = DataSheet::getInstance()->m_skillEffectDataMap;
    auto row = effects.find(kHealEffect);
    // Without a row for the effect only the number is shown, and the lookup is repeated at the
    // next heal because healEffect_ stays empty.
    if (row == effects.end()) return;
    healEffect_ = std::make_unique<SkillEffectView>(SkillEffectView::Description::of(row->second),
                                                    layers_.field, 1001, 1,
                                                    actor_.getCamp() == eActorCamp_Enemy);
    healEffect_->setPosition(actor_.getPosition());
    return;
  }
  // A heal that arrives while the effect is showing adds its number but does not restart the
  // effect.
  if (healEffect_->isShowing()) return;
  healEffect_->setPosition(actor_.getPosition());
  healEffect_->play(false, 0.0f);
}

// Shows nothing when the fighter drops no coins or has no drop mark to carry the number.
void FighterView::playCoin() {
  const int coins = actor_.getStatBlock().getDropCoin();
  if (coins <= 0 || !dropMark_) return;
  ActionNumber2* number = ActionNumber2::create("", "num_skill", kNumberSpacing);
  if (!number) return;
  // Relative to the drop mark, which is the number's parent.
  number->setPosition(0.0f, 50.0f);
  dropMark_->addChild(number);
  number->startAction(eFontAction_Heal, coins, coins, kNumberSpacing);
}

// "critical" and "miss" come from a file chosen by language and have an animation named after the
// text. Other texts share one file and the animation "animation", so only the skin tells them
// apart.
void FighterView::playStateText(const std::string& text) {
  const bool hitText = text == "critical" || text == "miss";
  const std::string name = hitText ? GameUtil::getFileName2MultiLanguage("battle_state_text2")
                                   : std::string("battle_state_text");
  engine::SkeletonAnimation* skeleton =
      engine::SkeletonAnimation::createWithFile(name + ".json", name + ".atlas", 0.5f);
  skeleton->setSkin(text);
  const std::string animation = hitText ? text : std::string("animation");
  skeleton->setAnimation(0, animation, false);
  textLayer_->addChild(skeleton);
  // The duration is kept in whole milliseconds: 1.25 s is stored as 1250.
  stateTexts_.push_back(
      {skeleton, static_cast<int>(skeleton->getAnimationDuration(animation) * 1000.0f)});
}
