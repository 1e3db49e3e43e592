#pragma once
// One dungeon of the dungeon list: its name, stamina cost, boss card and progress mark,
// and whether the player may enter it now. The entrance state is refreshed every
// 0.2 s so a box opens while stamina regenerates.
#include "core/DungeonData.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class LabelAtlas;
class SkeletonAnimation;
class Sprite;
}  // namespace engine
class MonsterBox;

class DungeonBox : public engine::Layer {
 public:
  enum Entrance { Entrance_Open = 0, Entrance_Closed = 1, Entrance_StaminaShort = 2 };

  // Public for createAndInit; build boxes with create().
  DungeonBox() = default;
  static DungeonBox* create();

  // Returns 0 for no dungeon or a dungeon number below 1, else the number.
  int setDungeon(const DungeonData* data);
  int getID() const { return m_data.dungeon_no; }
  int getState() const { return m_state; }
  const DungeonData& getData() const { return m_data; }
  // Points in the box's coordinates.
  bool isContainsPointBoss(const engine::Vec2& point) const;
  bool isContainsPointQuestion(const engine::Vec2& point) const;
  void updateEntrance(float dt);
  void setGray(bool gray);

  MonsterBox* getBossCard() const { return m_bossCard.get(); }
  engine::LabelAtlas* getCostLabel() const { return m_costLabel.get(); }
  engine::SkeletonAnimation* getMark() const { return m_mark.get(); }

 private:
  DungeonData m_data;
  int m_state = Entrance_Closed;
  engine::RefPtr<engine::Layer> m_content;
  engine::RefPtr<MonsterBox> m_bossCard;
  engine::RefPtr<engine::Sprite> m_stamina;
  engine::RefPtr<engine::Sprite> m_question;
  engine::RefPtr<engine::LabelAtlas> m_costLabel;
  engine::RefPtr<engine::SkeletonAnimation> m_mark;
};
