#pragma once
// One rune of the shared rune list: the rune's mini icon with its marks (the team mark
// of a rune fitted to a monster, the chosen-rune mark, the sale mark). It takes no
// touches: owners hit-test it through its bounding box, which is centred on its
// position, and set its marks.
#include "engine/scene/Layer.h"

namespace engine {
class SkeletonAnimation;
class Sprite;
}  // namespace engine

class RuneBox : public engine::Layer {
 public:
  // The one number below 1 that makes a box: a placeholder without a rune.
  static constexpr int kPlaceholderSeq = -3;
  static constexpr int kSellMarkTag = 0;
  static constexpr int kSelectMarkTag = 1;

  // Public for createAndInit; build boxes with create(seq).
  RuneBox() = default;
  // A box of the held rune `seq` (or the placeholder); null for any other number below
  // 1 or a rune that is not held.
  static RuneBox* create(int seq);
  bool initWithRune(int seq);

  void setShowSelect(bool show);
  void setShowSellSelect(bool show);
  // Whether the team mark is wanted; it shows while the rune is fitted to a monster.
  void setShowEquip(bool show);

  // The box's rectangle in its parent, centred on its position.
  engine::Rect getBoundingBox() const override;

  int getSeq() const { return m_seq; }
  int getRuneTile() const { return m_runeTile; }
  bool isEquip() const { return m_equip; }
  bool isShowSelect() const { return getChildByTag(kSelectMarkTag) != nullptr; }
  bool isShowSellSelect() const { return getChildByTag(kSellMarkTag) != nullptr; }
  engine::Sprite* getIcon() const { return m_icon; }
  engine::SkeletonAnimation* getTeamMark() const { return m_teamMark; }

 private:
  void setMark(int tag, const char* picture, bool show, const engine::Vec2& offset);

  int m_seq = 0;
  int m_runeTile = 0;
  bool m_equipRequested = false;
  bool m_equip = false;
  engine::Sprite* m_icon = nullptr;
  engine::SkeletonAnimation* m_teamMark = nullptr;
};
