#pragma once
// The title scene (scene id 0): brings a fresh or restarted game to a loaded,
// logged-in one. Version check and maintenance popup; the changed table files and
// the resource hash list through the download pool with a progress bar; the tables
// and the hash comparison on two loader threads; the resource files; then the login
// chain and the preload of the shared windows, and the hub (or the tutorial hub).
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/CommonScene.h"
#include "network/RequestDownloadInfo.h"

namespace engine {
class Label;
class ProgressTimer;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

class Scene_Title : public CommonScene {
 public:
  static constexpr int kDataFileCount = 24;
  static constexpr int kFirstDataKey = 17;
  static constexpr int kLoadStepCount = 25;
  static constexpr float kPollInterval = 0.01f;
  static constexpr float kPreloadStepSeconds = 0.1f;
  // A title that follows a failed start waits before it asks the server again, the
  // wait doubling with each failed start in a row up to the cap.
  static constexpr float kFirstRestartDelaySeconds = 2.0f;
  static constexpr float kMaxRestartDelaySeconds = 60.0f;

  // The downloaded files in the order of their stored-version keys 17 to 40.
  static const char* dataFileName(int index);
  // "DT/<version>/<name>", or the hash list's place under "resource".
  static std::string dataRemotePath(int index, int version);
  // The announced version of file `index` in the version record.
  static int announcedVersion(int index);
  // The bar's percentage while `done` of `accepted` jobs are complete; advances
  // the creeping tick.
  static unsigned downloadPercent(size_t done, size_t accepted, int& fakeTick);

  // The wait of a title after `failedStarts` failed starts in a row (0: none).
  static float restartDelay(int failedStarts);
  // Failed starts in a row; a start that gets past its downloads ends the row.
  static int failedStartCount() { return s_failedStarts; }
  static void clearFailedStarts() { s_failedStarts = 0; }

  // The tutorial step a returning player continues at, from the quests reached
  // (progress 1 or 2).
  static int correctedTutorialStep(int step);

  static Scene_Title* scene();
  static Scene_Title* create();

  ~Scene_Title() override;
  void onEnter() override;
  void onExit() override;
  bool keyBackClicked() override { return true; }
  void callback_network(int requestId, int subId) override;
  void callback_PopupButton(int kind, int tag) override;
  void callback_allTouchEnable(bool enabled) override;
  void callback_downloadComplete(const std::string& fileName) override;

  void startNetwork();
  void createServerFix();
  void downloadFileCall(const std::vector<RequestDownloadInfo>& jobs);
  void dtDownLoadCheck(float dt);
  void dtReadCall();
  void dtReadCheck(float dt);
  void resourceReadCall();
  void resourceDownLoadCheck(float dt);
  void tutorialCorrect();

  // A store purchase handed over by the platform services; reported to the server
  // after the login, or handed back to them when the scene leaves first.
  void setBuyInappSuccess(const char* productId, const char* receipt);
  void buyInappSuccessCallBack(const char* productId, const char* receipt);
  bool hasBuyInappPending() const { return m_buyInappPending; }

  engine::Label* getStatusLabel() const { return m_statusLabel; }
  engine::ProgressTimer* getProgressBar() const { return m_progressBar; }
  engine::Sprite* getServerFixPopup() const { return m_serverFixPopup; }

  // Shared with the loader threads, under m_mutex.
  static std::mutex m_mutex;
  static uint8_t m_requestCnt;
  static uint8_t m_completeCnt;
  static uint8_t m_errorCnt;
  // Loader threads that are still working; the tables are forgotten only at 0.
  static int m_runningLoaders;

 private:
  Scene_Title() = default;
  // After the wait of a restart: the account check or the version request.
  void beginStart();
  // A download phase ended with failures: the title again after a wait, or, when
  // the device cannot store a file, one clear error and no restart.
  void downloadsFailed(const std::vector<RequestDownloadInfo>& failed, bool forgetTables);
  void restartAfterFailure();
  // Waits for the loader threads of this title.
  void joinLoaders();
  static void loadFile();
  static void loadFile2(std::string packagedList, std::string downloadedList);
  void setStatus(const std::string& text);
  std::string uiText(int id) const;
  // The login or the coupon reply has been handled: the tutorial repair or the
  // friend list.
  void continueAfterLogin();
  void runPreload(int sceneId);
  void onServerFixButton();

  engine::ProgressTimer* m_progressBar = nullptr;
  engine::SkeletonAnimation* m_barFrame = nullptr;
  engine::Label* m_statusLabel = nullptr;
  engine::SkeletonAnimation* m_downloadAni = nullptr;
  engine::Sprite* m_serverFixPopup = nullptr;
  int m_fakeTick = 0;
  bool m_buyInappPending = false;
  std::string m_buyInappProductId;
  std::string m_buyInappReceipt;
  std::thread m_tableLoader;
  std::thread m_hashLoader;

  static int s_failedStarts;  // main thread only
};
