#pragma once
// The picker of the simulator's set-up screen: scroll lists of monsters, passive
// skills, active skills and animations. Choosing a monster or an animation shows it
// on the preview panels; choosing a skill names it in that skill's label. The
// choices kept from the last visit come back when it enters the stage.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "framework/ScrollLayer.h"

struct monData;
struct skillData;

class Simulation_SelectLayer2 : public engine::Layer {
 public:
  enum List { kMonsters = 0, kPassives = 1, kActives = 2, kAnimations = 3, kListCount = 4 };
  // Told the monster and animation to preview.
  using PreviewCallback = std::function<void(const monData*, const std::string&)>;

  static Simulation_SelectLayer2* create(PreviewCallback preview);

  void onEnter() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  const monData* getMonster() const { return monster_; }
  const skillData* getPassiveSkill() const { return passive_; }
  const skillData* getActiveSkill() const { return active_; }
  const std::string& getAnimation() const { return animation_; }
  engine::Vec2 getMonLayerPosition() const { return positionOf(kMonsters); }
  engine::Vec2 getPassiveSkillLayerPosition() const { return positionOf(kPassives); }
  engine::Vec2 getActiveSkillLayerPosition() const { return positionOf(kActives); }
  engine::Vec2 getAniLayerPosition() const { return positionOf(kAnimations); }
  ScrollLayer* getList(int list) const { return lists_[list]; }
  const std::vector<engine::Label*>& getLabels(int list) const { return labels_[list]; }
  engine::Label* getSkillLabel(bool passive) const {
    return passive ? passiveLabel_ : activeLabel_;
  }

 private:
  bool init() override;
  engine::Vec2 positionOf(int list) const;
  void choose(int list, const engine::Label& label);
  void restore();

  PreviewCallback preview_;
  ScrollLayer* lists_[kListCount] = {};
  std::vector<engine::Label*> labels_[kListCount];
  const monData* monster_ = nullptr;
  const skillData* passive_ = nullptr;
  const skillData* active_ = nullptr;
  std::string animation_ = "idle1";
  engine::Label* passiveLabel_ = nullptr;
  engine::Label* activeLabel_ = nullptr;
  bool scrolling_[kListCount] = {};  // the lists the touch began in
  bool dragged_ = false;
};
