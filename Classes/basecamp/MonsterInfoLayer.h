#pragma once
// The shared monster detail page.
#include "core/SharedWindow.h"
#include "framework/CommonLayer.h"

class MonsterInfoLayer : public CommonLayer, public SharedWindow<MonsterInfoLayer> {
 private:
  friend class SharedWindow<MonsterInfoLayer>;
  MonsterInfoLayer() = default;
};
