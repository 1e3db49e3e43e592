#pragma once
// The busy indicator: while server requests or a platform login are pending it shows
// a spinning wheel (optionally over a dimmed screen) and swallows every touch ahead
// of every other handler. It counts nested jobs; the count never goes below 0, so an
// end without a start is logged and changes nothing.
#include "engine/scene/Layer.h"

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine

class DataLoadingIndicate : public engine::Layer {
 public:
  static constexpr int kTouchPriority = -300;

  static DataLoadingIndicate* getInstance();

  // One more pending job; only the first start decides whether the screen is dimmed.
  void startDataLoading(bool dim);
  void endDataLoading();
  // Non-zero while the indicator shows.
  int getDataLoading() const { return isVisible() ? 1 : 0; }
  int getCount() const { return m_count; }
  // Moves the indicator (with its state) onto `layer`.
  void addTo(engine::Node* layer, int zOrder);

  engine::LayerColor* getDimLayer() const { return m_dimLayer; }
  engine::Sprite* getWheel() const { return m_wheel; }

  bool onTouchBegan(engine::Touch* touch) override;

 private:
  DataLoadingIndicate() = default;
  bool init() override;
  void spinWheel();

  engine::Sprite* m_wheel = nullptr;
  engine::LayerColor* m_dimLayer = nullptr;
  int m_count = 0;
};
