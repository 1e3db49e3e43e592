#pragma once
// The shared rune list window; its cards come with the rune screens.
#include "core/SharedWindow.h"
#include "framework/CommonLayer.h"

class RuneInvenLayer : public CommonLayer, public SharedWindow<RuneInvenLayer> {
 private:
  friend class SharedWindow<RuneInvenLayer>;
  RuneInvenLayer() = default;
};
