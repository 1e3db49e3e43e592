/*
 * Plays a queue of drawn monsters whose front is always the one on show or about to be. start goes
 * through playMachine or straight to playBall, which adds the monster hidden and sets keyed timers
 * on m_layer that end in showCheck. touch cancels those timers and puts up the end state at once;
 * next drops the front and plays the following ball. build must run before all of these, and
 * m_nodes holds just what belongs to the current monster, so it is cleared between monsters.
 */
#include "basecamp/CapsuleReveal.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/GameUtil.h"
#include "core/MonData.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/LanguageFont.h"

namespace {

// How far the room rises into view while a reveal runs.
constexpr float kRoomRise = 256.0f;
constexpr float kMonsterDrop = 290.0f;
constexpr int kStarZOrder = 1000;
// Bounds the walk along evolution ids, so table rows that point back at each other cannot loop for
// ever.
constexpr int kMaxEvolutionSteps = 16;
const char* const kLateKey = "capsule_late";
const char* const kBallHideKey = "capsule_ball_hide";
const char* const kBallEndKey = "capsule_ball_end";
const char* const kNextBallKey = "capsule_next_ball";
// stopTimers cancels exactly these keys. A timer scheduled under a new key has to be listed here
// too, or it would still fire after a touch has skipped the ball.
const char* const kTimerKeys[] = {kLateKey, kBallHideKey, kBallEndKey, kNextBallKey};

void playSoundLater(int sound, float seconds) {
  SoundManager::getInstance()->playSoundDelay(sound, seconds);
}

// The rarity of the last form of the monster's evolution line, at least its own.
int finalRarity(const monData& row) {
  const monData* last = &row;
  // Stops at a form with no further evolution, or at the last known form when the next id has no
  // table row.
  for (int step = 0; step < kMaxEvolutionSteps && last->getEvoID() > 0; ++step) {
    const monData* next = findMonsterRow(last->getEvoID());
    if (!next) break;
    last = next;
  }
  return std::max(last->getRare(), row.getRare());
}

// When, in a ball animation `length` long, star `index` shows.
float starDelay(float length, int index) {
  // For a ball of 2.5 seconds star 0 shows at 2.0 + 0.2 = 2.2 and star 4 at 3.0, so later stars
  // may come after the ball has finished.
  return 0.8f * length + 0.2f * static_cast<float>(index + 1);
}

}  // namespace

void CapsuleReveal::build(engine::Node* owner, int zOrder, float scale, const engine::Size& size,
                          int glowBlend, engine::MenuItem* checkButton,
                          std::function<void()> onEnd) {
  m_size = size;
  m_onEnd = std::move(onEnd);
  const float w = size.width;
  const float h = size.height;
  m_layer = engine::Layer::create();
  m_layer->setScale(scale);
  m_layer->setAnchorPoint({0.0f, 0.0f});
  m_layer->setPosition(0, 0);
  m_layer->setVisible(false);
  owner->addChild(m_layer, zOrder);

  engine::Sprite* back = engine::Sprite::create("frame_bg.png");
  // A picture without height keeps its scale, which avoids dividing by zero.
  if (back->getContentSize().height > 0) back->setScale(h / back->getContentSize().height);
  back->setPosition(w / 2, h / 2);
  m_layer->addChild(back);
  m_room = engine::Sprite::create("monster_info_monster_room.png");
  // Anchored by its top edge at y 0, the room lies wholly below the layer until start raises it.
  // On a layer 960 high the top edge goes from 0 to 960 - 256 = 704.
  m_room->setAnchorPoint({0.5f, 1.0f});
  m_room->setPosition(w / 2, 0);
  m_layer->addChild(m_room);
  m_ball =
      engine::SkeletonAnimation::createWithFile("gachaball01.json", "gachaball01.atlas", 0.22f);
  m_ball->setPosition(w / 2, h - 200);
  m_ball->setVisible(false);
  m_layer->addChild(m_ball, 1);
  for (engine::SkeletonAnimation*& machine : m_machines) {
    machine = engine::SkeletonAnimation::createWithFile("ui_gacha.json", "ui_gacha.atlas", 0.5f);
    machine->setPosition(w / 2, h);
    m_layer->addChild(machine, 1);
  }
  GameUtil::setBlendFunc(static_cast<BlendType>(glowBlend), m_machines[1]);

  m_checkMenu = engine::Menu::create();
  m_checkMenu->setPosition(0, 0);
  m_checkMenu->setVisible(false);
  m_layer->addChild(m_checkMenu, 2);
  checkButton->setPosition(w / 2, 30);
  m_checkMenu->addChild(checkButton);
}

void CapsuleReveal::start(std::vector<int> monsterIds) {
  m_queue = std::move(monsterIds);
  // Counts the ids as given, before currentRow drops unknown ones; singleMonster relies on it.
  m_total = static_cast<int>(m_queue.size());
  SoundManager::getInstance()->stopSoundBGM();
  m_running = true;
  m_layer->setVisible(true);
  m_checkMenu->setVisible(false);
  m_room->runAction(engine::EaseExponentialOut::create(
      engine::MoveTo::create(1.0f, engine::Vec2(m_size.width / 2, m_size.height - kRoomRise))));
  // An empty list takes the second branch too: a second later playBall finds no row and calls
  // m_onEnd. That branch clears no nodes, so an earlier reveal must have been closed first.
  if (m_queue.size() == 1) {
    playMachine();
  } else {
    playSoundLater(SoundId_GachaCapsule, 1.5f);
    m_layer->scheduleOnce([this](float) { playBall(); }, 1.0f, kNextBallKey);
  }
}

void CapsuleReveal::playMachine() {
  m_late = false;
  clearNodes();
  m_machines[0]->setAnimation(0, "animation2", false);
  m_machines[1]->setAnimation(0, "animation1", false);
  playSoundLater(SoundId_GachaEffect, 1.5f);
  playSoundLater(SoundId_GachaCapsule, 4.2f);
  // Shares its key with the delayed ball in start, so a touch during the machine cancels the ball
  // as well.
  m_layer->scheduleOnce([this](float) { playBall(); }, 4.1f, kNextBallKey);
}

// Erases unknown ids from the front, so the row returned always belongs to m_queue.front(), and
// null means the queue is now empty.
const monData* CapsuleReveal::currentRow() {
  while (!m_queue.empty()) {
    if (const monData* row = findMonsterRow(m_queue.front())) return row;
    m_queue.erase(m_queue.begin());
  }
  return nullptr;
}

void CapsuleReveal::playBall() {
  m_late = false;
  const monData* row = currentRow();
  if (!row) {
    if (m_onEnd) m_onEnd();
    return;
  }
  m_ball->setVisible(true);
  // The ball's skin follows the monster's own rarity, not that of its final form: rarity 3 gives
  // "3star".
  m_ball->setSkin(std::to_string(row->getRare()) + "star");
  m_ball->setAnimation(0, "animation", false);
  const float length = m_ball->getAnimationDuration("animation");
  m_layer->scheduleOnce([this](float) { m_ball->setVisible(false); }, length, kBallHideKey);

  addRevealed(*row, length);
  playSoundLater(SoundId_GachaResult, length / 2);
  // Set at the moment the result sound is due, so that touch knows whether it still has to play
  // it.
  m_layer->scheduleOnce([this](float) { m_late = true; }, length / 2, kLateKey);
  // The check waits for whichever ends later, the ball or the stars. With length 2.5 and a final
  // rarity of 5 that is 2.0 + 1.2 = 3.2, a fifth of a second after the last star; with length 8
  // the ball itself decides, as 7.6 is less.
  const float end = std::max(length, starDelay(length, finalRarity(*row)));
  m_layer->scheduleOnce([this](float) { showCheck(); }, end, kBallEndKey);
}

void CapsuleReveal::addRevealed(const monData& row, float length) {
  const bool atOnce = length < 0;
  engine::SkeletonAnimation* monster = engine::SkeletonAnimation::createWithFile(
      row.skeleton + ".json", row.skeleton + ".atlas", 0.5f);
  monster->setPosition(m_size.width / 2, m_size.height - kMonsterDrop);
  monster->setAnimation(0, "idle1", true);
  addNode(monster, 1);
  if (!atOnce) {
    monster->setVisible(false);
    monster->runAction(
        engine::Sequence::create(engine::DelayTime::create(length / 2), engine::Show::create()));
  }

  // A star the monster reaches only by evolving looks apart.
  const int rarity = row.getRare();
  // One star per step of the final rarity. A monster of rarity 3 that can reach 5 gets stars 0 to
  // 2 in the plain look and 3 and 4 in the other, at x 50, 115, 180, 245 and 310.
  for (int i = 0; i < finalRarity(row); ++i) {
    engine::SkeletonAnimation* star =
        engine::SkeletonAnimation::createWithFile("raritlstar01.json", "raritlstar01.atlas", 0.5f);
    star->setPosition(65.0f * static_cast<float>(i) + 50.0f, m_size.height - 45.0f);
    addNode(star, kStarZOrder);
    const char* look = i < rarity ? "animation" : "animation3";
    if (atOnce) {
      star->setAnimation(0, look, false);
      continue;
    }
    star->setVisible(false);
    // The look is set only after Show, so the star's animation starts when it becomes visible and
    // does not run unseen.
    star->runAction(engine::Sequence::create(
        engine::DelayTime::create(starDelay(length, i)), engine::Show::create(),
        engine::CallFunc::create([star, look] { star->setAnimation(0, look, false); })));
  }

  engine::Label* name = engine::Label::createWithTTF(row.getName(), currentLanguageFont(), 20.0f);
  name->setAnchorPoint({0.0f, 0.5f});
  name->setPosition(30, m_size.height - 95);
  addNode(name, 1);
  // The wait is a fixed 3.5 seconds and does not follow the ball's length.
  if (!atOnce) {
    name->setOpacity(0);
    name->runAction(
        engine::Sequence::create(engine::DelayTime::create(3.5f), engine::FadeIn::create(0.5f)));
  }
}

// Skips the machine as well as the ball. It is ignored once the check menu is up, so a second
// touch cannot add the monster twice.
void CapsuleReveal::touch() {
  if (!m_running || m_checkMenu->isVisible()) return;
  // Timers and delayed sounds go first: a pending playBall or showCheck would otherwise run on top
  // of the end state built below.
  stopTimers();
  SoundManager::getInstance()->stopSoundDelay();
  clearNodes();
  for (engine::SkeletonAnimation* machine : m_machines) machine->clearTracks();
  m_ball->clearTracks();
  m_ball->setVisible(false);
  roomRaised();
  const monData* row = currentRow();
  if (!row) {
    if (m_onEnd) m_onEnd();
    return;
  }
  // stopSoundDelay has dropped the queued result sound, so it is played now unless the ball was
  // already past its middle.
  if (!m_late) SoundManager::getInstance()->playSound(SoundId_GachaResult);
  showCheck();
  addRevealed(*row, -1);
}

bool CapsuleReveal::next() {
  // The front is the monster just shown, so going on needs at least two entries. If none of the
  // remaining ids has a table row, playBall calls m_onEnd and true is still returned.
  if (m_queue.size() >= 2) {
    m_queue.erase(m_queue.begin());
    clearNodes();
    m_running = true;
    m_checkMenu->setVisible(false);
    playSoundLater(SoundId_GachaCapsule, 0.5f);
    playBall();
    return true;
  }
  SoundManager::getInstance()->playSound(SoundId_HubMusic);
  m_queue.clear();
  return false;
}

int CapsuleReveal::singleMonster() const {
  // m_total keeps the last monster of a longer reveal from counting as a single one: ten ids
  // worked down to one still give 0.
  return m_total == 1 && !m_queue.empty() ? m_queue.front() : 0;
}

void CapsuleReveal::close() {
  m_running = false;
  m_layer->setVisible(false);
  m_checkMenu->setVisible(false);
  m_room->stopAllActions();
  // Back below the layer, so the next start can raise the room again.
  m_room->setPosition(m_size.width / 2, 0);
  clearNodes();
}

void CapsuleReveal::showCheck() {
  m_running = false;
  m_checkMenu->setVisible(true);
  m_checkMenu->setEnabled(true);
}

void CapsuleReveal::roomRaised() {
  // A rise still under way would overwrite the position on its next step.
  m_room->stopAllActions();
  m_room->setPosition(m_size.width / 2, m_size.height - kRoomRise);
}

void CapsuleReveal::stopTimers() {
  for (const char* key : kTimerKeys) m_layer->unschedule(key);
}

void CapsuleReveal::addNode(engine::Node* node, int zOrder) {
  m_layer->addChild(node, zOrder);
  // The reference held here keeps the node valid until clearNodes, even if it leaves the layer
  // earlier.
  m_nodes.emplace_back(node);
}

void CapsuleReveal::clearNodes() {
  for (const auto& node : m_nodes) {
    // Stopped before removal so that no delayed Show or star callback is left to run.
    node->stopAllActions();
    node->removeFromParent();
  }
  m_nodes.clear();
}
