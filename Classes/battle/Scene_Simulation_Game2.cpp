/*
 * Puts one fighter on each side and lets both be remade without leaving the scene. A tap on a list
 * label or on one of the two buttons leads to remake, which clears the field and builds the
 * fighters from simulationData.monster. A touch that begins in the list goes to the list and to
 * the base battle alike; only at its end is a tap on a label kept from the base.
 */
#include "battle/Scene_Simulation_Game2.h"

#include "battle/Actor.h"
#include "battle/ActorManager.h"
#include "battle/BattleContext.h"
#include "battle/MonsterOrderLayer.h"
#include "battle/SimulationList.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/LanguageFont.h"
#include "framework/SceneId.h"
#include "framework/SceneRegistry.h"

namespace {

constexpr int kControlsZ = 5;
constexpr float kButtonSize = 40.0f;
constexpr int kFriendSkill = 1;  // the basic attack
constexpr int kEnemySkill = 19;
constexpr int kLoneSlot = 4;

}  // namespace

Scene_Simulation_Game2* Scene_Simulation_Game2::scene() {
  auto* scene = new Scene_Simulation_Game2();
  return engine::autoreleasedOrNull(scene, scene->init());
}

void Scene_Simulation_Game2::registerScene() {
  SceneRegistry::registerScene(SceneId_SimulationGame2,
                               [] { return Scene_Simulation_Game2::scene(); });
}

void Scene_Simulation_Game2::onEnter() {
  const SimulationData& chosen = GameData::sharedDirector()->simulationData;
  // 0 stands for no monster chosen.
  shownMonster_ = chosen.monster ? chosen.monster->getId() : 0;
  const engine::Size size = engine::Director::getInstance()->getWinSize();
  monsterList_ = SimulationList::create({0.0f, 0.0f}, SimulationList::monsterRows(), labels_);
  if (monsterList_) addChild(monsterList_, kControlsZ);

  std::vector<engine::MenuItem*> buttons;
  for (Button button : {kNormal, kDie}) {
    engine::Label* text = engine::Label::createWithTTF(button == kNormal ? "normal" : "die",
                                                       currentLanguageFont(), kButtonSize);
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(
        engine::Sprite::createWithLabel(text), nullptr, nullptr,
        [this](engine::Ref* sender) { menuButtonClickedaaa(sender); });
    item->setTag(button);
    // Button values 0 and 1 put the items at 0.7 and 0.9 of the width: 700 and 900 of 1000.
    item->setPosition(size.width * 0.5f + (button + 1) * size.width / 5.0f, 30.0f);
    buttons.push_back(item);
  }
  engine::Menu* menu = engine::Menu::createWithArray(buttons);
  menu->setPosition(0.0f, 0.0f);
  addChild(menu, kControlsZ);
  // The base comes last, so the list, its labels and shownMonster_ are ready before the battle
  // starts.
  Scene_Simulation_Game::onEnter();
}

void Scene_Simulation_Game2::onExit() {
  // Cleared ahead of the base's onExit, so that nothing it runs can reach old fighters or labels
  // through these fields.
  fighters_[0] = fighters_[1] = nullptr;
  monsterList_ = nullptr;
  labels_.clear();
  Scene_Simulation_Game::onExit();
}

Actor* Scene_Simulation_Game2::createOne(int camp, int skill) {
  // The one skill fills the first two slots, so the chosen active and passive skills play no part
  // here.
  const SkillSlot skills[BattleMonData::kSkillCount] = {{skill, 1}, {skill, 1}, {0, 0}, {0, 0}};
  MonCreateData block;
  if (!chosenBlock(skills, block)) return nullptr;
  return ActorManager::getInstance()->createActor(camp, block, kLoneSlot, 1);
}

void Scene_Simulation_Game2::createFriend() {
  fighters_[0] = createOne(eActorCamp_Friend, kFriendSkill);
}

void Scene_Simulation_Game2::createEnemy() {
  fighters_[1] = createOne(eActorCamp_Enemy, kEnemySkill);
}

// After Clear the old pointers in fighters_ must not be used; the two create calls overwrite them,
// with null when no monster is chosen. The portraits go before the new fighters are made, so that
// only old ones are removed.
void Scene_Simulation_Game2::remake() {
  ActorManager::getInstance()->Clear();
  if (getOrderStrip()) getOrderStrip()->removePortraits();
  createFriend();
  createEnemy();
  hideActiveSkill();
}

bool Scene_Simulation_Game2::onTouchBegan(engine::Touch* touch) {
  dragged_ = false;
  scrolling_ = monsterList_ && monsterList_->getIsTouchInContentLayer(touch->getLocation());
  if (scrolling_) monsterList_->touchBegan(touch->getLocation());
  return Scene_Simulation_Game::onTouchBegan(touch);
}

void Scene_Simulation_Game2::onTouchMoved(engine::Touch* touch) {
  // The list's two calls report in opposite senses: false from touchMoved and true from touchEnded
  // both mark a drag. dragged_ then holds until the next touch begins, so moving back does not
  // turn the drag into a tap.
  if (scrolling_ && !monsterList_->touchMoved(touch->getLocation(), touch->getPreviousLocation()))
    dragged_ = true;
  Scene_Simulation_Game::onTouchMoved(touch);
}

void Scene_Simulation_Game2::onTouchEnded(engine::Touch* touch) {
  const engine::Vec2 at = touch->getLocation();
  if (scrolling_ && monsterList_->touchEnded(at, touch->getPreviousLocation())) dragged_ = true;
  scrolling_ = false;
  // A drag or a touch off the labels goes on to the base, a tap on another monster switches to it,
  // and a tap on the shown one does nothing. With 12 shown, a label tagged 15 remakes both
  // fighters from row 15.
  engine::Label* label = dragged_ ? nullptr : SimulationList::labelAt(labels_, at);
  if (label && label->getTag() != shownMonster_) {
    const auto& monsters = DataSheet::getInstance()->m_monDataMap;
    const auto row = monsters.find(label->getTag());
    if (row != monsters.end()) {
      // Points into the data sheet's map; as the choice is shared, the set-up screen will show
      // this monster when it is next built.
      GameData::sharedDirector()->simulationData.monster = &row->second;
      shownMonster_ = row->first;
      remake();
      setTickOn();
    }
    return;
  }
  if (!label) Scene_Simulation_Game::onTouchEnded(touch);
}

void Scene_Simulation_Game2::menuButtonClickedaaa(engine::Ref* sender) {
  // The tick is off while the fighters are replaced. "normal" turns it on again; for "die" this
  // method leaves it off.
  getBattleContext()->setTickOff();
  remake();
  if (static_cast<engine::Node*>(sender)->getTag() == kNormal) {
    setTickOn();
    return;
  }
  for (Actor* fighter : fighters_) {
    if (fighter) fighter->onDead(false);
  }
}
