#pragma once
// The shared monster list window; its cards come with the monster screens.
#include "core/SharedWindow.h"
#include "framework/CommonLayer.h"

class MonsterInvenLayer : public CommonLayer, public SharedWindow<MonsterInvenLayer> {
 private:
  friend class SharedWindow<MonsterInvenLayer>;
  MonsterInvenLayer() = default;
};
