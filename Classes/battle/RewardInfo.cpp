/*
 * Starts each reward blank, owned by the engine's autorelease pool.
 */
#include "battle/RewardInfo.h"

RewardInfo* RewardInfo::create() { return engine::autoreleased(new RewardInfo()); }
