#pragma once
// The shared small monster detail popup.
#include "core/SharedWindow.h"
#include "framework/CommonLayer.h"

class MonsterInfoMiniLayer : public CommonLayer, public SharedWindow<MonsterInfoMiniLayer> {
 private:
  friend class SharedWindow<MonsterInfoMiniLayer>;
  MonsterInfoMiniLayer() = default;
};
