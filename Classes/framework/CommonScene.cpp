#include "framework/CommonScene.h"

#include "core/GameUtil.h"

void CommonScene::applicationWillEnterForeground() { GameUtil::callbackPlatformAccount(); }
