#pragma once
// The simulator's five-against-five battle (scene 6): five copies of the chosen
// monster with the chosen active and passive skill on each side, started without
// the intro. It sends nothing to the server: its end shows who won, and a tap on
// that leads back to the set-up screen (scene 5).
#include "battle/Scene_Game.h"
#include "core/BattleMonData.h"
#include "core/MonCreateData.h"

class Scene_Simulation_Game : public Scene_Game {
 public:
  static Scene_Simulation_Game* scene();
  // Registers this scene for scene id 6.
  static void registerScene();

  void onEnter() override;
  void gameOver(int outcome) override;
  void createFriend() override;
  void createEnemy() override;
  void menuButtonClickedEnd(engine::Ref* sender);

  // The end label ("Left Win" or "Right Win"); null while the battle runs.
  engine::Menu* getEndMenu() const { return endMenu_; }

 protected:
  Scene_Simulation_Game() = default;
  // One stat block of the chosen monster with `skills`; false without a monster.
  bool chosenBlock(const SkillSlot (&skills)[BattleMonData::kSkillCount], MonCreateData& block);

 private:
  void createSide(int camp);

  engine::Menu* endMenu_ = nullptr;
};
