/*
 * Runs the game's start as a chain of asynchronous steps: an optional account check, the version
 * request, the download of outdated tables, their loading on two threads, the resource downloads,
 * then login or the tutorial. Replies arrive in callback_network, while scheduled polls watch the
 * download pool and the loader counters and start the next step. Those counters are static and
 * guarded by m_mutex, because the loader threads run without a scene pointer. Failed downloads or
 * loads restart the scene after a growing wait, but a file that cannot be stored stops it at a
 * popup.
 */
#include "network/Scene_Title.h"

#include <json/value.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>

#include "basecamp/BasecampHomeCollection.h"
#include "basecamp/MonsterBook.h"
#include "basecamp/MonsterInfoLayer.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "basecamp/MonsterInvenLayer.h"
#include "core/DataSheet.h"
#include "core/GameConstants.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/Language.h"
#include "core/ResourceManager.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/StartupTexts.h"
#include "core/TableLoader.h"
#include "core/TextInfo.h"
#include "core/TextManager.h"
#include "core/UserDefaultKey.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "framework/DataLoadingIndicate.h"
#include "framework/LanguageFont.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "modes/ChatLayer.h"
#include "network/CLock.h"
#include "network/DeepLinkCouponAlert.h"
#include "network/LinkedAccountChoice.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "network/TitleArt.h"
#include "network/downLoadManager.h"

namespace {

// Pairs a file name with the VersionInfo member that announces its version, so one loop can
// compare all files.
struct DataFile {
  const char* name;
  int VersionInfo::*version;
};

// The position is a file's identity: entry i keeps its stored version under kFirstDataKey + i.
// Reordering or inserting entries would match files with the versions of others, and the hash list
// has to stay last for kHashListIndex.
const DataFile kDataFiles[Scene_Title::kDataFileCount] = {
    {"DT_MON", &VersionInfo::dt_mon_ver},
    {"DT_SKILL", &VersionInfo::dt_skill_ver},
    {"DT_SKILL_EFFECT", &VersionInfo::dt_skill_effect_ver},
    {"DT_COLLECTION", &VersionInfo::dt_collection_ver},
    {"DT_ISLAND", &VersionInfo::dt_island_ver},
    {"DT_AREA", &VersionInfo::dt_area_ver},
    {"DT_DUNGEON", &VersionInfo::dt_dungeon_ver},
    {"DT_DUNGEON_SP", &VersionInfo::dt_dungeon_sp_ver},
    {"DT_EVENT", &VersionInfo::dt_event_ver},
    {"DT_QUEST", &VersionInfo::dt_quest_ver},
    {"DT_ACHIEVEMENT_CLIENT", &VersionInfo::dt_achievement_client_ver},
    {"DT_PART", &VersionInfo::dt_part_ver},
    {"DT_MASTERY", &VersionInfo::dt_mastery_ver},
    {"DT_ARENA_REWARD", &VersionInfo::dt_arena_reward_ver},
    {"DT_UI", &VersionInfo::dt_ui_ver},
    {"DT_NAMING", &VersionInfo::dt_naming_ver},
    {"DT_TEXT", &VersionInfo::dt_text_ver},
    {"DT_TOWER", &VersionInfo::dt_tower_ver},
    {"DT_RUNE", &VersionInfo::dt_rune_ver},
    {"DT_RUNE_OPT", &VersionInfo::dt_rune_opt_ver},
    {"DT_RANK", &VersionInfo::dt_rank_ver},
    {"DT_PRICE", &VersionInfo::dt_price_ver},
    {"DT_GUILD_MATCH_REWARD", &VersionInfo::dt_guild_match_reward_ver},
    {"download2hash.zip", &VersionInfo::dt_resource_hash_ver},
};
constexpr int kHashListIndex = Scene_Title::kDataFileCount - 1;
// Pretended steps added to both sides of the download percentage, so the bar moves before the
// first file has arrived.
constexpr int kPseudoSteps = 300;

constexpr int kTextLoggingIn = 0;
constexpr int kTextChecking = 2;
constexpr int kTextLoading = 3;
constexpr int kTextDownloadingData = 4;
constexpr int kTextDownloadingResources = 5;
constexpr int kTextAccountIncorrect = 9;
constexpr int kTextMaintenance = 12;
constexpr int kTextCannotStore = 238;
constexpr int kServerFixButtonSound = SoundId_MenuSelect;
constexpr int kServerFixButtonTag = 1;

const char* const kDownloadCheckTimer = "dtDownLoadCheck";
const char* const kReadCheckTimer = "dtReadCheck";
const char* const kResourceCheckTimer = "resourceDownLoadCheck";
const char* const kRestartDelayTimer = "restartDelay";

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

int storedInt(int keyIndex, int defaultValue) {
  return store()->getIntegerForKey(GameData::getDataKey(keyIndex), defaultValue);
}

// A quest missing from the list counts as not reached, as does a progress other than 1 or 2.
bool questReached(int questId) {
  const auto& quests = GameData::sharedDirector()->questInfo.questList;
  auto at = quests.find(questId);
  return at != quests.end() && (at->second.progress == 1 || at->second.progress == 2);
}

int lastResult() { return NetworkManager::sharedDirector()->lastNetworkResult; }

// A text of the built-in start-up rows, whatever the downloaded table holds.
std::string builtInText(int id) {
  for (size_t i = 0; i < kStartupTextCount; ++i) {
    const StartupText& row = kStartupTexts[i];
    if (row.id != id) continue;
    const TextInfo info{row.id, row.ko, row.en, row.jp, row.ch, row.cz};
    return info.text(getLanguage());
  }
  // An id without a built-in row gives an empty text.
  return "";
}

}  // namespace

// Guards the counters below, and also the text table while loadFile writes it.
std::mutex Scene_Title::m_mutex;
uint8_t Scene_Title::m_requestCnt = 0;
uint8_t Scene_Title::m_completeCnt = 0;
uint8_t Scene_Title::m_errorCnt = 0;
int Scene_Title::m_runningLoaders = 0;
// Static because each restart builds a new Scene_Title, and the count has to outlive the old one.
int Scene_Title::s_failedStarts = 0;

// The wait doubles with each failure in a row up to the maximum: the third failure gives four
// times the first delay, as long as the cap allows it. Without failures there is no wait.
float Scene_Title::restartDelay(int failedStarts) {
  if (failedStarts <= 0) return 0;
  return std::min(kFirstRestartDelaySeconds * std::ldexp(1.0f, failedStarts - 1),
                  kMaxRestartDelaySeconds);
}

const char* Scene_Title::dataFileName(int index) {
  return index >= 0 && index < kDataFileCount ? kDataFiles[index].name : "";
}

// Index 0 with version 12 gives "DT/12/DT_MON". The hash list lies in the resource directory
// instead, and its path ignores the version.
std::string Scene_Title::dataRemotePath(int index, int version) {
  if (index == kHashListIndex) return std::string(kResourceDirectory) + "/" + dataFileName(index);
  return "DT/" + std::to_string(version) + "/" + dataFileName(index);
}

int Scene_Title::announcedVersion(int index) {
  if (index < 0 || index >= kDataFileCount) return 0;
  return GameData::sharedDirector()->versionInfo.*kDataFiles[index].version;
}

// Mixes real and pretended progress. fakeTick rises by two per call, so the pretended part reaches
// its full 300 after about 150 polls. With 10 accepted files, 4 done and the pretended part full,
// the result is (4 + 300) * 100 / 310 = 98.
unsigned Scene_Title::downloadPercent(size_t done, size_t accepted, int& fakeTick) {
  unsigned pseudo;
  if (fakeTick <= kPseudoSteps) {
    pseudo = static_cast<unsigned>(fakeTick) + 1;
    fakeTick += 2;
  } else {
    pseudo = kPseudoSteps;
    fakeTick += 1;
  }
  // Without this the pretended steps alone would show progress when there is no job.
  if (accepted == 0) return 0;
  return static_cast<unsigned>((done + pseudo) * 100 / (accepted + kPseudoSteps));
}

// Maps a saved tutorial step to the one to resume at, using quest progress. It applies one rule
// per call: step 5 with quest 10032 reached becomes 6, without a look at the quest of step 6.
int Scene_Title::correctedTutorialStep(int step) {
  // Step 0 would also become 2 here; continueAfterLogin keeps it out by testing for it first.
  if (step <= 4) return 2;
  switch (step) {
    case 5:
      return questReached(10032) ? 6 : step;
    case 6:
      return questReached(10033) ? 7 : step;
    case 7:
      return questReached(2) ? 8 : step;
    case 8:
    case 9:
    case 10:
      // These three steps resume together: step 9 goes on to 11 if quest 10035 is reached, and
      // otherwise back to 8.
      return questReached(10035) ? 11 : 8;
    case 11:
      return questReached(3) ? 12 : step;
    case 12:
      return questReached(10025) ? 13 : step;
    case 13:
      return questReached(10001) ? 14 : step;
    default:
      return step;
  }
}

Scene_Title* Scene_Title::scene() { return create(); }

Scene_Title* Scene_Title::create() {
  auto* title = new Scene_Title();
  return engine::autoreleasedOrNull(title, title->init());
}

std::string Scene_Title::uiText(int id) const {
  return TextManager::sharedDirector()->getText(TextKind_UI, id);
}

void Scene_Title::setStatus(const std::string& text) {
  // The label exists only after startNetwork has built it; a status set earlier is dropped.
  if (m_statusLabel) m_statusLabel->setString(text);
}

void Scene_Title::onEnter() {
  GameUtil::createCnt = 0;
  CommonScene::onEnter();
  m_fakeTick = 0;
  m_buyInappPending = false;
  GameUtil::crashlyticsLog("pgm_ver", GameUtil::getPgmVer());
  store()->setIntegerForKey(GameData::getDataKey(UserDefaultKey_RetryNetworkMessage), -1);
  store()->setStringForKey(GameData::getDataKey(UserDefaultKey_RetryNetworkData), "");
  store()->flush();
  ResourceManager::getInstance()->Clear();

  TitleArt::addTo(this);
  // Purchases are this scene's to report while it runs, one kept so far too.
  GameUtil::setPurchaseTaker([this](const GameUtil::PendingPurchase& purchase) {
    setBuyInappSuccess(purchase.productId.c_str(), purchase.receipt.c_str());
  });
  // Has to follow both the setting of the taker and the reset of m_buyInappPending above, so that
  // a purchase delivered during this call reaches the scene and stays pending until login.
  GameUtil::deliverPendingPurchase();

  // A first start has no failures behind it and begins at once; a restart waits here, in the new
  // scene.
  float wait = restartDelay(s_failedStarts);
  if (wait > 0) {
    engine::logInfo("the title starts again in %.0f s", static_cast<double>(wait));
    scheduleOnce([this](float) { beginStart(); }, wait, kRestartDelayTimer);
    return;
  }
  beginStart();
}

// A stored game account goes straight to the version request. Without one, a known platform
// account is first checked with the server, and the reply decides whether the player is offered a
// choice or starts anew.
void Scene_Title::beginStart() {
  if (storedInt(UserDefaultKey_AccountID, 0) != 0) {
    startNetwork();
    return;
  }
  std::string platformId = GameUtil::getPlatformAccount();
  if (platformId.empty()) {
    startNetwork();
    return;
  }
  Json::Value parameters(Json::objectValue);
  parameters["gpgs_account"] = platformId;
  send_network(Request_AccountCheck, 0, parameters);
}

// Destroying a std::thread that is still joinable ends the program, so both are joined even if
// onExit did not run.
Scene_Title::~Scene_Title() { joinLoaders(); }

// Blocks the caller until both loaders have returned. The joinable tests allow calls before any
// start and repeated calls.
void Scene_Title::joinLoaders() {
  if (m_tableLoader.joinable()) m_tableLoader.join();
  if (m_hashLoader.joinable()) m_hashLoader.join();
}

void Scene_Title::onExit() {
  downLoadManager::getInstance()->threadDestory();
  // Nothing of this title outlives it: its loaders end before the next scene runs.
  joinLoaders();
  // The taker captures this scene, so it has to be gone before the scene is.
  GameUtil::setPurchaseTaker(nullptr);
  if (m_buyInappPending) {
    // Not reported yet: back to the platform services, which keep it.
    m_buyInappPending = false;
    // Comes after the taker is removed, so the purchase is not handed straight back to this scene.
    GameUtil::successBuyInappForAndroid(m_buyInappProductId.c_str(), m_buyInappReceipt.c_str());
  }
  CommonScene::onExit();
}

// Starts the version step. It can run after an account check or a popup answer as well as from
// beginStart, so the widgets are built once, with the label as the sign that they exist.
void Scene_Title::startNetwork() {
  {
    CLock lock(&m_mutex);
    m_requestCnt = m_completeCnt = m_errorCnt = 0;
  }
  engine::Size win = engine::Director::getInstance()->getWinSize();
  if (!m_statusLabel) {
    m_statusLabel = engine::Label::createWithTTF("", currentLanguageFont(), 11);
    m_statusLabel->setPosition(win.width / 2, 80.5f);
    addChild(m_statusLabel, 1);

    m_downloadAni =
        engine::SkeletonAnimation::createWithFile("datadown.json", "datadown.atlas", 0.5f);
    m_downloadAni->setAnimation(0, GameUtil::getFileName2MultiLanguage("play"), true);
    m_downloadAni->setPosition(win.width / 2, 85);
    m_downloadAni->setVisible(false);
    addChild(m_downloadAni);

    m_barFrame = engine::SkeletonAnimation::createWithFile("datadown.json", "datadown.atlas", 0.5f);
    m_barFrame->setAnimation(0, "base", true);
    m_barFrame->setPosition(win.width / 2, 80);
    m_barFrame->setVisible(false);
    addChild(m_barFrame);
    m_progressBar = engine::ProgressTimer::create(engine::Sprite::create("titledown.png"));
    m_progressBar->setType(engine::ProgressTimer::Type::BAR);
    // A midpoint at x = 0 with a change rate along x alone makes the bar grow from its left edge.
    m_progressBar->setMidpoint(engine::Vec2(0, 0));
    m_progressBar->setBarChangeRate(engine::Vec2(1, 0));
    m_progressBar->setPercentage(0);
    engine::Rect box = m_barFrame->getBoundingBox();
    m_progressBar->setPosition(box.size.width / 2, box.size.height / 2);
    // The bar is a child of the frame, so showing or hiding the frame does the same to the bar.
    m_barFrame->addChild(m_progressBar);
  }
  NetworkManager::sharedDirector()->Send_Data(Request_Version, 0, Json::Value(Json::objectValue));
}

// The reply half of the chain: each case looks at the result where it matters and starts the next
// step. Ids without a case get just the base class handling.
void Scene_Title::callback_network(int requestId, int subId) {
  CommonScene::callback_network(requestId, subId);
  if (GameData::sharedDirector()->debugLevel >= 1) {
    engine::logDebug("callback_network %d, %d", requestId, subId);
  }
  int state = lastResult();
  switch (requestId) {
    case Request_Version: {
      // Any result other than 0 shows the maintenance popup, whose button sends the version
      // request again.
      if (state != 0) {
        createServerFix();
        return;
      }
      GameUtil::startCheckNetwork(GameData::sharedDirector()->versionInfo.request_addr);
      downLoadManager* pool = downLoadManager::getInstance();
      pool->createThread();
      // Held back until downloadFileCall has queued all jobs and resumes the pool.
      pool->suspend();
      std::vector<RequestDownloadInfo> jobs;
      for (int i = 0; i < kDataFileCount; ++i) {
        int announced = announcedVersion(i);
        // Any difference counts, so an announced version lower than the stored one is fetched too.
        // The default -1 makes a file that was never stored differ from an ordinary version.
        if (storedInt(kFirstDataKey + i, -1) == announced) continue;
        RequestDownloadInfo job;
        job.kind = DownloadKind_Data;
        job.fileName = dataFileName(i);
        job.remotePath = dataRemotePath(i, announced);
        job.dataKeyIndex = kFirstDataKey + i;
        job.version = announced;
        jobs.push_back(job);
      }
      // The animation is for two files or more; dtDownLoadCheck uses the same limit for its status
      // text.
      m_downloadAni->setVisible(jobs.size() >= 2);
      if (jobs.size() < 2) setStatus(uiText(kTextChecking));
      if (jobs.empty()) {
        dtReadCall();
      } else {
        downloadFileCall(jobs);
      }
      return;
    }
    case Request_AccountCheck:
      if (state == 0) {
        // The answer comes back through callback_PopupButton, which passes it to
        // LinkedAccountChoice.
        PopupManager::sharedDirector()->pushPopup(this, PopupType_PlatformDataLoad);
      } else {
        // No linked account, or an answer this flow does not know: a new game
        // rather than a title that waits for ever.
        startNetwork();
      }
      return;
    case Request_Login:
      if (state != 0) {
        // The button of this popup leads to callback_PopupButton, which starts the title again.
        PopupManager::sharedDirector()->pushPopup(this, PopupType_Message,
                                                  uiText(kTextAccountIncorrect));
        return;
      }
      // A purchase kept since before login is reported first. Its reply enters at Request_BuyInapp
      // below and picks up the flow from there.
      if (m_buyInappPending) {
        buyInappSuccessCallBack(m_buyInappProductId.c_str(), m_buyInappReceipt.c_str());
        return;
      }
      [[fallthrough]];
    // Reached by a login without a pending purchase or by the purchase reply. The result of the
    // latter does not change the way on.
    case Request_BuyInapp:
      if (!GameData::sharedDirector()->getDeepLinkSerial().empty()) {
        Json::Value parameters(Json::objectValue);
        parameters["deepLinkSerial"] = GameData::sharedDirector()->getDeepLinkSerial();
        send_network(Request_DeepLinkCouponUse, 0, parameters);
        return;
      }
      continueAfterLogin();
      return;
    case Request_DeepLinkCouponUse:
      // Cleared whatever the result, so the next pass through the login flow does not send the
      // same serial again.
      GameData::sharedDirector()->setDeepLinkSerial("");
      // A null alert means that this result is not shown to the player.
      if (const char* alert = deepLinkCouponAlert(state)) GameUtil::platformPopup(alert);
      continueAfterLogin();
      return;
    // The last stretch for a player past the tutorial: friend list, shop information, then the
    // preload that ends in the hub.
    case Request_FriendList:
      send_network(Request_BuyShopInfo, 0, Json::Value(Json::objectValue));
      return;
    case Request_BuyShopInfo:
      runPreload(SceneId_Hub);
      return;
    default:
      return;
  }
}

void Scene_Title::continueAfterLogin() {
  // A step other than 0 means the tutorial is unfinished, and the player resumes there instead of
  // in the hub.
  if (GameData::sharedDirector()->tutorialStep != 0) {
    tutorialCorrect();
    return;
  }
  NetworkManager::sharedDirector()->Send_Data(Request_FriendList, 0,
                                              Json::Value(Json::objectValue));
}

void Scene_Title::callback_PopupButton(int kind, int tag) {
  CommonScene::callback_PopupButton(kind, tag);
  // A true result means the popup belonged to the account choice and is dealt with.
  if (LinkedAccountChoice::answer(this, kind, tag, [this] { startNetwork(); })) return;
  // Serves both the failed login and the file that cannot be stored. This restart does not raise
  // s_failedStarts.
  if (kind == PopupType_Message) replaceScene(SceneId_Title);
}

void Scene_Title::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

// Nothing to do per file, because dtDownLoadCheck polls the pool's lists.
void Scene_Title::callback_downloadComplete(const std::string& /*fileName*/) {}

void Scene_Title::createServerFix() {
  // Keeps a repeated version failure from stacking a second popup on the first.
  if (m_serverFixPopup) return;
  engine::Size win = engine::Director::getInstance()->getWinSize();
  m_serverFixPopup = engine::Sprite::create("pop_up.png");
  m_serverFixPopup->setPosition(win.width / 2, win.height / 2);
  addChild(m_serverFixPopup, 10);
  engine::Size size = m_serverFixPopup->getContentSize();
  auto* heading =
      engine::Sprite::create(GameUtil::getFileName2MultiLanguage("text_server_fix.png"));
  heading->setPosition(size.width / 2, size.height - 30);
  m_serverFixPopup->addChild(heading);
  auto* message =
      engine::Label::createWithTTF(uiText(kTextMaintenance), currentLanguageFont(), 14,
                                   engine::Size(size.width - 30, size.height),
                                   engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  message->setPosition(size.width / 2, 120);
  m_serverFixPopup->addChild(message);
  engine::Sprite* normal = nullptr;
  engine::Sprite* pressed = nullptr;
  GameUtil::createButton("common_button.png", GameUtil::getFileName2MultiLanguage("text_check.png"),
                         &normal, &pressed, nullptr);
  auto* button = engine::MenuItemSprite::create(normal, pressed, nullptr,
                                                [this](engine::Ref*) { onServerFixButton(); });
  button->setTag(kServerFixButtonTag);
  auto* menu = engine::Menu::create();
  menu->addChild(button);
  menu->setPosition(size.width / 2, 30);
  m_serverFixPopup->addChild(menu);
}

void Scene_Title::onServerFixButton() {
  SoundManager::getInstance()->playSound(kServerFixButtonSound);
  if (m_serverFixPopup) m_serverFixPopup->removeFromParent();
  // Reset so that createServerFix can build a new popup if the retry fails as well.
  m_serverFixPopup = nullptr;
  DataLoadingIndicate::getInstance()->startDataLoading(true);
  send_network(Request_Version, 0, Json::Value(Json::objectValue));
}

void Scene_Title::downloadFileCall(const std::vector<RequestDownloadInfo>& jobs) {
  setStatus(uiText(kTextDownloadingData));
  m_barFrame->setVisible(true);
  m_progressBar->setPercentage(0);
  {
    CLock lock(&m_mutex);
    // In this phase the counter holds how many finished files have had their versions stored;
    // dtReadCall later reuses it for loading steps.
    m_completeCnt = 0;
  }
  downLoadManager* pool = downLoadManager::getInstance();
  for (const RequestDownloadInfo& job : jobs) pool->requestDownloadFile(job);
  pool->resume();
  m_fakeTick = 0;
  schedule([this](float dt) { dtDownLoadCheck(dt); }, kPollInterval, kDownloadCheckTimer);
}

// Polls the pool: shows progress, stores the versions of files that have arrived, and moves on
// once every accepted job has succeeded or failed.
void Scene_Title::dtDownLoadCheck(float /*dt*/) {
  downLoadManager* pool = downLoadManager::getInstance();
  size_t accepted = pool->getRequestList().size();
  // A copy, so the versions stored below and the count remembered for them come from the same
  // moment.
  std::vector<RequestDownloadInfo> complete = pool->getCompleteList();
  // Also a copy: the pool is cleared before downloadsFailed reads these errors.
  std::vector<RequestDownloadInfo> errors = pool->getErrorList();
  size_t failed = errors.size();
  unsigned percent = downloadPercent(complete.size(), accepted, m_fakeTick);
  if (accepted < 2) {
    setStatus(uiText(kTextChecking));
  } else {
    setStatus(uiText(kTextDownloadingData) + " " + std::to_string(percent) + "%");
  }
  m_progressBar->setPercentage(static_cast<float>(percent));

  size_t stored;
  {
    CLock lock(&m_mutex);
    stored = m_completeCnt;
  }
  // Runs only when the list has changed since the last poll. With 3 versions stored and 5 files
  // complete, all 5 are written again, which leaves the first 3 as they were.
  if (complete.size() != stored) {
    // A file counts as current only once it has arrived.
    for (const RequestDownloadInfo& job : complete) {
      if (job.kind != DownloadKind_Data) continue;
      store()->setIntegerForKey(GameData::getDataKey(job.dataKeyIndex), job.version);
    }
    store()->flush();
    CLock lock(&m_mutex);
    m_completeCnt = static_cast<uint8_t>(complete.size());
  }
  // With 6 accepted jobs, 5 complete and 1 failed end the phase, while 5 complete and none failed
  // keep it waiting.
  if (accepted != complete.size() + failed) return;

  setStatus(uiText(kTextDownloadingData) + " 100%");
  m_progressBar->setPercentage(100);
  pool->suspend();
  // Empties the lists, so that the resource phase counts from zero.
  pool->clear();
  engine::logDebug("isCompleate type dtDownLoadCheck");
  unschedule(kDownloadCheckTimer);
  {
    CLock lock(&m_mutex);
    m_completeCnt = 0;
  }
  if (failed != 0) {
    // Tables that arrived keep their stored versions, so the restart fetches just those still
    // missing.
    downloadsFailed(errors, false);
    return;
  }
  scheduleOnce([this](float) { dtReadCall(); }, kPollInterval, "dtReadCall");
}

// Starts the loading: sets the counters, schedules the poll and launches one thread for the tables
// and one for the resource comparison.
void Scene_Title::dtReadCall() {
  m_downloadAni->setVisible(false);
  SoundManager::getInstance()->preLoadSoundEffect();
  setStatus(uiText(kTextChecking));
  m_barFrame->setVisible(true);
  m_progressBar->setPercentage(0);
  {
    CLock lock(&m_mutex);
    // Has to equal TableLoader's step count plus one for loadFile2; if it were larger, dtReadCheck
    // would wait for ever.
    m_requestCnt = kLoadStepCount;
    m_completeCnt = 0;
    m_errorCnt = 0;
    // Both loaders are counted before they start, so a quick one cannot take the number below
    // zero.
    m_runningLoaders = 2;
  }
  schedule([this](float dt) { dtReadCheck(dt); }, kPollInterval, kReadCheckTimer);

  std::string packaged = ResourceManager::readPackagedList();
  std::string downloaded;
  if (!ResourceManager::readDownloadedList(downloaded)) {
    // As a table that cannot be read: everything is fetched again.
    CLock lock(&m_mutex);
    // The loaders still start; dtReadCheck acts on this error once both have ended.
    ++m_errorCnt;
  }
  // Assigning to a std::thread that is still joinable ends the program, so any earlier run has to
  // be joined first.
  joinLoaders();
  try {
    m_tableLoader = std::thread(&Scene_Title::loadFile);
  } catch (const std::system_error&) {
    engine::logError("pthread_create(&tid, NULL, loadFile, NULL) failed!");
    // The loading cannot finish without it: the title starts again.
    CLock lock(&m_mutex);
    ++m_errorCnt;
    // Neither loader runs in this case, and 0 lets dtReadCheck handle the error at its next poll.
    m_runningLoaders = 0;
    return;
  }
  try {
    m_hashLoader = std::thread(&Scene_Title::loadFile2, std::move(packaged), std::move(downloaded));
  } catch (const std::system_error&) {
    engine::logError("pthread_create(&tid, NULL, loadFile2, NULL) failed!");
    CLock lock(&m_mutex);
    ++m_errorCnt;
    // Takes off the hash loader alone, because the table loader is already running.
    --m_runningLoaders;
  }
}

// Body of the table thread. It counts one step per table and stops at the first one that cannot be
// read.
void Scene_Title::loadFile() {
  GameData::sharedDirector()->loadBlockList();
  for (size_t i = 0; i < TableLoader::stepCount(); ++i) {
    const TableLoadStep& step = TableLoader::steps()[i];
    bool read;
    if (step.isTextTable) {
      // The main thread reads a UI text for its label under the same lock.
      CLock lock(&m_mutex);
      read = TableLoader::runStep(step);
    } else {
      read = TableLoader::runStep(step);
    }
    CLock lock(&m_mutex);
    if (!read) {
      ++m_errorCnt;
      // In the same hold as the error, so a poll that sees this thread gone also sees why.
      --m_runningLoaders;
      return;
    }
    ++m_completeCnt;
    // In the same hold as the last count: whoever sees every step done also sees
    // this thread gone.
    if (i + 1 == TableLoader::stepCount()) --m_runningLoaders;
  }
}

// Body of the comparison thread, which counts as a single step. It owns its two lists, since
// dtReadCall moves them in and keeps nothing.
void Scene_Title::loadFile2(std::string packagedList, std::string downloadedList) {
  ResourceManager::getInstance()->compareWithDevice(packagedList, downloadedList);
  CLock lock(&m_mutex);
  ++m_completeCnt;
  --m_runningLoaders;
}

// Polls the loaders' counters and either goes on to the resources or, after an error, forgets the
// data and restarts.
void Scene_Title::dtReadCheck(float /*dt*/) {
  int done, expected, failed;
  bool loadersEnded;
  {
    CLock lock(&m_mutex);
    done = m_completeCnt;
    expected = m_requestCnt;
    failed = m_errorCnt;
    loadersEnded = m_runningLoaders == 0;
    // With 12 of 48 steps done this is 25. The test avoids a division by zero while no steps are
    // expected.
    int percent = expected != 0 ? done * 100 / expected : 0;
    // Read inside the lock, because loadFile may be replacing the text table at this moment.
    setStatus(uiText(kTextLoading) + " " + std::to_string(percent) + "%");
    m_progressBar->setPercentage(static_cast<float>(percent));
  }
  if (failed != 0) {
    // The other loader may still be writing: everything is forgotten only once
    // both have ended.
    if (!loadersEnded) return;
    engine::logDebug("isError type dtReadCheck");
    unschedule(kReadCheckTimer);
    GameUtil::gameLoadingDataClear();
    GameUtil::gameDownLoadDataClear();
    restartAfterFailure();
    return;
  }
  // Each loader leaves the running count in the same hold as its last step, so a full count also
  // means that both are finished with the shared data.
  if (done < expected) return;
  engine::logDebug("isCompleate type loadingCheck");
  unschedule(kReadCheckTimer);
  m_progressBar->setPercentage(100);
  scheduleOnce([this](float) { resourceReadCall(); }, kPollInterval, "resourceReadCall");
}

// Turns the result of compareWithDevice into pool jobs. It has to run after loadFile2 has ended,
// because it reads the directory set and both maps without a lock.
void Scene_Title::resourceReadCall() {
  downLoadManager* pool = downLoadManager::getInstance();
  pool->suspend();
  pool->clear();
  ResourceManager* resources = ResourceManager::getInstance();
  auto* files = engine::FileUtils::getInstance();
  std::vector<std::string> searchPaths = files->getSearchPaths();
  const std::string writable = GameUtil::getWritablePath();
  for (const std::string& directory : resources->m_dirSet) {
    searchPaths.push_back(std::string(kResourceDirectory) + "/" + directory);
    // Each directory is created in the download tree and in the resource tree before the pool
    // resumes.
    downLoadManager::createDirectory((writable + kDownloadDirectory + "/" + directory).c_str());
    downLoadManager::createDirectory((writable + kResourceDirectory + "/" + directory).c_str());
  }
  files->setSearchPaths(searchPaths);
  // Deletes are queued ahead of the fetches and carry no remote path.
  for (const auto& entry : resources->m_deleteMap) {
    RequestDownloadInfo job;
    job.kind = DownloadKind_Delete;
    job.fileName = entry.first;
    pool->requestDownloadFile(job);
  }
  for (const auto& entry : resources->m_fetchMap) {
    RequestDownloadInfo job;
    job.kind = DownloadKind_Resource;
    job.fileName = entry.first;
    job.remotePath = std::string(kResourceDirectory) + "/" + entry.first;
    pool->requestDownloadFile(job);
  }
  m_fakeTick = 0;
  if (pool->getRequestList().empty()) {
    m_downloadAni->setVisible(false);
    // Without jobs the counts are 0 and 0, so the check passes at once and goes on to the login
    // decision without a timer.
    resourceDownLoadCheck(0);
    return;
  }
  setStatus(uiText(kTextDownloadingResources));
  m_barFrame->setVisible(true);
  m_progressBar->setPercentage(0);
  m_downloadAni->setVisible(true);
  pool->resume();
  schedule([this](float dt) { resourceDownLoadCheck(dt); }, kPollInterval, kResourceCheckTimer);
}

// Does for resources what dtDownLoadCheck does for tables, but stores no versions, and then
// decides between login and a new game.
void Scene_Title::resourceDownLoadCheck(float /*dt*/) {
  downLoadManager* pool = downLoadManager::getInstance();
  size_t accepted = pool->getRequestList().size();
  size_t done = pool->getCompleteList().size();
  // Copied because the pool is cleared before the failures are examined.
  std::vector<RequestDownloadInfo> errors = pool->getErrorList();
  size_t failed = errors.size();
  if (accepted != 0) {
    unsigned percent = downloadPercent(done, accepted, m_fakeTick);
    setStatus(uiText(kTextDownloadingResources) + " " + std::to_string(percent) + "%");
    m_progressBar->setPercentage(static_cast<float>(percent));
  } else {
    setStatus("");
  }
  if (accepted != done + failed) return;

  setStatus(uiText(kTextLoggingIn));
  m_progressBar->setPercentage(100);
  pool->suspend();
  pool->clear();
  DataSheet::getInstance()->DataLoadBadWord();
  engine::logDebug("isCompleate type resourceDownLoadCheck");
  unschedule(kResourceCheckTimer);
  if (failed != 0) {
    // Unlike a failed table download, this also drops the tables, so the restart begins from
    // scratch.
    downloadsFailed(errors, true);
    return;
  }
  // Every file is in place: the next failure starts a new row of waits.
  s_failedStarts = 0;
  // Login needs both a stored account and a password; if either is missing, the player goes to the
  // tutorial as a new one.
  if (storedInt(UserDefaultKey_AccountID, 0) > 0 && !GameData::getAccountPassword().empty()) {
    m_statusLabel->setVisible(true);
    m_downloadAni->setVisible(false);
    m_barFrame->setVisible(false);
    send_network(Request_Login, 0, Json::Value(Json::objectValue));
    return;
  }
  GameData::sharedDirector()->setTutorialStep(1);
  MenuTopUi::sharedDirector()->pushTouchDisable();
  replaceScene(SceneId_TutorialHub);
}

void Scene_Title::downloadsFailed(const std::vector<RequestDownloadInfo>& failed,
                                  bool forgetTables) {
  // Done before the kind of failure is examined, so it holds for the popup as well as for the
  // restart.
  if (forgetTables) {
    GameUtil::gameLoadingDataClear();
    GameUtil::gameDownLoadDataClear();
  }
  if (!downLoadManager::hasStoreFailure(failed)) {
    restartAfterFailure();
    return;
  }
  // Fetching again would not help: the title stops once, says why, and starts
  // again only from the popup's button.
  engine::logError("the title stops: a downloaded file cannot be stored on this device");
  // Uses the built-in rows, so the message does not depend on a text table that may just have been
  // forgotten.
  PopupManager::sharedDirector()->pushPopup(this, PopupType_Message, builtInText(kTextCannotStore));
}

void Scene_Title::restartAfterFailure() {
  // Raised before the scene change, because the new title reads it in onEnter to choose its wait.
  ++s_failedStarts;
  replaceScene(SceneId_Title);
}

void Scene_Title::tutorialCorrect() {
  MenuTopUi::sharedDirector()->pushTouchDisable();
  GameData* game = GameData::sharedDirector();
  int corrected = correctedTutorialStep(game->tutorialStep);
  // Writes the step only if the correction changed it.
  if (corrected != game->tutorialStep) game->setTutorialStep(corrected);
  runPreload(SceneId_TutorialHub);
}

// Builds the heavy layers ahead of the next scene. Each one is a separate action followed by a
// pause, so the work is spread out instead of blocking in one long stretch.
void Scene_Title::runPreload(int sceneId) {
  DataLoadingIndicate::getInstance()->startDataLoading(false);
  std::vector<engine::FiniteTimeAction*> steps;
  auto step = [&steps](std::function<void()> build) {
    steps.push_back(engine::CallFunc::create(std::move(build)));
    steps.push_back(engine::DelayTime::create(kPreloadStepSeconds));
  };
  // The returned instance is ignored; the call is made so that the singleton exists before the
  // next scene asks for it.
  step([] { MonsterInvenLayer::getInstance(); });
  step([] { BasecampHomeCollection::getInstance(); });
  step([] { MonsterInfoLayer::getInstance(); });
  step([] { MonsterInfoMiniLayer::getInstance(); });
  step([] { MonsterBook::getInstance(); });
  step([] { ChatLayer::getInstance(); });
  steps.push_back(engine::CallFunc::create([this, sceneId] {
    // Comes last in the sequence, so the scene changes after every layer has been requested, and
    // the loading indicator ends after that.
    replaceScene(sceneId);
    DataLoadingIndicate::getInstance()->endDataLoading();
  }));
  runAction(engine::Sequence::create(steps));
}

// Just keeps the purchase; it is sent when the login reply arrives, or handed back in onExit. Null
// texts become empty ones, because a std::string cannot be assigned from null.
void Scene_Title::setBuyInappSuccess(const char* productId, const char* receipt) {
  m_buyInappProductId = productId ? productId : "";
  m_buyInappReceipt = receipt ? receipt : "";
  m_buyInappPending = true;
}

// Sends a purchase to the server, whose reply continues the login flow at Request_BuyInapp.
void Scene_Title::buyInappSuccessCallBack(const char* productId, const char* receipt) {
  Json::Value parameters(Json::objectValue);
  parameters["product_id"] = productId ? productId : "";
  parameters["receipt"] = receipt ? receipt : "";
  if (GameData::sharedDirector()->debugLevel > 0) {
    // The receipt proves a payment: only the product is logged.
    engine::logDebug("productId:%s, receipt:%s", parameters["product_id"].asCString(),
                     engine::redacted(parameters["receipt"].asString()).c_str());
  }
  // From here on onExit no longer hands this purchase back to the platform services.
  m_buyInappPending = false;
  send_network(Request_BuyInapp, 0, parameters);
}
