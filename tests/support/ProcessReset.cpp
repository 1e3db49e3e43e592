/*
 * Inspects and then clears the singletons that outlive a test. OnTestEnd() first looks for open
 * screen pieces, then resets the director so the scenes go, then looks for a surviving battle
 * context, and last runs the full reset. The checks must come before the reset, which would wipe
 * out what they look for. Within the reset, the screen pieces, network and game go first and the
 * engine last.
 */
#include "support/ProcessReset.h"

#include "battle/ActorManager.h"
#include "battle/BattleResultHash.h"
#include "battle/Scene_Game.h"
#include "basecamp/Basecamp_suggest_inapp.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonsterManager.h"
#include "core/ResourceManager.h"
#include "core/SoundManager.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/StandInActivity.h"
#include "engine/skeleton/SkeletonData.h"
#include "framework/DataLoadingIndicate.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/RequestChannel.h"
#include "framework/SceneRegistry.h"
#include "network/NetworkManager.h"
#include "network/NetworkModule.h"
#include "network/Scene_Title.h"
#include "network/ServerAddress.h"
#include "network/downLoadManager.h"
#include "world/EventLayer.h"

namespace test {
namespace {

constexpr int kViewWidth = 960;
constexpr int kViewHeight = 640;

std::string times(int count) { return std::to_string(count) + (count == 1 ? " time" : " times"); }

// The view comes first: screen pieces made once for the whole run (the top bar)
// lay themselves out for the window size they find.
void installView() {
  engine::Director::getInstance()->setOpenGLView(engine::GLView::create(kViewWidth, kViewHeight));
}

void resetScreenPieces() {
  PopupManager::sharedDirector()->clearAllPopup();
  // Both counters below are unwound through their ordinary closing calls, one for each raise left
  // over: a count of 3 takes three calls.
  auto* busy = DataLoadingIndicate::getInstance();
  while (busy->getCount() > 0) busy->endDataLoading();
  auto* topBar = MenuTopUi::sharedDirector();
  while (topBar->getTouchDisableCount() > 0) topBar->popTouchDisable();
  // The bar is one shared node, so it must leave its old parent before another scene can take it.
  topBar->removeFromParent();
  EventLayer::sharedDirector()->setEventID(0);
  EventLayer::sharedDirector()->removeUI();
}

void resetEngine() {
  auto* director = engine::Director::getInstance();
  director->resetForTesting();
  // Put back right after the director's reset, so the next test finds a view of the standard size.
  installView();
  engine::SkeletonData::resetForTesting();
  engine::StandInActivity::getInstance()->reset();
  // Undoes a simulated clock, which would otherwise carry over into the next test.
  engine::Clock::getInstance()->setReal();
}

void resetNetwork() {
  RequestChannel::install(nullptr);
  NetworkManager* manager = NetworkManager::sharedDirector();
  // The manager itself lives on, so its record of the last request and reply is cleared field by
  // field.
  manager->currentRequestId = -1;
  manager->currentSubId = 0;
  manager->currentParams = Json::Value();
  manager->lastNetworkBody.clear();
  manager->lastNetworkResult = -1;
  manager->lastNetworkErrMsg.clear();
  manager->pendingNickname.clear();
  NetworkModule::setTimeouts(NetworkModule::kConnectTimeoutSeconds,
                             NetworkModule::kReadTimeoutSeconds);
  ServerAddress::setBuiltInOverride("");
  downLoadManager* downloads = downLoadManager::getInstance();
  // The threads are stopped and joined before clear(), so none is still at work while the manager
  // is emptied.
  downloads->threadDestory();
  downloads->joinStoppedThreads();
  downloads->clear();
  Scene_Title::clearFailedStarts();
}

void resetGame() {
  ActorManager* fighters = ActorManager::getInstance();
  // In OnTestEnd() a leaked context has been reported by now; releasing it keeps the next test
  // from being blamed for it.
  fighters->releaseContext(fighters->getContext());
  BattleResultHash::clearKey();
  Scene_Game::clearBattleSeeds();
  SceneRegistry::clear();
  // The game's own reset of the loaded data: monsters, game state, tables, texts,
  // sound effects and the shared windows.
  GameUtil::gameLoadingDataClear();
  GameData* data = GameData::sharedDirector();
  // What the data reset leaves alone on purpose.
  data->debugLevel = 0;
  data->deepLinkSerial.clear();
  data->goldShopList = Json::Value();
  // The listeners and takers from here on are dropped because they may refer to objects of the
  // test that has ended.
  data->setRuneListListener(nullptr);
  MonsterManager::sharedDirector()->setListListener(nullptr);
  ResourceManager::getInstance()->Clear();
  SoundManager::getInstance()->stopSoundDelay();
  GameUtil::setSigningKeyFile("");
  GameUtil::setPurchaseTaker(nullptr);
  GameUtil::setPurchaseFailTaker(nullptr);
  Basecamp_suggest_inapp::setRandom(nullptr);
  GameUtil::setRewardVideoTaker({});
  // A purchase still waiting is taken and discarded, so the next test does not receive it.
  if (GameUtil::hasPendingPurchase()) GameUtil::takePendingPurchase();
}

// One failure of the running test naming it and everything it left.
void report(const std::string& testName, const std::vector<std::string>& left) {
  // An empty list adds no failure, so callers pass their findings on unchecked.
  if (left.empty()) return;
  std::string list;
  // Joins the entries with commas, as in "Suite.Case left 2 popups open, the busy indicator
  // started 1 time".
  for (const std::string& what : left) list += (list.empty() ? "" : ", ") + what;
  // ADD_FAILURE does not return or throw by default, so the resets after it still run.
  ADD_FAILURE() << testName << " left " << list;
}

}  // namespace

std::vector<std::string> openLeftovers() {
  std::vector<std::string> left;
  const size_t popups = PopupManager::sharedDirector()->getPopupCount();
  if (popups > 0)
    left.push_back(std::to_string(popups) + (popups == 1 ? " popup" : " popups") + " open");
  const int locks = MenuTopUi::sharedDirector()->getTouchDisableCount();
  if (locks > 0) left.push_back("the top bar's touch lock raised " + times(locks));
  const int busy = DataLoadingIndicate::getInstance()->getCount();
  if (busy > 0) left.push_back("the busy indicator started " + times(busy));
  return left;
}

std::vector<std::string> battleLeftovers() {
  std::vector<std::string> left;
  if (ActorManager::getInstance()->getContext()) left.push_back("a battle context");
  return left;
}

void resetProcessState() {
  // resetScreenPieces() fetches the top bar, which may be made there and then and needs a window
  // size to lay itself out.
  if (!engine::Director::getInstance()->getOpenGLView()) installView();
  resetScreenPieces();
  resetNetwork();
  resetGame();
  // Last: what the resets above played or scheduled goes too.
  resetEngine();
}

void ProcessResetListener::OnTestEnd(const ::testing::TestInfo& test) {
  const std::string name = std::string(test.test_suite_name()) + "." + test.name();
  // Checked before the director's reset, since scenes on their way out could change these counts.
  report(name, openLeftovers());
  // The scenes own their battles: a context still there once they are gone leaked.
  engine::Director::getInstance()->resetForTesting();
  report(name, battleLeftovers());
  resetProcessState();
}

}  // namespace test
