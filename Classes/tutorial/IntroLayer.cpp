/*
 * Lays the whole story out in one hidden label and cuts its picture into one strip per rendered
 * line. After the start wait nextMessage() puts up a strip, the tick widens it, and
 * retireCurrent() sends it off and schedules the next nextMessage(), until the strips run out and
 * stopIntro() takes over. m_current is the line being revealed; it is null in every wait and fade,
 * which is how ticks and taps know to do nothing.
 */
#include "tutorial/IntroLayer.h"

#include <cmath>
#include <string>

#include "core/TextManager.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/LanguageFont.h"
#include "tutorial/Tutorial_Scene_Basecamp.h"

namespace {

constexpr float kAnimationScale = 0.5f;
constexpr const char* kTickKey = "introReveal";

engine::Vec2 windowCentre() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  return engine::Vec2(win.width / 2.0f, win.height / 2.0f);
}

std::string storyText() {
  std::string text;
  for (int n = 0; n < IntroLayer::kStoryTexts; ++n) {
    // The break goes before every text but the first, so that no empty last line becomes a strip.
    if (n > 0) text += "\n";
    text += TextManager::sharedDirector()->getText(TextKind_Text, IntroLayer::kFirstStoryText + n);
  }
  return text;
}

}  // namespace

IntroLayer* IntroLayer::create() { return engine::createAndInit<IntroLayer>(); }

void IntroLayer::onEnter() {
  engine::Layer::onEnter();
  // A layer can enter more than once, for example when its scene comes back; the story is built
  // and started only the first time.
  if (m_started) return;
  m_started = true;
  startIntro();
}

void IntroLayer::startIntro() {
  buildStrips();
  m_animation =
      engine::SkeletonAnimation::createWithFile("intro.json", "intro.atlas", kAnimationScale);
  m_animation->setPosition(windowCentre());
  addChild(m_animation);
  schedule([this](float dt) { activeLabelProgressTick(dt); }, kTickSeconds, kTickKey);
  m_animation->setAnimation(0, "start", false);
  runAction(engine::Sequence::create(engine::DelayTime::create(kStartWaitSeconds),
                                     engine::CallFunc::create([this] { nextMessage(); })));
  setTouchEnabled(true);
}

void IntroLayer::buildStrips() {
  // One label lays the story out; each of its rendered lines becomes a strip.
  engine::Label* label = engine::Label::createWithTTF(
      "asdf", currentLanguageFont(), kTextSize, engine::Size(kTextWidth, 0.0f),
      engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  // The height of a single line, measured with a short text before the story replaces it; the
  // strip count is derived from it.
  const float lineHeight = label->getContentSize().height;
  label->setString(storyText());
  label->setVisible(false);
  label->setPosition(windowCentre());
  addChild(label);
  const engine::Size size = label->getContentSize();
  // Without a measurable height there are no strips, and the first nextMessage() goes straight to
  // the ending.
  if (lineHeight <= 0.0f || size.height <= 0.0f) return;
  const int lines = static_cast<int>(std::ceil(size.height / lineHeight - 0.001f));
  const float stripHeight = size.height / static_cast<float>(lines);
  for (int i = 0; i < lines; ++i) {
    engine::Sprite* picture = engine::Sprite::createWithLabel(label);
    picture->setTextureRect(engine::Rect(0.0f, i * stripHeight, size.width, stripHeight));
    engine::ProgressTimer* strip = engine::ProgressTimer::create(picture);
    strip->setType(engine::ProgressTimer::Type::BAR);
    // The bar is anchored at its left edge and grows only in width, which gives the left to right
    // reveal.
    strip->setMidpoint({0.0f, 0.5f});
    strip->setBarChangeRate({1.0f, 0.0f});
    strip->setPercentage(0.0f);
    strip->setPosition(windowCentre());
    // The list holds a reference to each strip, since a strip has no parent until its turn comes
    // and loses it again afterwards.
    m_strips.emplace_back(strip);
  }
}

void IntroLayer::stopIntro() {
  unschedule(kTickKey);
  // This must come before the runAction below, which it would otherwise cancel along with the
  // rest.
  stopAllActions();
  m_current = nullptr;
  m_animation->setAnimation(0, "end", false);
  runAction(engine::Sequence::create(
      engine::DelayTime::create(kEndWaitSeconds), engine::CallFunc::create([this] {
        // Keeps the layer alive through introEnd(), in case the hub drops it there, so that
        // removeFromParent() still has a valid object.
        engine::RefPtr<IntroLayer> self(this);
        if (auto* hub = dynamic_cast<Tutorial_Scene_Basecamp*>(getParent())) hub->introEnd();
        removeFromParent();
      })));
}

void IntroLayer::nextMessage() {
  if (m_next >= static_cast<int>(m_strips.size())) {
    stopIntro();
    return;
  }
  m_current = m_strips[static_cast<size_t>(m_next)].get();
  addChild(m_current);
  ++m_next;
}

// Needs a current line. Clearing m_current first keeps a later tick or tap from retiring the same
// line again and scheduling a second nextMessage().
void IntroLayer::retireCurrent(bool fade, float nextAfter) {
  engine::ProgressTimer* strip = m_current;
  m_current = nullptr;
  strip->setPercentage(100.0f);
  if (fade) {
    strip->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds),
                                              engine::RemoveSelf::create()));
  } else {
    strip->runAction(engine::Sequence::create(engine::DelayTime::create(kTapSeconds),
                                              engine::RemoveSelf::create()));
  }
  runAction(engine::Sequence::create(engine::DelayTime::create(nextAfter),
                                     engine::CallFunc::create([this] { nextMessage(); })));
}

void IntroLayer::activeLabelProgressTick(float dt) {
  if (!m_current) return;
  // Whole percents only: from 40, a dt of 0.025 adds 2.5 and gives 42. Reaching exactly 100 still
  // just draws the full line; the next step past 100 retires it.
  const float percentage = std::floor(m_current->getPercentage() + dt * 100.0f);
  if (percentage <= 100.0f) {
    m_current->setPercentage(percentage);
    return;
  }
  retireCurrent(true, kNextLineSeconds);
}

bool IntroLayer::onTouchBegan(engine::Touch* /*touch*/) { return true; }

void IntroLayer::onTouchEnded(engine::Touch* /*touch*/) {
  if (m_current) retireCurrent(false, kTapSeconds);
}
