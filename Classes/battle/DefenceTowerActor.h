#pragma once
// The tower of tower battles: an enemy fighter in the middle of the field that takes
// turns by speed and attacks with its one skill, but is never a target, never hit
// and never counted among the living (the fighter manager keeps it apart from its
// list). It has no monster row: it answers its own element, icon and kind.
#include <memory>

#include "battle/Actor.h"
#include "core/DefenceTowerInfo.h"

class DefenceTowerActor : public Actor {
 public:
  static constexpr int kBattlePosition = 6;
  static constexpr float kFieldX = 240.0f;
  static constexpr float kFieldY = 152.0f;

  // Null when the battle has no context to run on.
  static std::unique_ptr<DefenceTowerActor> create(BattleContext& context,
                                                   const DefenceTowerInfo& info);

  int getAttribute() const override { return towerInfo_.values[0]; }
  int getSpecies() const override { return 0; }
  std::string getIcon() const override { return "icon_mon_tower_bot"; }
  int getMonCha() const override { return 0; }
  const DefenceTowerInfo& getTowerInfo() const { return towerInfo_; }

 private:
  DefenceTowerActor(BattleContext& context, const MonCreateData& block,
                    const DefenceTowerInfo& info);
  bool init();

  DefenceTowerInfo towerInfo_;
};
