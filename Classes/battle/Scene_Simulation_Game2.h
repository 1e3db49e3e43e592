#pragma once
// The simulator's one-against-one battle (scene 7): the chosen monster against
// itself, a list of every monster to switch both fighters to another, and the
// buttons "normal" (both fighters anew) and "die" (both anew, then both fall).
// Nothing in the game changes to it; a build that wants it starts it itself.
#include <vector>

#include "battle/Scene_Simulation_Game.h"
#include "framework/ScrollLayer.h"

namespace engine {
class Label;
}

class Scene_Simulation_Game2 : public Scene_Simulation_Game {
 public:
  enum Button { kNormal = 0, kDie = 1 };

  static Scene_Simulation_Game2* scene();
  // Registers this scene for scene id 7.
  static void registerScene();

  void onEnter() override;
  void onExit() override;
  void createFriend() override;
  void createEnemy() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void menuButtonClickedaaa(engine::Ref* sender);

  int getShownMonster() const { return shownMonster_; }
  ScrollLayer* getMonsterList() const { return monsterList_; }
  const std::vector<engine::Label*>& getMonsterLabels() const { return labels_; }
  Actor* getFighter(int camp) const { return fighters_[camp]; }

 private:
  Scene_Simulation_Game2() = default;
  Actor* createOne(int camp, int skill);
  // Both fighters made anew, the skill box hidden.
  void remake();

  ScrollLayer* monsterList_ = nullptr;
  std::vector<engine::Label*> labels_;
  int shownMonster_ = 0;
  bool scrolling_ = false;  // the touch began in the list
  bool dragged_ = false;
  Actor* fighters_[2] = {};
};
