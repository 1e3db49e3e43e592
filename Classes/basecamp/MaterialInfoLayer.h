#pragma once
// A small speech box naming a part and showing its description where the player
// tapped it. It stands on the running scene beside the window that opened it, never
// becoming the current layer, and ignores touches: its owner removes it on the next
// touch end. Its height follows the length of the description.
#include "engine/base/Types.h"
#include "framework/CommonLayer.h"

namespace engine {
class LayerColor;
class Node;
class Touch;
}  // namespace engine

class MaterialInfoLayer : public CommonLayer {
 public:
  static constexpr float kFontSize = 12.0f;
  static constexpr float kLineHeight = 14.0f;
  static constexpr int kDescriptionTextBase = 71000;
  static constexpr int kDimOpacity = 150;

  // Public for the create function; build it with create().
  MaterialInfoLayer() = default;
  using CommonLayer::init;
  virtual bool init(int partId);
  // Adds the popup to the running scene at `zOrder` at `point`, moved inside the window
  // sideways; dimmed behind when `dim`.
  virtual void activity(const engine::Vec2& point, bool dim, int zOrder);
  static MaterialInfoLayer* create(int partId);

  // The speech box of the popup's width and `height`, its origin at its centre.
  engine::Node* getMainFrame(float height);

  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch*) override { return false; }

  float getPopupWidth() const { return m_width; }
  float getPopupHeight() const { return m_height; }
  engine::LayerColor* getDimLayer() const { return m_dim; }
  engine::Node* getFrame() const { return m_frame; }

 private:
  float m_width = 0.0f;
  float m_height = 0.0f;
  engine::LayerColor* m_dim = nullptr;
  engine::Node* m_frame = nullptr;
};
