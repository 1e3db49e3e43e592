#include "modes/OptionLayer.h"

OptionLayer* OptionLayer::create() { return engine::createAndInit<OptionLayer>(); }
