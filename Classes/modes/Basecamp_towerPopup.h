#pragma once
// The tower screen's board popup: the floor rewards of the shown tower (normal floors 1
// to 50, hard floors 51 and up numbered from 1) or the tower ranking, in a scrolling
// list over the popup picture. Its close button gives the tower screen its touch back.
#include "engine/scene/Layer.h"
#include "modes/BoardRowList.h"

struct TowerRankInfo;
struct TowerRewardInfo;
namespace engine {
class LayerColor;
class Menu;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

class Basecamp_towerPopup : public engine::Layer {
 public:
  enum Board { Board_Rewards = 0, Board_Ranking = 1 };
  enum ButtonTag { Tag_Close = 0 };
  // Children of a list row.
  enum RowTag { Row_Floor = 1, Row_Text = 2, Row_Picture = 3, Row_Place = 4 };
  static constexpr float kRowHeight = 48.0f;
  static constexpr float kRankingLeastHeight = 240.0f;

  // Public for createAndInit; build it with create().
  Basecamp_towerPopup() = default;
  // Null when set-up fails.
  static Basecamp_towerPopup* create(bool hard, int board);
  virtual bool init(bool hard, int board);
  void setBoardType(bool hard, int board);
  void menuButtonClicked(engine::Ref* sender);

  void setTouchEnabled(bool enabled) override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  // --- what tests read
  engine::Sprite* getPicture() const { return m_picture; }
  engine::Menu* getMenu() const { return m_menu; }
  const BoardRowList& getList() const { return m_list; }
  // Row `index` from the top; null past the last.
  engine::Node* getRow(int index) const;

 private:
  void setRewardBoard(bool hard);
  void setRankingBoard();
  // A bar at row `index` of a list of `height`, with the floor caption and number.
  engine::Sprite* addRow(int index, float height, int shownFloor);
  void addRewardRow(int index, float height, const TowerRewardInfo& reward, bool hard);
  void addRankingRow(int index, float height, const TowerRankInfo& rank);

  engine::Sprite* m_picture = nullptr;
  engine::Menu* m_menu = nullptr;
  engine::LayerColor* m_black = nullptr;
  engine::Sprite* m_title = nullptr;
  BoardRowList m_list;
};
