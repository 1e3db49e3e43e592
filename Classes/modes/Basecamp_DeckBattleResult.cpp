/*
 * Plays the closing sequence of a deck battle and acts on the button that follows it. drawFrame()
 * picks the win or loss branch by type_; each branch creates the result box, tags the button and
 * runs a timed sequence that finishes with aniEnd(). menuButtonClicked() does nothing until
 * isSequenceDone() is true, then updates the win streak in GameData and either opens the next
 * deck-battle window or goes home.
 */
#include "modes/Basecamp_DeckBattleResult.h"

#include "core/GameData.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/CommonScene.h"
#include "framework/LanguageFont.h"
#include "framework/SceneId.h"
#include "modes/Basecamp_DeckBattleSelectMonster.h"

namespace {

// One wait of this length precedes aniEnd() after a win and two after a loss, so the sequences
// last about one and two seconds.
constexpr float kMenuDelay = 1.0f;
constexpr float kLossTextDrop = 74.0f;
constexpr float kLossTextSize = 14.0f;

engine::Size window() { return engine::Director::getInstance()->getWinSize(); }

}  // namespace

Basecamp_DeckBattleResult* Basecamp_DeckBattleResult::create(int kind) {
  auto* layer = new Basecamp_DeckBattleResult();
  return engine::autoreleasedOrNull(layer, layer->initWithType(kind));
}

void Basecamp_DeckBattleResult::drawFrame() {
  // The battle's speed-up ends with it.
  engine::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
  if (type_ == Kind_Win) {
    setWinFrame();
  } else {
    setLoseFrame();
  }
}

// Must run before the sequences start, because their callbacks animate m_resultBox.
void Basecamp_DeckBattleResult::addResultBox(const char* skin) {
  const engine::Size size = window();
  m_resultBox =
      engine::SkeletonAnimation::createWithFile("result_box.json", "result_box.atlas", 0.5f);
  m_resultBox->setSkin(skin);
  m_resultBox->setPosition(size.width * 0.5f, size.height * 0.5f);
  content_->addChild(m_resultBox);
}

void Basecamp_DeckBattleResult::setWinFrame() {
  m_itemBoxPicture = "itembox.png";
  addResultBox("blue");
  button_->setTag(Kind_Win);
  // The text and the box animation start together, and aniEnd() follows one delay later.
  runAction(engine::Sequence::create(engine::CallFunc::create([this] {
                                       resultTextAni("reward");
                                       m_resultBox->setAnimation(0, "animation1", false);
                                       content_->addChild(engine::Layer::create());
                                     }),
                                     engine::DelayTime::create(kMenuDelay),
                                     engine::CallFunc::create([this] { aniEnd(); })));
}

void Basecamp_DeckBattleResult::setLoseFrame() {
  m_itemBoxPicture = "itembox02.png";
  addResultBox("red");
  const engine::Size size = window();
  engine::Label* text =
      engine::Label::createWithTTF(TextManager::sharedDirector()->getText(TextKind_UI, kLossText),
                                   currentLanguageFont(), kLossTextSize);
  text->setPosition(size.width * 0.5f, size.height - kLossTextDrop);
  content_->addChild(text);
  button_->setTag(Kind_Loss);
  // The steps are staggered here: the text comes at once, the box animation after one second and
  // aniEnd() after two.
  runAction(engine::Sequence::create(
      engine::CallFunc::create([this] { resultTextAni("defeated"); }),
      engine::DelayTime::create(kMenuDelay), engine::CallFunc::create([this] {
        m_resultBox->setAnimation(0, "animation1", false);
        content_->addChild(engine::Layer::create());
      }),
      engine::DelayTime::create(kMenuDelay), engine::CallFunc::create([this] { aniEnd(); })));
}

void Basecamp_DeckBattleResult::menuButtonClicked(engine::Ref* /*sender*/) {
  if (!isSequenceDone()) return;
  // Touch goes off before the streak changes, since a second pass through this method would count
  // one win twice.
  setTouchEnabled(false);
  SoundManager::getInstance()->playSound(kButtonSound);
  GameData* data = GameData::sharedDirector();
  if (type_ == Kind_Win) {
    // Raised before the next window is created, because that window reads the streak while it
    // builds its start screen. Going from 2 to 3, it shows 3 and lights the first three reward
    // rows.
    ++data->deckBattleWinStreak;
    if (auto* next = Basecamp_DeckBattleSelectMonster::create(
            Basecamp_DeckBattleSelectMonster::State_AfterWin)) {
      next->activity(0);
    }
    return;
  }
  data->deckBattleWinStreak = 0;
  goHome();
}
