#pragma once
// The download pool: ten workers that fetch the table files, the resource hash list
// and the resource files through signed content-delivery URLs, and delete resource
// files that are no longer listed. The title fills the lists from the main thread,
// starts and pauses the pool and polls copies of the lists.
//
// A remote path is tried at most three times; a try fails when the transfer fails,
// ends with an HTTP status outside 2xx, or the arrived file cannot be moved to its
// place. A failed try leaves the file at its place untouched.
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

class downLoadManager {
 public:
  static constexpr int kWorkerCount = 10;
  static constexpr int kMaxTries = 3;
  static constexpr long kConnectTimeoutSeconds = 15;
  static constexpr long kTransferTimeoutSeconds = 60;
  // downloadFile()'s result when the server answered with a status outside 2xx.
  static constexpr int kHttpStatusError = 22;
  // downloadFile()'s result for a file name that would leave its folder.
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

  // A delete is always taken; another job only when no accepted job has its remote path.
  void requestDownloadFile(const RequestDownloadInfo& info);

  std::vector<RequestDownloadInfo> getRequestList() const;
  std::vector<RequestDownloadInfo> getRemainList() const;
  std::vector<RequestDownloadInfo> getCompleteList() const;
  std::vector<RequestDownloadInfo> getErrorList() const;

  // Makes one directory (mode 0755); true when it was made or already is one.
  static bool createDirectory(const char* path);

  // One transfer into "download/<fileName>" under the writable path: 0 on success,
  // -1 when the file cannot be made, kUnsafeName, kHttpStatusError, or the HTTP
  // client's error code. A failed transfer removes what it wrote.
  int downloadFile(const std::string& fileName, const std::string& url,
                   const std::vector<std::string>& headers);
  // The HTTP client's write callback: appends to the open file.
  static size_t write_bytes(void* data, size_t size, size_t count, void* file);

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
  void runWorker(unsigned generation, std::shared_ptr<std::atomic<bool>> finished);
  // Moves the current workers to the stopped ones; under m_mutex.
  void retireWorkers();
  // Joins the stopped workers that have ended, so that restarts do not pile up
  // threads; main thread.
  void reapFinishedWorkers();
  // Waits for a job of this generation; false when the worker must end.
  bool takeJob(unsigned generation, RequestDownloadInfo& job);
  // 0 on success, else the failed step's code.
  int performJob(const RequestDownloadInfo& job, const std::string& signedUrl);
  void finishJob(unsigned generation, const RequestDownloadInfo& job, int result);
  bool shouldEnd(unsigned generation) const;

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
  unsigned m_generation = 0;  // the current set of workers
};
