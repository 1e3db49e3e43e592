#include "world/AchievementLayer.h"

AchievementLayer* AchievementLayer::create() { return engine::createAndInit<AchievementLayer>(); }
