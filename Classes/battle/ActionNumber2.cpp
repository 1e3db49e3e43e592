/*
 * Builds a number as a row of digit sprites cut from a font picture and animates the layer that
 * holds the row. The row sits in an inner layer, so its sideways shift stays apart from the moves
 * and scaling of the outer one. Each change of value rebuilds the row through setNumber, also
 * while counting, when callbacks in the running sequence switch update on and off.
 */
#include "battle/ActionNumber2.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr float kStartScale = 0.85f;
constexpr float kShownScale = 0.5f;

}  // namespace

ActionNumber2* ActionNumber2::create(const std::string& text, const std::string& fontName,
                                     float spacing) {
  auto* number = new ActionNumber2();
  return engine::autoreleasedOrNull(number, number->initWithFont(text, fontName, spacing));
}

bool ActionNumber2::initWithFont(const std::string& text, const std::string& fontName,
                                 float spacing) {
  if (!init()) return false;
  font_ = NumberFont::load(fontName);
  if (!font_) return false;
  setCascadeOpacityEnabled(true);
  inner_ = engine::Layer::create();
  inner_->setAnchorPoint({0.5f, 0.5f});
  inner_->setCascadeOpacityEnabled(true);
  addChild(inner_);
  // The font and the inner layer must both exist by now: setNumber reads glyphs from the one and
  // fills the other.
  setNumber(text, spacing);
  return true;
}

void ActionNumber2::setNumber(const std::string& text, float spacing) {
  text_ = text;
  spacing_ = spacing;
  inner_->removeAllChildren();
  float x = 0.0f;
  int drawn = 0;
  for (char c : text) {
    const NumberFont::NumberInfo* glyph = font_->find(c);
    // A character the font lacks leaves no gap and does not count towards the shift below.
    if (!glyph) continue;
    engine::Sprite* digit = engine::Sprite::create(
        font_->getPicture(),
        engine::Rect(glyph->start, 0.0f, glyph->end - glyph->start, font_->getHeight()));
    digit->setAnchorPoint({0.0f, 0.5f});
    digit->setPosition(x, 0.0f);
    inner_->addChild(digit);
    x += digit->getContentSize().width + spacing;
    ++drawn;
  }
  if (drawn >= 2) {
    const float n = static_cast<float>(drawn);
    // x - spacing is the width of the row without the gap after its last digit. Three digits 20
    // wide at spacing 0 give 60 / 3 * 2 * 0.5, so the row moves 20 to the left.
    inner_->setPosition(-((x - spacing) / n * (n - 1.0f) * 0.5f), 0.0f);
  }
}

void ActionNumber2::setNumber(int value, float spacing) {
  setNumber(std::to_string(value), spacing);
}

void ActionNumber2::startSchedule() { scheduleUpdate(); }

// Counting may be switched off in the frame before it reached its end: the row always
// ends on the amount dealt.
void ActionNumber2::endSchedule() {
  unscheduleUpdate();
  setNumber(endValue_, 0.0f);
}

void ActionNumber2::update(float dt) {
  elapsed_ += dt;
  // Beginning with the end value covers a finished count and also a duration of 0, which is thus
  // never divided by. Half-way from 100 to 155 the sum is 127.5, cut to 127.
  int value = endValue_;
  if (elapsed_ < duration_) {
    value = static_cast<int>(static_cast<float>(startValue_) +
                             static_cast<float>(difference_) * elapsed_ / duration_);
  }
  setNumber(value, 0.0f);
}

void ActionNumber2::startAction(eFontActionType type, int from, int to, float spacing) {
  using namespace engine;
  setNumber(from, spacing);
  auto on = [this] { startSchedule(); };
  auto off = [this] { endSchedule(); };
  float counting = 0.0f;
  switch (type) {
    case eFontAction_Strong: {
      setScale(kStartScale);
      auto* shake =
          Sequence::create(MoveBy::create(kFrame, Vec2(5, 0)), MoveBy::create(kFrame, Vec2(-5, 0)),
                           MoveBy::create(kFrame, Vec2(5, 0)), MoveBy::create(kFrame, Vec2(-5, 0)));
      runAction(Sequence::create(
          Spawn::create(ScaleTo::create(4 * kFrame, kShownScale), shake),
          DelayTime::create(5 * kFrame), CallFunc::create(on),
          Spawn::create(MoveBy::create(10 * kFrame, Vec2(-19, 22)),
                        ScaleTo::create(10 * kFrame, kStartScale)),
          DelayTime::create(8 * kFrame), CallFunc::create(off),
          Spawn::create(EaseExponentialIn::create(MoveBy::create(10 * kFrame, Vec2(0, 25))),
                        FadeOut::create(10 * kFrame)),
          RemoveSelf::create()));
      // Has to equal the length of the growth step above, or digits and scale would not finish
      // together. The 8-frame hold that follows keeps showing the end value.
      counting = 10 * kFrame;
      break;
    }
    case eFontAction_Weak:
      setScale(kStartScale);
      runAction(Sequence::create(
          ScaleTo::create(4 * kFrame, kShownScale), DelayTime::create(5 * kFrame),
          CallFunc::create(on),
          Spawn::create(EaseExponentialOut::create(ScaleTo::create(11 * kFrame, 0.3f)),
                        EaseExponentialOut::create(MoveBy::create(11 * kFrame, Vec2(-12, -7)))),
          CallFunc::create(off), DelayTime::create(7 * kFrame), FadeOut::create(11 * kFrame),
          RemoveSelf::create()));
      counting = 11 * kFrame;
      break;
    // No count is switched on here, so the number stays at `from`. Removal closes the move branch,
    // which lasts 0.9 seconds against 0.8 for the fade; a move branch shorter than the fade would
    // cut it off.
    case eFontAction_Heal:
      setPosition(getPosition() + Vec2(0, -12.5f));
      setOpacity(0);
      runAction(Spawn::create(
          Sequence::create(FadeIn::create(3 * kFrame), DelayTime::create(3 * kFrame),
                           FadeOut::create(0.6f)),
          Sequence::create(EaseOut::create(MoveBy::create(13 * kFrame, Vec2(0, 12.5f)), 4.0f),
                           EaseIn::create(MoveBy::create(11 * kFrame, Vec2(0, 15)), 4.0f),
                           DelayTime::create(0.1f), RemoveSelf::create())));
      break;
    // eFontAction_Plain has no case of its own: it and any unlisted value play this 24-frame pop,
    // which does not count either.
    default:
      setScale(kStartScale);
      runAction(Sequence::create(
          ScaleTo::create(2 * kFrame, kShownScale), DelayTime::create(10 * kFrame),
          EaseInOut::create(MoveBy::create(5 * kFrame, Vec2(0, -5.325f)), 1.0f),
          Spawn::create(EaseIn::create(MoveBy::create(7 * kFrame, Vec2(0, 40)), 5.0f),
                        EaseIn::create(FadeOut::create(7 * kFrame), 5.0f)),
          RemoveSelf::create()));
      break;
  }
  // These may be set after runAction because the callback that starts the count comes 9 frames
  // into the sequence.
  elapsed_ = 0.0f;
  duration_ = counting;
  startValue_ = from;
  endValue_ = to;
  difference_ = to - from;
}
