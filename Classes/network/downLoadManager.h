#pragma once
// The download pool: ten workers that fetch the table files, the resource hash list
// and the resource files through signed content-delivery URLs, and delete resource
// files that are no longer listed. The title fills the lists from the main thread,
// starts and pauses the pool and polls copies of the lists.
//
// A remote path is tried at most three times; a try fails when the transfer fails
// or ends with an HTTP status outside 2xx. A file the device cannot store (the
// download cannot be made, or the arrived file cannot be moved to its place) fails
// for good at once: fetching it again would not help. A failed try leaves the file
// at its place untouched.
//
// Each worker keeps one HTTP client handle, so its connection serves every file it
// fetches, and signs the next job's URL while the current file travels. A job
// carries a copy of its content-delivery address, key-pair id and expiry, taken
// when it is accepted, and each worker copies of the settings it needs (writable
// path, signing key, certificate authorities); workers read no game state and no
// game clock.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "network/RequestDownloadInfo.h"

class DownloadTransfer;

class downLoadManager {
 public:
  static constexpr int kWorkerCount = 10;
  static constexpr int kMaxTries = 3;
  // A job's result for a file the device cannot store.
  static constexpr int kStoreFailed = -1;
  // A job's result for a file name that would leave its folder.
  static constexpr int kUnsafeName = -2;

  static downLoadManager* getInstance();

  // Empties every list and starts ten new workers, running. Workers of an earlier
  // set stop at their next check and never touch the new lists.
  void createThread();
  void suspend();
  void resume();
  // Every worker ends at its next check; a transfer under way runs to its end.
  void threadDestory();
  // Waits for the workers that threadDestory() stopped (tests, the host's exit).
  void joinStoppedThreads();
  void clear();

  // A delete is always taken; another job only when no accepted job has its remote
  // path. The job gets its URL target (GameUtil::getSignedURLTarget) here. Main thread.
  void requestDownloadFile(const RequestDownloadInfo& info);

  std::vector<RequestDownloadInfo> getRequestList() const;
  std::vector<RequestDownloadInfo> getRemainList() const;
  std::vector<RequestDownloadInfo> getCompleteList() const;
  std::vector<RequestDownloadInfo> getErrorList() const;

  // Makes one directory (mode 0755); true when it was made or already is one.
  static bool createDirectory(const char* path);
  // Whether a job of the list failed because the device cannot store its file.
  static bool hasStoreFailure(const std::vector<RequestDownloadInfo>& jobs);

 private:
  downLoadManager();
  void makeDirectories();
  // Under m_mutex.
  void clearLists();
  // A worker thread and the mark it sets as its last act.
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  // The settings a worker works with, as they were at createThread().
  struct WorkerSettings {
    std::string writablePath;
    std::string keyFile;  // the signing key's PEM file
    std::string caFile;   // the certificate authorities of the HTTP client; empty: the system's
  };
  void runWorker(unsigned generation, WorkerSettings settings,
                 std::shared_ptr<std::atomic<bool>> finished);
  // Moves the current workers to the stopped ones; under m_mutex.
  void retireWorkers();
  // Joins the stopped workers that have ended, so that restarts do not pile up
  // threads; main thread.
  void reapFinishedWorkers();
  // Takes a job of this generation, waiting for one when `wait` is set; false when
  // there is none or the worker must end. Without waiting, a job is taken only when
  // no idle worker could take it instead.
  bool takeJob(unsigned generation, RequestDownloadInfo& job, bool wait);
  // Starts the job's transfer (a delete is done at once): 0, or the failed step's code.
  int startJob(const RequestDownloadInfo& job, const std::string& signedUrl,
               const std::string& root, DownloadTransfer& transfer);
  // Ends a started job: the transfer's end and the move into place; 0 on success.
  int endJob(const RequestDownloadInfo& job, int started, const std::string& root,
             DownloadTransfer& transfer);
  void finishJob(unsigned generation, RequestDownloadInfo job, int result);
  bool shouldEnd(unsigned generation) const;
  bool ended(unsigned generation) const;

  std::vector<Worker> m_threads;
  std::vector<Worker> m_stoppedThreads;
  std::vector<RequestDownloadInfo> m_requestList;
  std::deque<RequestDownloadInfo> m_remainList;
  std::deque<RequestDownloadInfo> m_retryList;
  std::deque<RequestDownloadInfo> m_runningList;
  std::vector<RequestDownloadInfo> m_completeList;
  std::vector<RequestDownloadInfo> m_errorList;
  std::map<std::string, int> m_tryCount;
  std::condition_variable m_cond;
  mutable std::mutex m_mutex;
  bool m_running = true;
  bool m_stop = false;
  unsigned m_generation = 0;   // the current set of workers
  int m_waitingWorkers = 0;    // workers waiting on m_cond
  bool m_logFailures = false;  // the game's debug level, as at createThread()
};
