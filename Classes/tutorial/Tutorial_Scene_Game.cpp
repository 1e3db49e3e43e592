/*
 * Runs the tutorial battle: the normal battle with scripted explanations before it starts.
 * Entering first moves the tutorial step on, and two of the steps then hold back the intro and
 * start a chain in which a script's end, reported to notifyEventEnd, shows an effect and leads to
 * the next script. The chain ends in playIntro, and ready gives the touch back. A successful clear
 * reply moves the step before the base class opens the result window, since that window reads the
 * step.
 */
#include "tutorial/Tutorial_Scene_Game.h"

#include "battle/Actor.h"
#include "battle/ActorManager.h"
#include "battle/EnterBattleLayer.h"
#include "battle/MonsterOrderLayer.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/TableLookup.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "framework/SceneId.h"
#include "framework/SceneRegistry.h"
#include "network/NetworkManager.h"
#include "tutorial/TutorialScript.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/Tutorial_ResultLayer.h"

namespace {

constexpr int kDungeonClearRequest = 8;
constexpr int kSpecialDungeonClearRequest = 60;
constexpr int kCircleZOrder = 30;
constexpr float kFadeSeconds = 0.8f;
constexpr float kEaseRate = 4.0f;
constexpr unsigned kBlinks = 3;
constexpr float kOrderWait = 4.0f;
constexpr float kElementStartWait = 1.0f;

engine::Size window() { return engine::Director::getInstance()->getWinSize(); }

int step() { return GameData::sharedDirector()->tutorialStep; }

// Fades out and in, three times.
engine::FiniteTimeAction* blinkThrice() {
  // One round takes 0.8 s out and 0.8 s in, so three take 4.8 s. Each call builds a new action, so
  // every node gets its own.
  return engine::Repeat::create(
      engine::Sequence::create(
          engine::EaseInOut::create(engine::FadeOut::create(kFadeSeconds), kEaseRate),
          engine::EaseInOut::create(engine::FadeIn::create(kFadeSeconds), kEaseRate)),
      kBlinks);
}

}  // namespace

Tutorial_Scene_Game* Tutorial_Scene_Game::scene() { return create(); }

Tutorial_Scene_Game* Tutorial_Scene_Game::create() {
  auto* scene = new Tutorial_Scene_Game();
  return engine::autoreleasedOrNull(scene, scene->init());
}

void Tutorial_Scene_Game::registerScene() {
  SceneRegistry::registerScene(SceneId_TutorialBattle, [] { return Tutorial_Scene_Game::scene(); });
}

// Four steps advance by one when a battle is entered; the rest stay. Apply it once per entry,
// because a second call could move the step on again.
int Tutorial_Scene_Game::stepAfterEntering(int step) {
  switch (step) {
    case eTutorialStep_BasecampWelcome:
    case eTutorialStep_Battle1:
    case eTutorialStep_HomeQuestRecieve_2:
    case eTutorialStep_Battle3:
      return step + 1;
    default:
      return step;
  }
}

void Tutorial_Scene_Game::onEnter() {
  GameData* data = GameData::sharedDirector();
  // The step is stored before the base class enters, and the branches below test the new value,
  // not the one the player came with.
  if (stepAfterEntering(step()) != step()) data->setTutorialStep(stepAfterEntering(step()));
  Scene_Game::onEnter();
  if (getOrderStrip())
    getOrderStrip()->updateMonsterOrder(ActorManager::getInstance()->getOrderList());

  const engine::Size size = window();
  if (step() == eTutorialStep_Battle1) {
    // The intro waits until the scripts are through; playIntro starts it then.
    if (getIntro()) getIntro()->stopAllActions();
    getSkillBox()->setPosition(size.width / 2.0f, 0.0f);
    // Puts the box its own width in from the right edge: a window of 960 and a box of 200 give x
    // 760.
    getSettingsBox()->setPosition(size.width - getSettingsBox()->getContentSize().width, 0.0f);
    showFirstSkillPanel();
    eventCall(kSkillScript);
  } else if (step() == eTutorialStep_Battle3) {
    if (getElementChart()) getElementChart()->setVisible(true);
    if (getIntro()) getIntro()->stopAllActions();
    getSettingsBox()->setPosition(size.width - getSettingsBox()->getContentSize().width, 0.0f);
    eventCall(kElementScript);
  }
}

void Tutorial_Scene_Game::onExit() {
  m_circle.hide();
  Scene_Game::onExit();
}

void Tutorial_Scene_Game::showFirstSkillPanel() {
  const Actor* first = nullptr;
  const auto& order = ActorManager::getInstance()->getOrderList();
  // The actor at the front of the turn order is shown; with no such actor, the first friend in the
  // actor list takes its place. With neither, no panel appears.
  if (!order.empty()) first = order.front().actor;
  for (const auto& actor : ActorManager::getInstance()->getActors()) {
    if (first) break;
    if (actor->getCamp() == eActorCamp_Friend) first = actor.get();
  }
  if (!first) return;
  BattlePresentation::ActiveSkillOffer skill1;
  skill1.skillId = first->getStatBlock().getSkill(0).id;
  skill1.readiness = 100.0f;
  BattlePresentation::ActiveSkillOffer skill2;
  const int cooldown = findSkillTurnOr(first->getStatBlock().getSkill(1).id, 0);
  // A second skill without a cooldown entry reads as 0 and leaves its offer at the defaults, which
  // also keeps zero out of the division below. A cooldown of 4 with 1 turn left gives (4 - 1) *
  // 100 / 4 = 75.
  if (cooldown >= 1) {
    const int remaining = first->getActive2SkillRemainTurn();
    skill2.skillId = first->getStatBlock().getSkill(1).id;
    skill2.readiness = static_cast<float>(cooldown - remaining) * 100.0f / cooldown;
    skill2.turnsLeft = remaining;
  }
  showActiveSkill(*first, skill1, skill2);
}

void Tutorial_Scene_Game::eventCall(int eventId) {
  if (m_circle.isShown()) m_circle.hide();
  TutorialScript::play(eventId, this, this);
}

void Tutorial_Scene_Game::addTutorialCircle(const engine::Vec2& point, float sizeFactor) {
  // Each circle replaces the last one.
  m_circle.hide();
  m_circle.show(this, point, kCircleZOrder, sizeFactor);
}

void Tutorial_Scene_Game::setTouchEnabledTrue() { setTouchEnabled(true); }

void Tutorial_Scene_Game::playIntro() {
  if (EnterBattleLayer* intro = getIntro()) intro->play();
}

void Tutorial_Scene_Game::ready() {
  Scene_Game::ready();
  // The scripts before the start took the touch away.
  setTouchEnabledTrue();
}

void Tutorial_Scene_Game::notifyEventEnd(int eventId) {
  const engine::Size size = window();
  switch (eventId) {
    case kSkillScript: {
      // Touch stays off while the panel blinks, and the next script follows from the panel's own
      // sequence.
      setTouchEnabled(false);
      engine::Sprite* panel = getSkillBox();
      for (engine::Node* child : panel->getChildren()) child->runAction(blinkThrice());
      panel->runAction(engine::Sequence::create(
          blinkThrice(), engine::CallFunc::create([this] { eventCall(kOrderScript); })));
      addTutorialCircle({size.width / 2.0f, 0.0f}, 0.7f);
      break;
    }
    case kOrderScript:
      setTouchEnabled(false);
      if (MonsterOrderLayer* strip = getOrderStrip()) {
        strip->runAction(engine::Sequence::create(
            engine::EaseInOut::create(engine::FadeOut::create(kFadeSeconds), kEaseRate),
            engine::EaseInOut::create(engine::FadeIn::create(kFadeSeconds), kEaseRate)));
      }
      // The scene itself times the next script, so the chain goes on even without a strip. The 4 s
      // cover the strip's fade of 1.6 s.
      runAction(
          engine::Sequence::create(engine::DelayTime::create(kOrderWait),
                                   engine::CallFunc::create([this] { eventCall(kStartScript); })));
      addTutorialCircle({50.0f, size.height + 40.0f}, 1.0f);
      break;
    case kStartScript:
      m_circle.hide();
      playIntro();
      break;
    case kElementScript:
      setTouchEnabled(false);
      if (engine::Sprite* chart = getElementChart()) {
        chart->runAction(engine::Sequence::create(
            blinkThrice(), engine::CallFunc::create([this] { eventCall(kElementStartScript); })));
      } else {
        // Without a chart there is no blink to wait for, so the next script starts at once and the
        // chain is not cut.
        eventCall(kElementStartScript);
      }
      addTutorialCircle({size.width - 30.0f, size.height - 78.0f}, 0.5f);
      break;
    case kElementStartScript:
      setTouchEnabled(false);
      m_circle.hide();
      runAction(engine::Sequence::create(engine::DelayTime::create(kElementStartWait),
                                         engine::CallFunc::create([this] { playIntro(); })));
      break;
    default:
      break;
  }
}

void Tutorial_Scene_Game::callback_network(int requestId, int subId) {
  const bool cleared =
      (requestId == kDungeonClearRequest || requestId == kSpecialDungeonClearRequest) &&
      NetworkManager::sharedDirector()->lastNetworkResult == 0;
  if (cleared) {
    // Set before the base call because Tutorial_ResultLayer decides by this step whether to play
    // its home script. Other steps, such as Battle3, keep their value.
    if (step() == eTutorialStep_Battle1 || step() == eTutorialStep_Battle2) {
      GameData::sharedDirector()->setTutorialStep(eTutorialStep_DungeonClear);
    }
    if (isFirstClear()) GameUtil::trackEventDungeonClear();
  }
  // The battle's own handling shows the clear window, made by createDungeonResult.
  Scene_Game::callback_network(requestId, subId);
}

CommonLayer* Tutorial_Scene_Game::createDungeonResult(int type) {
  return Tutorial_ResultLayer::create(type, isFirstClear());
}

int Tutorial_Scene_Game::sceneAfterLeavingDungeon() const { return SceneId_TutorialHub; }
