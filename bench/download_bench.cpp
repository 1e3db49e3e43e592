// Fetching 500 small files from a loopback content server: through the download
// pool (ten workers, a signed URL per file, the file moved into place) beside the
// same files fetched by ten parallel plain libcurl transfers into memory.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ContentDelivery.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/UserDefaultKey.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "network/downLoadManager.h"

namespace {

constexpr int kFileCount = 500;
constexpr int kParallel = 10;
constexpr size_t kFileBytes = 2048;

std::string fileName(int i) { return "BENCH_" + std::to_string(i); }

// A throwaway signing key for the run.
void installSigningKey(const std::string& path) {
  std::string privatePem, publicPem;
  if (!ContentDelivery::makeKeyPair(privatePem, publicPem)) std::abort();
  std::ofstream(path, std::ios::trunc) << privatePem;
  GameUtil::setSigningKeyFile(path);
}

class ContentServer {
 public:
  ContentServer() {
    const std::string body(kFileBytes, 'x');
    server_.Get(R"(/DT/1/(.+))", [body](const httplib::Request&, httplib::Response& response) {
      response.set_content(body, "application/octet-stream");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ContentServer() {
    server_.stop();
    thread_.join();
  }
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

struct Environment {
  Environment() {
    engine::setMinLogLevel(engine::LogLevel::Error);
    directory = std::filesystem::temp_directory_path() / ("download_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    engine::FileUtils::getInstance()->setWritablePath(directory.string() + "/");
    GameUtil::init();
    installSigningKey((directory / "cdn-key.pem").string());
    GameData::sharedDirector()->versionInfo.aws_cf_url = server.address();
    GameData::sharedDirector()->versionInfo.aws_cf_keypair = "BENCH";
  }
  ~Environment() { std::filesystem::remove_all(directory); }
  std::filesystem::path directory;
  ContentServer server;
};

Environment& environment() {
  static Environment instance;
  return instance;
}

void BM_DownloadPool(benchmark::State& state) {
  environment();
  downLoadManager* pool = downLoadManager::getInstance();
  for (auto _ : state) {
    pool->createThread();
    pool->suspend();
    for (int i = 0; i < kFileCount; ++i) {
      RequestDownloadInfo job;
      job.fileName = fileName(i);
      job.remotePath = "DT/1/" + job.fileName;
      job.dataKeyIndex = UserDefaultKey_VerInfoMon;
      job.version = 1;
      pool->requestDownloadFile(job);
    }
    pool->resume();
    while (pool->getCompleteList().size() + pool->getErrorList().size() < kFileCount) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!pool->getErrorList().empty()) state.SkipWithError("a download failed");
    pool->threadDestory();
    pool->joinStoppedThreads();
  }
  state.SetItemsProcessed(state.iterations() * kFileCount);
}
BENCHMARK(BM_DownloadPool)->Unit(benchmark::kMillisecond)->UseRealTime();

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

// Ten threads, each fetching every tenth file with plain transfers.
void BM_PlainCurlTenParallel(benchmark::State& state) {
  const std::string base = environment().server.address() + "/DT/1/";
  for (auto _ : state) {
    std::vector<std::thread> workers;
    for (int w = 0; w < kParallel; ++w) {
      workers.emplace_back([&base, w] {
        for (int i = w; i < kFileCount; i += kParallel) {
          CURL* curl = curl_easy_init();
          std::string url = base + fileName(i);
          curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
          curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discard);
          curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
          curl_easy_perform(curl);
          curl_easy_cleanup(curl);
        }
      });
    }
    for (auto& worker : workers) worker.join();
  }
  state.SetItemsProcessed(state.iterations() * kFileCount);
}
BENCHMARK(BM_PlainCurlTenParallel)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
