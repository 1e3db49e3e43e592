#pragma once
// The shared small monster detail popup.
#include "core/SharedWindow.h"
#include "framework/CommonLayer.h"

class MonsterInfoMiniLayer : public CommonLayer, public SharedWindow<MonsterInfoMiniLayer> {
 public:
  // An owned monster; false (nothing changes) when nobody holds the seq.
  bool monSetting(int seq);

  using CommonLayer::activity;
  // Shows the popup over the running scene at `zOrder`, against the left or right edge,
  // over a dimmed backdrop with `dim`.
  virtual void activity(bool left, bool dim, int zOrder);

  int getSeq() const { return m_seq; }

 private:
  friend class SharedWindow<MonsterInfoMiniLayer>;
  MonsterInfoMiniLayer() = default;

  int m_seq = 0;
};
