/*
 * Downloads, deletes and installs files on a pool of worker threads. requestDownloadFile() queues
 * jobs; each worker takes one, starts it, prepares the next while the file travels, and then sorts
 * the outcome into the complete, retry or error list. m_mutex guards the lists and flags, and
 * m_cond wakes idle workers. Every set of workers carries a generation number, and stopping or
 * replacing the set raises it, so old workers end on their own and their late results are dropped.
 * Their threads are joined afterwards by reapFinishedWorkers() or joinStoppedThreads().
 */
#include "network/downLoadManager.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "core/Crypto.h"
#include "core/GameConstants.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/ResourceManager.h"
#include "core/UserDefaultKey.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "network/DownloadTransfer.h"

namespace {

const char kPersonalisation[] = "trovask download worker";

// `root` is the writable path as the pool's set of workers was started with.
std::string writablePath(const std::string& root, const std::string& directory,
                         const std::string& name) {
  return root + directory + "/" + name;
}

// Where an arrived file belongs.
std::string targetPath(const std::string& root, const RequestDownloadInfo& job) {
  if (job.kind == DownloadKind_Resource)
    return writablePath(root, kResourceDirectory, job.fileName);
  // The resource hash list lies directly in the writable root, the other tables in the table
  // directory.
  if (job.dataKeyIndex == UserDefaultKey_VerInfoResourceHash) {
    return root + job.fileName;
  }
  return writablePath(root, kTableDirectory, job.fileName);
}

// Drops one entry at most: two jobs with the same file name, such as two deletes, can run at once,
// and the other must stay listed.
template <typename List>
void removeFirstWithName(List& list, const std::string& fileName) {
  auto at = std::find_if(list.begin(), list.end(),
                         [&](const RequestDownloadInfo& job) { return job.fileName == fileName; });
  if (at != list.end()) list.erase(at);
}

}  // namespace

downLoadManager* downLoadManager::getInstance() {
  // Made with new and not deleted, so no destructor runs at exit while workers may still be using
  // the object.
  static downLoadManager* instance = new downLoadManager();
  return instance;
}

downLoadManager::downLoadManager() {
  // libcurl's global setup has to be done before any worker starts a transfer.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  makeDirectories();
}

void downLoadManager::makeDirectories() {
  for (const char* directory : {kDownloadDirectory, kTableDirectory, kResourceDirectory}) {
    createDirectory((GameUtil::getWritablePath() + directory).c_str());
  }
}

void downLoadManager::createThread() {
  // The writable directory may have been emptied since the pool was made.
  makeDirectories();
  // Takes m_mutex itself, so it must run before the lock below; std::mutex can't be locked twice
  // by one thread.
  reapFinishedWorkers();
  std::lock_guard<std::mutex> lock(m_mutex);
  // Workers of an earlier set that were never told to stop are stopped now: they
  // must not serve the new lists.
  ++m_generation;
  // Wakes workers asleep in takeJob(), which then see the new generation and leave.
  m_cond.notify_all();
  retireWorkers();
  m_running = true;
  // Clearing this does not revive the earlier workers, because their generation no longer matches.
  m_stop = false;
  // Copied under the lock so that finishJob() need not read GameData from a worker thread.
  m_logFailures = GameData::sharedDirector()->debugLevel > 0;
  // Each worker keeps its own copies: the settings may change while a stopped
  // worker ends.
  const WorkerSettings settings{GameUtil::getWritablePath(), GameUtil::getSigningKeyFile(),
                                engine::HttpClient::getInstance()->getCaFile()};
  clearLists();
  for (int i = 0; i < kWorkerCount; ++i) {
    // Shared by the worker and its list entry, so it stays valid while the entry moves between
    // lists.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    try {
      m_threads.push_back(
          {std::thread(&downLoadManager::runWorker, this, m_generation, settings, finished),
           finished});
    } catch (const std::system_error&) {
      // A thread that can't be created only makes the pool smaller; the loop goes on with the
      // rest.
      engine::logError("create Thread Failed");
    }
  }
}

// The caller must hold m_mutex. Threads are set aside instead of joined, so stopping a set does
// not wait for its transfers; they still have to be joined later, as destroying a joinable
// std::thread ends the program.
void downLoadManager::retireWorkers() {
  for (auto& worker : m_threads) m_stoppedThreads.push_back(std::move(worker));
  m_threads.clear();
}

void downLoadManager::reapFinishedWorkers() {
  std::vector<Worker> finished;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Puts the workers still running first; everything from the returned position on has finished
    // and is moved out.
    auto running = std::partition(m_stoppedThreads.begin(), m_stoppedThreads.end(),
                                  [](const Worker& worker) { return !*worker.finished; });
    std::move(running, m_stoppedThreads.end(), std::back_inserter(finished));
    m_stoppedThreads.erase(running, m_stoppedThreads.end());
  }
  // Done outside the lock and hardly waits, since setting the flag is the worker's last step.
  for (auto& worker : finished) worker.thread.join();
}

void downLoadManager::suspend() {
  std::lock_guard<std::mutex> lock(m_mutex);
  // A transfer under way goes on to its end; takeJob() just hands out nothing more until resume().
  m_running = false;
}

void downLoadManager::resume() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_running = true;
  // Wakes all workers, because several jobs may have been queued during the pause.
  m_cond.notify_all();
}

void downLoadManager::threadDestory() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_stop = true;
  // Makes finishJob() discard the results of transfers that are still under way.
  ++m_generation;
  m_cond.notify_all();
  retireWorkers();
}

void downLoadManager::joinStoppedThreads() {
  std::vector<Worker> stopped;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The threads are taken out first and joined without the lock: ending workers need m_mutex in
    // finishJob() and takeJob(), so holding it here would deadlock.
    stopped.swap(m_stoppedThreads);
  }
  for (auto& worker : stopped) worker.thread.join();
}

void downLoadManager::clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  clearLists();
}

// The caller must hold m_mutex. The generation stays as it is, so after clear() a job still in
// transfer is entered in a result list when it ends.
void downLoadManager::clearLists() {
  m_requestList.clear();
  m_remainList.clear();
  m_retryList.clear();
  m_runningList.clear();
  m_completeList.clear();
  m_errorList.clear();
  m_tryCount.clear();
}

void downLoadManager::requestDownloadFile(const RequestDownloadInfo& info) {
  RequestDownloadInfo job = info;
  // Fetched on the caller's thread and carried in the job for the worker that signs the URL.
  job.target = GameUtil::getSignedURLTarget();
  job.result = 0;
  std::lock_guard<std::mutex> lock(m_mutex);
  // A remote path is accepted once until the lists are cleared, even if its download has already
  // completed or failed. Deletes are exempt and always queued.
  if (info.kind != DownloadKind_Delete) {
    bool known = std::any_of(
        m_requestList.begin(), m_requestList.end(),
        [&](const RequestDownloadInfo& job) { return job.remotePath == info.remotePath; });
    if (known) return;
  }
  m_requestList.push_back(job);
  m_remainList.push_back(std::move(job));
  // During a pause nobody is woken; resume() does that.
  if (m_running) m_cond.notify_one();
}

// The list getters return copies made under the lock, so the caller can walk them while workers go
// on changing the originals.
std::vector<RequestDownloadInfo> downLoadManager::getRequestList() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_requestList;
}

std::vector<RequestDownloadInfo> downLoadManager::getRemainList() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Holds only jobs not yet taken; those running or waiting for a retry are not included.
  return {m_remainList.begin(), m_remainList.end()};
}

std::vector<RequestDownloadInfo> downLoadManager::getCompleteList() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_completeList;
}

std::vector<RequestDownloadInfo> downLoadManager::getErrorList() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_errorList;
}

bool downLoadManager::createDirectory(const char* path) {
  if (mkdir(path, 0755) == 0) return true;
  struct stat info;
  // EEXIST alone is not enough, since a plain file may have that name; stat() confirms a
  // directory. errno is tested first because stat() may overwrite it.
  return errno == EEXIST && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool downLoadManager::hasStoreFailure(const std::vector<RequestDownloadInfo>& jobs) {
  return std::any_of(jobs.begin(), jobs.end(),
                     [](const RequestDownloadInfo& job) { return job.result == kStoreFailed; });
}

// The caller must hold m_mutex; ended() is the form that locks for itself.
bool downLoadManager::shouldEnd(unsigned generation) const {
  return m_stop || generation != m_generation;
}

bool downLoadManager::ended(unsigned generation) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return shouldEnd(generation);
}

namespace {

std::string signedUrlOf(const RequestDownloadInfo& job, crypto::RsaSigner& signer) {
  // A delete makes no request, so there is nothing to sign.
  if (job.kind == DownloadKind_Delete) return "";
  return GameUtil::getSignedURL(job.remotePath.c_str(), job.target, signer);
}

}  // namespace

void downLoadManager::runWorker(unsigned generation, WorkerSettings settings,
                                std::shared_ptr<std::atomic<bool>> finished) {
  {
    // This block closes before the finished flag is set, so the signer and the transfer are
    // destroyed by the time the thread counts as done.
    const std::string& root = settings.writablePath;
    crypto::RsaSigner signer(kPersonalisation);
    GameUtil::loadSigningKey(signer, settings.keyFile);
    DownloadTransfer transfer(settings.caFile);
    RequestDownloadInfo job;
    bool haveJob = takeJob(generation, job, true);
    std::string url = haveJob ? signedUrlOf(job, signer) : "";
    while (haveJob) {
      int started = startJob(job, url, root, transfer);
      // While the file travels, the next job is taken and its URL signed.
      RequestDownloadInfo next;
      // Does not wait for work, because the running transfer still has to be finished. A failed
      // start skips this and goes straight to its result.
      bool haveNext = started == 0 && takeJob(generation, next, false);
      std::string nextUrl = haveNext ? signedUrlOf(next, signer) : "";
      finishJob(generation, job, endJob(job, started, root, transfer));
      if (haveNext && !ended(generation)) {
        job = std::move(next);
        url = std::move(nextUrl);
      } else {
        // With a next job in hand, this branch is reached only when the set has ended, so haveJob
        // turns false and the worker leaves. Otherwise it waits for new work.
        haveJob = !haveNext && takeJob(generation, job, true);
        if (haveJob) url = signedUrlOf(job, signer);
      }
    }
    engine::logDebug("thread destory");
  }
  *finished = true;
}

bool downLoadManager::takeJob(unsigned generation, RequestDownloadInfo& job, bool wait) {
  std::unique_lock<std::mutex> lock(m_mutex);
  while (true) {
    // Tested again after every wake-up, so a stopped worker leaves even when jobs are queued.
    if (shouldEnd(generation)) return false;
    if (m_running) {
      // Retries go before jobs that have not been tried yet.
      std::deque<RequestDownloadInfo>* source = !m_retryList.empty()    ? &m_retryList
                                                : !m_remainList.empty() ? &m_remainList
                                                                        : nullptr;
      // A busy worker leaves the job to an idle one.
      size_t queued = m_retryList.size() + m_remainList.size();
      // A worker that is still busy takes a job only if more are queued than workers are idle:
      // with 2 idle it leaves 2 queued jobs alone but takes one of 3.
      if (source && (wait || queued > static_cast<size_t>(m_waitingWorkers))) {
        job = std::move(source->front());
        source->pop_front();
        m_runningList.push_back(job);
        return true;
      }
    }
    if (!wait) return false;
    ++m_waitingWorkers;
    // Releases the lock while asleep and holds it again on return, so the waiting count changes
    // only under the lock.
    m_cond.wait(lock);
    --m_waitingWorkers;
  }
}

int downLoadManager::startJob(const RequestDownloadInfo& job, const std::string& signedUrl,
                              const std::string& root, DownloadTransfer& transfer) {
  if (!ResourceManager::isSafeRelativePath(job.fileName)) {
    engine::logError("download job refused: unsafe file name");
    // Nothing outside the resource folder is ever removed; a delete of such a
    // name has nothing to do.
    return job.kind == DownloadKind_Delete ? 0 : kUnsafeName;
  }
  if (job.kind == DownloadKind_Delete) {
    // The result is not looked at: a file that is already gone counts as deleted.
    std::remove(writablePath(root, kResourceDirectory, job.fileName).c_str());
    return 0;
  }
  // The file arrives in the download directory first, so a partial one never stands at its final
  // place.
  return transfer.start(writablePath(root, kDownloadDirectory, job.fileName), signedUrl,
                        job.headers);
}

int downLoadManager::endJob(const RequestDownloadInfo& job, int started, const std::string& root,
                            DownloadTransfer& transfer) {
  // A failed start has no transfer to finish, and a delete was already carried out by startJob().
  if (started != 0 || job.kind == DownloadKind_Delete) return started;
  int result = transfer.finish();
  if (result != 0) return result;
  std::string downloaded = writablePath(root, kDownloadDirectory, job.fileName);
  // Moves the complete file into place, replacing an earlier one of that name.
  if (std::rename(downloaded.c_str(), targetPath(root, job).c_str()) != 0) {
    engine::logError("can not move %s into place: %s", job.fileName.c_str(), std::strerror(errno));
    std::remove(downloaded.c_str());
    return kStoreFailed;
  }
  return 0;
}

void downLoadManager::finishJob(unsigned generation, RequestDownloadInfo job, int result) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // A worker of a stopped set keeps its result out of the lists of the next set.
  if (generation != m_generation) return;
  removeFirstWithName(m_runningList, job.fileName);
  if (result == 0) {
    m_completeList.push_back(std::move(job));
    return;
  }
  // Attempts are counted by remote path, and a path not seen before starts at 0.
  int& tries = m_tryCount[job.remotePath];
  ++tries;
  // The attempt that reaches kMaxTries sends the job to the error list. A failure to store the
  // file goes there at once, without another download.
  if (tries < kMaxTries && result != kStoreFailed) {
    m_retryList.push_back(std::move(job));
    return;
  }
  // Kept with the job so that hasStoreFailure() can tell storage trouble from failed transfers.
  job.result = result;
  if (m_logFailures) {
    engine::logDebug("downloadfile error %s, %s, %d", job.fileName.c_str(), job.remotePath.c_str(),
                     result);
  }
  m_errorList.push_back(std::move(job));
}
