#include "network/downLoadManager.h"

#include <curl/curl.h>
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/pk.h>
#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/GameConstants.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/ResourceManager.h"
#include "core/UserDefaultKey.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"

namespace {

const char kPersonalisation[] = "trovask download worker";

// A worker's own signing state: entropy, generator and the parsed key.
class WorkerCrypto {
 public:
  WorkerCrypto() {
    mbedtls_entropy_init(&entropy_);
    mbedtls_ctr_drbg_init(&random);
    mbedtls_pk_init(&key);
    int result = mbedtls_ctr_drbg_seed(&random, mbedtls_entropy_func, &entropy_,
                                       reinterpret_cast<const unsigned char*>(kPersonalisation),
                                       sizeof(kPersonalisation) - 1);
    if (result != 0) {
      engine::logError(" failed\n  ! ctr_drbg_init returned -0x%04x\n",
                       static_cast<unsigned>(-result));
    }
    GameUtil::loadSigningKey(&key);
  }
  ~WorkerCrypto() {
    mbedtls_pk_free(&key);
    mbedtls_ctr_drbg_free(&random);
    mbedtls_entropy_free(&entropy_);
  }
  WorkerCrypto(const WorkerCrypto&) = delete;
  WorkerCrypto& operator=(const WorkerCrypto&) = delete;

  mbedtls_ctr_drbg_context random;
  mbedtls_pk_context key;

 private:
  mbedtls_entropy_context entropy_;
};

std::string writablePath(const std::string& directory, const std::string& name) {
  return GameUtil::getWritablePath() + directory + "/" + name;
}

// Where an arrived file belongs.
std::string targetPath(const RequestDownloadInfo& job) {
  if (job.kind == DownloadKind_Resource) return writablePath(kResourceDirectory, job.fileName);
  if (job.dataKeyIndex == UserDefaultKey_VerInfoResourceHash) {
    return GameUtil::getWritablePath() + job.fileName;
  }
  return writablePath(kTableDirectory, job.fileName);
}

template <typename List>
void removeFirstWithName(List& list, const std::string& fileName) {
  auto at = std::find_if(list.begin(), list.end(),
                         [&](const RequestDownloadInfo& job) { return job.fileName == fileName; });
  if (at != list.end()) list.erase(at);
}

}  // namespace

downLoadManager* downLoadManager::getInstance() {
  static downLoadManager* instance = new downLoadManager();
  return instance;
}

downLoadManager::downLoadManager() {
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
  reapFinishedWorkers();
  std::lock_guard<std::mutex> lock(m_mutex);
  // Workers of an earlier set that were never told to stop are stopped now: they
  // must not serve the new lists.
  ++m_generation;
  m_cond.notify_all();
  retireWorkers();
  m_running = true;
  m_stop = false;
  clearLists();
  for (int i = 0; i < kWorkerCount; ++i) {
    auto finished = std::make_shared<std::atomic<bool>>(false);
    try {
      m_threads.push_back(
          {std::thread(&downLoadManager::runWorker, this, m_generation, finished), finished});
    } catch (const std::system_error&) {
      engine::logError("create Thread Failed");
    }
  }
}

void downLoadManager::retireWorkers() {
  for (auto& worker : m_threads) m_stoppedThreads.push_back(std::move(worker));
  m_threads.clear();
}

void downLoadManager::reapFinishedWorkers() {
  std::vector<Worker> finished;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto running = std::partition(m_stoppedThreads.begin(), m_stoppedThreads.end(),
                                  [](const Worker& worker) { return !*worker.finished; });
    std::move(running, m_stoppedThreads.end(), std::back_inserter(finished));
    m_stoppedThreads.erase(running, m_stoppedThreads.end());
  }
  for (auto& worker : finished) worker.thread.join();
}

void downLoadManager::suspend() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_running = false;
}

void downLoadManager::resume() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_running = true;
  m_cond.notify_all();
}

void downLoadManager::threadDestory() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_stop = true;
  ++m_generation;
  m_cond.notify_all();
  retireWorkers();
}

void downLoadManager::joinStoppedThreads() {
  std::vector<Worker> stopped;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    stopped.swap(m_stoppedThreads);
  }
  for (auto& worker : stopped) worker.thread.join();
}

void downLoadManager::clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  clearLists();
}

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
  std::lock_guard<std::mutex> lock(m_mutex);
  if (info.kind != DownloadKind_Delete) {
    bool known = std::any_of(m_requestList.begin(), m_requestList.end(),
                             [&](const RequestDownloadInfo& job) {
                               return job.remotePath == info.remotePath;
                             });
    if (known) return;
  }
  m_requestList.push_back(info);
  m_remainList.push_back(info);
  if (m_running) m_cond.notify_one();
}

std::vector<RequestDownloadInfo> downLoadManager::getRequestList() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_requestList;
}

std::vector<RequestDownloadInfo> downLoadManager::getRemainList() const {
  std::lock_guard<std::mutex> lock(m_mutex);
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
  return errno == EEXIST && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool downLoadManager::shouldEnd(unsigned generation) const {
  return m_stop || generation != m_generation;
}

void downLoadManager::runWorker(unsigned generation, std::shared_ptr<std::atomic<bool>> finished) {
  {
    WorkerCrypto crypto;
    RequestDownloadInfo job;
    while (takeJob(generation, job)) {
      std::string signedUrl;
      if (job.kind != DownloadKind_Delete) {
        signedUrl = GameUtil::getSignedURL(job.remotePath.c_str(), &crypto.key, &crypto.random);
      }
      finishJob(generation, job, performJob(job, signedUrl));
    }
    engine::logDebug("thread destory");
  }
  *finished = true;
}

bool downLoadManager::takeJob(unsigned generation, RequestDownloadInfo& job) {
  std::unique_lock<std::mutex> lock(m_mutex);
  while (true) {
    if (shouldEnd(generation)) return false;
    if (m_running) {
      std::deque<RequestDownloadInfo>* source =
          !m_retryList.empty() ? &m_retryList : !m_remainList.empty() ? &m_remainList : nullptr;
      if (source) {
        job = std::move(source->front());
        source->pop_front();
        m_runningList.push_back(job);
        return true;
      }
    }
    m_cond.wait(lock);
  }
}

int downLoadManager::performJob(const RequestDownloadInfo& job, const std::string& signedUrl) {
  if (!ResourceManager::isSafeRelativePath(job.fileName)) {
    engine::logError("download job refused: unsafe file name");
    // Nothing outside the resource folder is ever removed; a delete of such a
    // name has nothing to do.
    return job.kind == DownloadKind_Delete ? 0 : kUnsafeName;
  }
  if (job.kind == DownloadKind_Delete) {
    std::remove(writablePath(kResourceDirectory, job.fileName).c_str());
    return 0;
  }
  int result = downloadFile(job.fileName, signedUrl, job.headers);
  if (result != 0) return result;
  std::string downloaded = writablePath(kDownloadDirectory, job.fileName);
  if (std::rename(downloaded.c_str(), targetPath(job).c_str()) != 0) {
    engine::logError("can not move %s into place: %s", job.fileName.c_str(), std::strerror(errno));
    std::remove(downloaded.c_str());
    return -1;
  }
  return 0;
}

void downLoadManager::finishJob(unsigned generation, const RequestDownloadInfo& job, int result) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // A worker of a stopped set keeps its result out of the lists of the next set.
  if (generation != m_generation) return;
  removeFirstWithName(m_runningList, job.fileName);
  if (result == 0) {
    m_completeList.push_back(job);
    return;
  }
  int& tries = m_tryCount[job.remotePath];
  ++tries;
  if (tries < kMaxTries) {
    m_retryList.push_back(job);
    return;
  }
  m_errorList.push_back(job);
  if (GameData::sharedDirector()->debugLevel > 0) {
    engine::logDebug("downloadfile error %s, %s, %d", job.fileName.c_str(), job.remotePath.c_str(),
                     result);
  }
}

size_t downLoadManager::write_bytes(void* data, size_t size, size_t count, void* file) {
  return std::fwrite(data, size, count, static_cast<FILE*>(file));
}

int downLoadManager::downloadFile(const std::string& fileName, const std::string& url,
                                  const std::vector<std::string>& headers) {
  if (!ResourceManager::isSafeRelativePath(fileName)) return kUnsafeName;
  std::string path = writablePath(kDownloadDirectory, fileName);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    // The signature in the query is a credential for a while: the log names only
    // the resource.
    engine::logError("can not create file %s, %s", path.c_str(), url.substr(0, url.find('?')).c_str());
    return -1;
  }
  CURL* curl = curl_easy_init();
  if (!curl) {
    std::fclose(file);
    std::remove(path.c_str());
    return CURLE_FAILED_INIT;
  }
  curl_slist* headerList = nullptr;
  for (const std::string& line : headers) headerList = curl_slist_append(headerList, line.c_str());
  std::string caFile = engine::HttpClient::getInstance()->getCaFile();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &downLoadManager::write_bytes);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  if (headerList) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);

  int result = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  curl_slist_free_all(headerList);
  if (std::fclose(file) != 0 && result == CURLE_OK) result = CURLE_WRITE_ERROR;
  if (result == CURLE_OK && (status < 200 || status > 299)) result = kHttpStatusError;
  if (result != CURLE_OK) std::remove(path.c_str());
  return result;
}
