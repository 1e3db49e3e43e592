#pragma once
// The shared collection window of the hub: every collection of the table with its
// member cards, its reward and a receive button, ordered with the rewards waiting
// first and the received ones last, under a bar of how many rewards were received. A
// long press on a member card opens that monster's detail page.
#include <vector>

#include "core/SharedWindow.h"
#include "framework/CommonFrameLayer.h"
#include "framework/LongTouchCheckerDelegate.h"

class CollectionListBox;
class ScrollLayer;
namespace engine {
class Label;
class ProgressTimer;
class Touch;
}  // namespace engine

// Row layout: left margin of a row, gap above each row, bottom margin of the list.
extern const float distance_x_first;
extern const float distance_y;
extern const float distance_y_first;

class BasecampHomeCollection : public CommonFrameLayer,
                               public LongTouchCheckerDelegate,
                               public SharedWindow<BasecampHomeCollection> {
 public:
  static constexpr int kCollectionRequest = 13;
  static constexpr float kListWidth = 580.0f;

  using CommonFrameLayer::init;
  bool init() override;
  // Redraws every row (and orders them anew when asked), updates the bar, shows the
  // window and gives it back.
  BasecampHomeCollection* refresh(bool reorder);
  // Asks for the row's reward; nothing happens without a row or its table row.
  void requestCollection(CollectionListBox* row);
  void callback_network(int requestId, int subId) override;
  void touchCheckDetect() override;
  void closeButtonClick(engine::Ref* sender) override;

  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  ScrollLayer* getScrollLayer() const { return m_scroll; }
  // The rows in table order.
  const std::vector<CollectionListBox*>& getRows() const { return m_rows; }
  engine::Label* getCountLabel() const { return m_countLabel; }
  engine::ProgressTimer* getProgressBar() const { return m_bar; }

 private:
  friend class SharedWindow<BasecampHomeCollection>;
  BasecampHomeCollection() = default;

  void placeRows();
  void updateBar();
  // The point in the list's content layer; false outside the list.
  bool inList(const engine::Vec2& world) const;

  ScrollLayer* m_scroll = nullptr;
  float m_listHeight = 0.0f;
  float m_rowHeight = 0.0f;
  engine::Label* m_countLabel = nullptr;
  engine::ProgressTimer* m_bar = nullptr;
  std::vector<CollectionListBox*> m_rows;
};
