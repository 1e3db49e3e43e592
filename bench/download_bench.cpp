// Fetching 500 small files from the tests' loopback content server: the download pool (ten
// workers, a signed URL per file, each file written and moved into place) against
// libcurl's multi interface running ten transfers at once with connection reuse
// that does the same work (each URL signed with the same key, each file written
// and renamed), and the same multi transfers into memory, so the cost of signing
// and writing shows. The three run back to back in every iteration, so a busy
// machine slows all of them alike; the counters give each one's time per round
// and the pool's ratio to the like-for-like reference.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ContentDelivery.h"
#include "core/Crypto.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SignedUrlTarget.h"
#include "core/UserDefaultKey.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "network/downLoadManager.h"
#include "support/FileServer.h"

namespace {

constexpr int kFileCount = 500;
constexpr int kParallel = 10;
constexpr size_t kFileBytes = 2048;

std::string fileName(int i) { return "BENCH_" + std::to_string(i); }
std::string remotePath(int i) { return "DT/1/" + fileName(i); }

// A throwaway signing key for the run.
void installSigningKey(const std::string& path) {
  std::string privatePem, publicPem;
  if (!ContentDelivery::makeKeyPair(privatePem, publicPem)) std::abort();
  std::ofstream(path, std::ios::trunc) << privatePem;
  GameUtil::setSigningKeyFile(path);
}

struct Environment {
  Environment() {
    engine::setMinLogLevel(engine::LogLevel::Error);
    directory =
        std::filesystem::temp_directory_path() / ("download_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(directory / "download");
    std::filesystem::create_directories(directory / "dt");
    engine::FileUtils::getInstance()->setWritablePath(directory.string() + "/");
    GameUtil::init();
    installSigningKey((directory / "cdn-key.pem").string());
    GameData::sharedDirector()->versionInfo.aws_cf_url = server.address();
    GameData::sharedDirector()->versionInfo.aws_cf_keypair = "BENCH";
    const std::string body(kFileBytes, 'x');
    for (int i = 0; i < kFileCount; ++i) server.set("/" + remotePath(i), {200, body});
  }
  ~Environment() { std::filesystem::remove_all(directory); }
  std::filesystem::path directory;
  test::FileServer server;
};

Environment& environment() {
  static Environment instance;
  return instance;
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The pool, as the title drives it: a new set of workers, the jobs, resume, wait.
bool runPool() {
  downLoadManager* pool = downLoadManager::getInstance();
  pool->createThread();
  pool->suspend();
  for (int i = 0; i < kFileCount; ++i) {
    RequestDownloadInfo job;
    job.fileName = fileName(i);
    job.remotePath = remotePath(i);
    job.dataKeyIndex = UserDefaultKey_VerInfoMon;
    job.version = 1;
    pool->requestDownloadFile(job);
  }
  pool->resume();
  while (pool->getCompleteList().size() + pool->getErrorList().size() < kFileCount) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  bool allArrived = pool->getErrorList().empty();
  pool->threadDestory();
  pool->joinStoppedThreads();
  return allArrived;
}

size_t toMemory(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

size_t toFile(char* data, size_t size, size_t count, void* file) {
  return std::fwrite(data, size, count, static_cast<FILE*>(file));
}

// One of the multi reference's ten transfer slots; its handle keeps its connection.
struct Slot {
  CURL* easy = curl_easy_init();
  FILE* file = nullptr;
  std::string memory;
  int index = -1;
};

// Ten transfers at once on one multi handle. With `likePool` each URL is signed
// (same key, same target form as the pool) and each file written into "download"
// and renamed into "dt"; otherwise plain URLs into memory.
bool runMulti(bool likePool, crypto::RsaSigner& signer) {
  const std::string base = environment().server.address() + "/";
  const std::filesystem::path& directory = environment().directory;
  const SignedUrlTarget target = GameUtil::getSignedURLTarget();
  CURLM* multi = curl_multi_init();
  std::vector<Slot> slots(kParallel);
  int next = 0;
  int arrived = 0;
  bool allArrived = true;
  auto start = [&](Slot& slot) {
    slot.index = next++;
    std::string url = likePool
                          ? GameUtil::getSignedURL(remotePath(slot.index).c_str(), target, signer)
                          : base + remotePath(slot.index);
    curl_easy_setopt(slot.easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(slot.easy, CURLOPT_NOSIGNAL, 1L);
    if (likePool) {
      slot.file = std::fopen((directory / "download" / fileName(slot.index)).c_str(), "wb");
      curl_easy_setopt(slot.easy, CURLOPT_WRITEFUNCTION, &toFile);
      curl_easy_setopt(slot.easy, CURLOPT_WRITEDATA, slot.file);
    } else {
      slot.memory.clear();
      curl_easy_setopt(slot.easy, CURLOPT_WRITEFUNCTION, &toMemory);
      curl_easy_setopt(slot.easy, CURLOPT_WRITEDATA, &slot.memory);
    }
    curl_multi_add_handle(multi, slot.easy);
  };
  for (Slot& slot : slots) start(slot);
  while (arrived < kFileCount) {
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      for (Slot& slot : slots) {
        if (slot.easy != message->easy_handle) continue;
        allArrived = allArrived && message->data.result == CURLE_OK;
        curl_multi_remove_handle(multi, slot.easy);
        if (likePool) {
          std::fclose(slot.file);
          const std::string name = fileName(slot.index);
          std::rename((directory / "download" / name).c_str(), (directory / "dt" / name).c_str());
        }
        ++arrived;
        if (next < kFileCount) start(slot);
      }
    }
    if (arrived < kFileCount) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
  }
  for (Slot& slot : slots) curl_easy_cleanup(slot.easy);
  curl_multi_cleanup(multi);
  return allArrived;
}

void BM_PoolAgainstMulti(benchmark::State& state) {
  environment();
  crypto::RsaSigner signer("download bench");
  if (!GameUtil::loadSigningKey(signer, GameUtil::getSigningKeyFile()))
    state.SkipWithError("no signing key");
  double pool = 0, multi = 0, memory = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    bool arrived = runPool();
    pool += secondsSince(start);
    start = Clock::now();
    arrived = runMulti(true, signer) && arrived;
    multi += secondsSince(start);
    start = Clock::now();
    arrived = runMulti(false, signer) && arrived;
    memory += secondsSince(start);
    if (!arrived) state.SkipWithError("a download failed");
  }
  const double rounds = static_cast<double>(state.iterations());
  state.counters["pool_ms"] = 1000 * pool / rounds;
  state.counters["multi_ms"] = 1000 * multi / rounds;
  state.counters["multi_memory_ms"] = 1000 * memory / rounds;
  state.counters["pool_over_multi"] = multi > 0 ? pool / multi : 0;
  state.SetItemsProcessed(state.iterations() * kFileCount * 3);
}
BENCHMARK(BM_PoolAgainstMulti)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
