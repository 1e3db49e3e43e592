#pragma once
// The focus circle of a tutorial screen: one spotlight at a time over the control to tap
// next. A second show() while one is shown does nothing; hide() lets it fade and forgets
// it, so that the next show() places a new one.
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"

class HighLightLayer;
namespace engine {
class Node;
}

class TutorialCircle {
 public:
  static constexpr float kSizeFactor = 0.5f;

  TutorialCircle();
  ~TutorialCircle();
  TutorialCircle(const TutorialCircle&) = delete;
  TutorialCircle& operator=(const TutorialCircle&) = delete;

  // Adds the spotlight to `parent` and moves it to `point` (the parent's space), the
  // circle sized by `sizeFactor`.
  void show(engine::Node* parent, const engine::Vec2& point, int zOrder,
            float sizeFactor = kSizeFactor);
  void hide();
  bool isShown() const { return m_layer.get() != nullptr; }
  HighLightLayer* getLayer() const { return m_layer.get(); }

 private:
  engine::RefPtr<HighLightLayer> m_layer;
};
