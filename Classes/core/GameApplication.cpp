/*
 * Starts the game and carries it through background and foreground changes. Launch sets up the
 * view, resource paths and stored settings first, then the helpers and the network sender, then
 * registers the scenes, and only at the end runs the logo scene, which can rely on all of it. The
 * two later callbacks mirror each other for local pushes, animation and sound, and pass the event
 * on to the running scene last.
 */
#include "core/GameApplication.h"

#include <cstdlib>

#include "basecamp/Scene_Basecamp.h"
#include "battle/BattleResultHash.h"
#include "battle/Scene_Game.h"
#include "battle/Scene_Simulation.h"
#include "battle/Scene_Simulation_Game.h"
#include "battle/Scene_Simulation_Game2.h"
#include "core/GameConstants.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "core/UserDefaultKey.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "framework/CommonLayer.h"
#include "framework/CommonScene.h"
#include "framework/SceneId.h"
#include "framework/SceneRegistry.h"
#include "network/NetworkManager.h"
#include "network/Scene_Logo.h"
#include "network/Scene_Title.h"
#include "network/WebsocketManager.h"
#include "tutorial/Tutorial_Scene_Basecamp.h"
#include "tutorial/Tutorial_Scene_Dungeon.h"
#include "tutorial/Tutorial_Scene_Game.h"
#include "world/Scene_Dungeon.h"
#include "world/Scene_WorldMap.h"

namespace {

// Handed to FileUtils at launch; the empty entry stands for the resource root itself.
const std::vector<std::string> kSearchPaths = {"",
                                               "dungeon",
                                               "hdimage",
                                               "hdimage/animation",
                                               "hdimage/background",
                                               "hdimage/button",
                                               "hdimage/effect",
                                               "hdimage/event",
                                               "hdimage/icon",
                                               "hdimage/image",
                                               "hdimage/island",
                                               "hdimage/number",
                                               "hdimage/skillicon",
                                               "hdimage/text",
                                               "hdimage/ui",
                                               "monster",
                                               "sound"};

// Seconds per frame: about 16.7 ms normally and 33.3 ms when saving battery.
constexpr double kFrameInterval = 1.0 / 60.0;
constexpr double kBatterySavingFrameInterval = 1.0 / 30.0;

// Stored names go through getDataKey, so writes must use the same mapping, as writeLaunchDefaults
// does, or the value will not be found again.
int storedInt(int keyIndex, int defaultValue) {
  return engine::UserDefault::getInstance()->getIntegerForKey(GameData::getDataKey(keyIndex),
                                                              defaultValue);
}

// Keys 41 to 44 get their first-launch values; present keys keep theirs.
void writeLaunchDefaults() {
  struct LaunchDefault {
    int key;
    int value;
  };
  const LaunchDefault defaults[] = {{UserDefaultKey_SoundBGM, 1},
                                    {UserDefaultKey_SoundEFFECT, 1},
                                    {UserDefaultKey_PushAlarm, 1},
                                    {UserDefaultKey_BatteryLow, 0}};
  auto* store = engine::UserDefault::getInstance();
  for (const auto& d : defaults) {
    // -1 stands for an absent key, which works because no default here is -1. A stored 0, such as
    // music switched off, is therefore kept at the next launch.
    if (storedInt(d.key, -1) == -1) store->setIntegerForKey(GameData::getDataKey(d.key), d.value);
  }
}

}  // namespace

GameApplication::GameApplication() = default;

GameApplication::~GameApplication() {
  if (GameData::sharedDirector()->debugLevel > 0) engine::logDebug("out");
}

// Fixes one side to the design constant and scales the other to keep the frame's shape. A 1920 by
// 1080 frame has ratio 1.78, so the height is kDesignHeight and the width 1.78 times that; 1024 by
// 768 has ratio 1.33, so the width is kDesignWidth and the height 0.75 times that.
GameApplication::DesignSize GameApplication::designSizeFor(float frameWidth, float frameHeight) {
  // A zero height or width gives ratio 0 and falls through to the last return, so neither division
  // below meets a zero.
  float ratio = frameHeight != 0.0f ? frameWidth / frameHeight : 0.0f;
  if (ratio >= 1.5f) return {frameWidth / (frameHeight / kDesignHeight), kDesignHeight};
  if (ratio != 0.0f) return {kDesignWidth, frameHeight / (frameWidth / kDesignWidth)};
  return {frameWidth, frameHeight};
}

bool GameApplication::applicationDidFinishLaunching() {
  auto* director = engine::Director::getInstance();
  auto* view = director->getOpenGLView();
  director->setOpenGLView(view);
  director->setDepthTest(true);
  // Seeds the drand48 family from the clock, cut to whole seconds, so that its sequence varies
  // between launches.
  srand48(static_cast<long>(engine::Clock::getInstance()->nowSeconds()));

  engine::Size frame = view->getFrameSize();
  DesignSize design = designSizeFor(frame.width, frame.height);
  view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::SHOW_ALL);

  engine::FileUtils::getInstance()->setSearchPaths(kSearchPaths);
  director->setContentScaleFactor(2.0f);
  director->setAnimationInterval(kFrameInterval);
  director->setProjection2D();

  writeLaunchDefaults();
  // Has to follow the normal interval set above, which would otherwise overwrite the slower one.
  if (storedInt(UserDefaultKey_BatteryLow, 0) == 1) {
    director->setAnimationInterval(kBatterySavingFrameInterval);
  }
  // This key has no launch default; when absent it reads as 0 and the statistics stay off.
  if (storedInt(UserDefaultKey_FpsShow, 0) == 1) director->setDisplayStats(true);

  GameUtil::init();
  // The battle-result key is shared with the server and comes from the settings;
  // without it the loader logs why battle results cannot be reported.
  BattleResultHash::loadKeyFromEnvironment();
  GameUtil::keepScreenOn(true);
  engine::Size win = director->getWinSize();
  engine::logDebug("winSize %f, %f", win.width, win.height);
  GameUtil::makeLocalPush();

  // Made now so that the first screen's request always finds its sender.
  NetworkManager::sharedDirector();
  // Scenes are registered as factories under their ids before the first one runs, so a later
  // switch by id finds its target. A new scene that is reached by id needs its registration here
  // too.
  SceneRegistry::registerScene(SceneId_Title, [] { return Scene_Title::scene(); });
  Scene_Basecamp::registerScene();
  Tutorial_Scene_Basecamp::registerScene();
  Scene_Game::registerScenes();
  Tutorial_Scene_Game::registerScene();
  Scene_Simulation::registerScene();
  Scene_Simulation_Game::registerScene();
  Scene_Simulation_Game2::registerScene();
  Scene_WorldMap::registerScene();
  Scene_Dungeon::registerScene();
  Tutorial_Scene_Dungeon::registerScene();
  director->runWithScene(Scene_Logo::scene());

  GameUtil::trackRetention("OpenGame");
  return true;
}

void GameApplication::applicationDidEnterBackground() {
  // Local pushes are made when the player leaves and removed again in
  // applicationWillEnterForeground.
  GameUtil::makeLocalPush();
  engine::Director::getInstance()->stopAnimation();
  SoundManager::getInstance()->pauseSound();
  WebsocketManager::getInstance()->close(false);
  // Told last, when animation and sound have already stopped and the socket has been closed;
  // without a running CommonScene the step is skipped.
  if (CommonScene* scene = CommonLayer::getRunningScene()) scene->applicationDidEnterBackground();
}

void GameApplication::applicationWillEnterForeground() {
  GameUtil::removeLocalPush();
  engine::Director::getInstance()->startAnimation();
  SoundManager::getInstance()->resumeSound();
  // A known player id clears the stored sign-in refusal (inside getPlatformAccount).
  GameUtil::getPlatformAccount();
  // The scene hears of the return only after animation and sound are running again and the account
  // has been looked up.
  if (CommonScene* scene = CommonLayer::getRunningScene()) scene->applicationWillEnterForeground();
}
