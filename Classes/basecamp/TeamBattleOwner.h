#pragma once
// A screen that starts its battle once the team-choice popup has checked the team: the
// arena's opponent list, the guild match and the raid hub.
class TeamBattleOwner {
 public:
  virtual ~TeamBattleOwner() = default;
  virtual void startBattle() = 0;
};
