/*
 * Runs the battle on the base scene, changing how the sides are filled, how it starts and how it
 * ends. The choice comes from GameData's simulationData, which must be set before the sides are
 * created. createFriend and createEnemy both go through createSide, which gets a stat block from
 * chosenBlock and places it in each slot. gameOver stops the battle and puts up the label whose
 * tap returns to the set-up.
 */
#include "battle/Scene_Simulation_Game.h"

#include "battle/ActorManager.h"
#include "battle/BattleContext.h"
#include "battle/BattleRandom.h"
#include "core/BattleMonData.h"
#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/LanguageFont.h"
#include "framework/SceneId.h"
#include "framework/SceneRegistry.h"

namespace {

constexpr int kEndMenuZ = 6;
constexpr float kEndLabelSize = 40.0f;
constexpr int kBasicAttack = 1;

}  // namespace

Scene_Simulation_Game* Scene_Simulation_Game::scene() {
  auto* scene = new Scene_Simulation_Game();
  return engine::autoreleasedOrNull(scene, scene->init());
}

void Scene_Simulation_Game::registerScene() {
  SceneRegistry::registerScene(SceneId_SimulationGame,
                               [] { return Scene_Simulation_Game::scene(); });
}

void Scene_Simulation_Game::onEnter() {
  Scene_Game::onEnter();
  skipIntro();
}

void Scene_Simulation_Game::createFriend() { createSide(eActorCamp_Friend); }

void Scene_Simulation_Game::createEnemy() { createSide(eActorCamp_Enemy); }

// Describes the choice as a level 1 BattleMonData and has the block built from that. Random
// numbers come from the battle's own rolls, so a call may advance that sequence. Without a monster
// the block is left untouched.
bool Scene_Simulation_Game::chosenBlock(const SkillSlot (&skills)[BattleMonData::kSkillCount],
                                        MonCreateData& block) {
  const SimulationData& chosen = GameData::sharedDirector()->simulationData;
  if (!chosen.monster) return false;
  BattleMonData fighter;
  fighter.monId = chosen.monster->getId();
  fighter.level = 1;
  for (int i = 0; i < BattleMonData::kSkillCount; ++i) fighter.skills[i] = skills[i];
  BattleRandom& rolls = getBattleContext()->rolls();
  return block.create(fighter.monId, fighter.level, 0, false, nullptr, &fighter,
                      [&rolls] { return rolls.next(); });
}

void Scene_Simulation_Game::createSide(int camp) {
  const SimulationData& chosen = GameData::sharedDirector()->simulationData;
  // Both pointers are followed below for their ids; if either is missing the side stays empty.
  if (!chosen.activeSkill || !chosen.passiveSkill) return;
  const SkillSlot skills[BattleMonData::kSkillCount] = {{kBasicAttack, 1},
                                                        {chosen.activeSkill->getId(), 1},
                                                        {chosen.passiveSkill->getId(), 1},
                                                        {0, 0}};
  // One block serves the whole side, so its fighters share whatever was rolled for it; the other
  // side gets a block of its own.
  MonCreateData block;
  if (!chosenBlock(skills, block)) return;
  for (int slot = 0; slot < ActorManager::kSideSize; ++slot) {
    ActorManager::getInstance()->createActor(camp, block, slot, ActorManager::kSideSize);
  }
}

void Scene_Simulation_Game::gameOver(int outcome) {
  stopForEnd(outcome);
  // The outcome is seen from the left, friendly side: a loss names the right, any other outcome
  // the left.
  engine::Label* label = engine::Label::createWithTTF(
      outcome == kOutcomeLose ? "Right Win" : "Left Win", currentLanguageFont(), kEndLabelSize);
  engine::MenuItemSprite* item =
      engine::MenuItemSprite::create(engine::Sprite::createWithLabel(label), nullptr, nullptr,
                                     [this](engine::Ref* sender) { menuButtonClickedEnd(sender); });
  const engine::Size size = engine::Director::getInstance()->getWinSize();
  item->setPosition(size.width * 0.5f, size.height * 0.5f);
  endMenu_ = engine::Menu::createWithArray({item});
  // With the menu at the origin, the item's position counts from the screen's corner and the label
  // lands in the middle.
  endMenu_->setPosition(0.0f, 0.0f);
  addChild(endMenu_, kEndMenuZ);
}

void Scene_Simulation_Game::menuButtonClickedEnd(engine::Ref*) { replaceScene(SceneId_Simulation); }
