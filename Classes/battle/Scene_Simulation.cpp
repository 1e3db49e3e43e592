/*
 * Builds the set-up screen around the choices kept in GameData's simulationData, which outlive the
 * scene. On entry the panels and the number box are filled from them, and a pick in the picker
 * reaches both panels through a callback. "Start" writes the state of picker, panels and box back,
 * then draws an area and switches to the battle, which reads its monster and skills from the same
 * data.
 */
#include "battle/Scene_Simulation.h"

#include <cstdlib>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/LanguageFont.h"
#include "framework/SceneId.h"
#include "framework/SceneRegistry.h"

namespace {

constexpr float kStartLabelSize = 20.0f;

}  // namespace

Scene_Simulation* Scene_Simulation::scene() {
  auto* scene = new Scene_Simulation();
  return engine::autoreleasedOrNull(scene, scene->init());
}

void Scene_Simulation::registerScene() {
  SceneRegistry::registerScene(SceneId_Simulation, [] { return Scene_Simulation::scene(); });
}

void Scene_Simulation::onEnter() {
  // Only the plain layer's step: no music, nothing of the base scenes.
  engine::Layer::onEnter();
  // A later entry finds the children already built; without this test they would be added again.
  if (picker_) return;
  GameData* data = GameData::sharedDirector();
  data->setBattleAutoOn(true);
  const SimulationData& kept = data->simulationData;
  const engine::Size size = engine::Director::getInstance()->getWinSize();

  // The callback reads panels_ when it runs, not here, so the panels may be made afterwards; it
  // must not fire before the loop below has filled both.
  picker_ =
      Simulation_SelectLayer2::create([this](const monData* monster, const std::string& animation) {
        for (Simulation_SelectLayer* panel : panels_)
          panel->setInit(monster, "", animation.c_str());
      });
  addChild(picker_);
  for (int side = 0; side < 2; ++side) {
    panels_[side] = Simulation_SelectLayer::create();
    panels_[side]->setTag(side);
    panels_[side]->setPosition(side == 0 ? 0.0f : size.width * 0.5f, 0.0f);
    addChild(panels_[side]);
  }
  // Without a kept monster the panels get no setInit until the first pick.
  if (kept.monster) {
    panels_[0]->setInit(kept.monster, kept.leftSize.c_str(), "idle1");
    panels_[1]->setInit(kept.monster, kept.rightSize.c_str(), "idle1");
  }

  engine::Label* text =
      engine::Label::createWithTTF("Start", currentLanguageFont(), kStartLabelSize);
  engine::MenuItemSprite* start =
      engine::MenuItemSprite::create(engine::Sprite::createWithLabel(text), nullptr, nullptr,
                                     [this](engine::Ref* sender) { menuButtonClicked(sender); });
  start->setPosition(size.width * 0.5f, size.height - 30.0f);
  engine::Menu* menu = engine::Menu::createWithArray({start});
  menu->setPosition(0.0f, 0.0f);
  addChild(menu);

  numberBox_ = engine::EditBox::create({20.0f, 35.0f}, "editbox.png");
  numberBox_->setPosition(size.width * 0.5f, size.height - 70.0f);
  numberBox_->setFontColor({0, 0, 0});
  numberBox_->setMaxLength(64);
  numberBox_->setText(std::to_string(kept.number));
  addChild(numberBox_);
}

void Scene_Simulation::menuButtonClicked(engine::Ref*) {
  SimulationData& kept = GameData::sharedDirector()->simulationData;
  kept.monster = picker_->getMonster();
  kept.passiveSkill = picker_->getPassiveSkill();
  kept.activeSkill = picker_->getActiveSkill();
  // A panel without a size box leaves the size kept from before.
  kept.leftSize = panels_[0]->getSizeBox() ? panels_[0]->getSizeBox()->getText() : kept.leftSize;
  kept.rightSize = panels_[1]->getSizeBox() ? panels_[1]->getSizeBox()->getText() : kept.rightSize;
  kept.listPositions[SimulationData::MonsterList] = picker_->getMonLayerPosition();
  kept.listPositions[SimulationData::PassiveList] = picker_->getPassiveSkillLayerPosition();
  kept.listPositions[SimulationData::ActiveList] = picker_->getActiveSkillLayerPosition();
  // atoi reads the leading digits and gives 0 where there are none: "12a" becomes 12.
  kept.number = std::atoi(numberBox_->getText().c_str());
  // Tested after storing, so an incomplete choice is kept while the screen stays.
  if (!kept.monster || !kept.passiveSkill || !kept.activeSkill) return;
  chooseArea();
  replaceScene(SceneId_SimulationGame);
}

void Scene_Simulation::chooseArea() {
  GameData* data = GameData::sharedDirector();
  const auto& areas = DataSheet::getInstance()->m_areaDataMap;
  // With no areas only the number is set; mapSound and areaName keep their earlier values.
  if (areas.empty()) {
    data->areaNo = 1;
    return;
  }
  auto area = areas.begin();
  // lrand48 is never negative, so the remainder is a valid offset: with 3 areas a draw of 7 gives
  // 1, the second entry.
  std::advance(area, ::lrand48() % static_cast<long>(areas.size()));
  data->areaNo = area->first;
  data->mapSound = area->second.map_sound;
  data->areaName = area->second.getName();
}
