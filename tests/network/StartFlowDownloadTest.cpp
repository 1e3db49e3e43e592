// The download pool against a small loopback file server of this test's own, which
// can answer with any status, cut a transfer short or fail a path a number of times.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/UserDefaultKey.h"
#include "network/downLoadManager.h"
#include "support/SigningKey.h"
#include "support/TestEnvironment.h"

namespace {

class FileServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    bool truncate = false;  // announce the whole body, send half, close
    int failuresFirst = 0;  // answer 500 this many times first
  };

  FileServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(listener_, 64);
    socklen_t length = sizeof(address);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~FileServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }

  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void set(const std::string& path, Answer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[path] = std::move(answer);
  }
  int requestCount(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto at = counts_.find(path);
    return at == counts_.end() ? 0 : at->second;
  }
  int totalRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    int total = 0;
    for (const auto& entry : counts_) total += entry.second;
    return total;
  }
  bool allSigned() const { return allSigned_; }

 private:
  void serve() {
    while (!stop_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (poll(&waiting, 1, 20) <= 0) continue;
      int connection = accept(listener_, nullptr, nullptr);
      if (connection >= 0) answer(connection);
    }
  }

  void answer(int connection) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<size_t>(got));
    }
    std::istringstream line(request.substr(0, request.find("\r\n")));
    std::string method, target;
    line >> method >> target;
    std::string path = target.substr(0, target.find('?'));
    std::string query = target.size() > path.size() ? target.substr(path.size()) : "";
    if (query.find("?Expires=") != 0 || query.find("&Signature=") == std::string::npos ||
        query.find("&Key-Pair-Id=") == std::string::npos) {
      allSigned_ = false;
    }
    Answer reply{404, "not found"};
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++counts_[path];
      auto at = answers_.find(path);
      if (at != answers_.end()) {
        reply = at->second;
        if (at->second.failuresFirst > 0) {
          --at->second.failuresFirst;
          reply = Answer{500, "busy"};
        }
      }
    }
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Length: " +
                       std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
    std::string body = reply.truncate ? reply.body.substr(0, reply.body.size() / 2) : reply.body;
    std::string all = head + body;
    send(connection, all.data(), all.size(), MSG_NOSIGNAL);
    close(connection);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> allSigned_{true};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::map<std::string, int> counts_;
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

RequestDownloadInfo dataJob(const std::string& name, int keyIndex, int version) {
  RequestDownloadInfo job;
  job.kind = DownloadKind_Data;
  job.fileName = name;
  job.remotePath = "DT/" + std::to_string(version) + "/" + name;
  job.dataKeyIndex = keyIndex;
  job.version = version;
  return job;
}

RequestDownloadInfo resourceJob(const std::string& path, int kind = DownloadKind_Resource) {
  RequestDownloadInfo job;
  job.kind = kind;
  job.fileName = path;
  if (kind == DownloadKind_Resource) job.remotePath = "resource/" + path;
  return job;
}

class DownloadPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::SigningKey::install(env_.writablePath() + "cdn-key.pem");
    GameData::sharedDirector()->versionInfo.aws_cf_url = server_.address();
    GameData::sharedDirector()->versionInfo.aws_cf_keypair = "APKATEST";
    pool()->createThread();
  }
  void TearDown() override {
    pool()->threadDestory();
    pool()->joinStoppedThreads();
    pool()->clear();
    GameUtil::setSigningKeyFile("");
  }
  static downLoadManager* pool() { return downLoadManager::getInstance(); }

  // Waits until every accepted job is complete or failed for good.
  static bool waitForAll() {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < limit) {
      size_t accepted = pool()->getRequestList().size();
      if (pool()->getCompleteList().size() + pool()->getErrorList().size() == accepted) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  std::string path(const std::string& relative) const { return env_.writablePath() + relative; }

  test::TestEnvironment env_;
  FileServer server_;
};

TEST_F(DownloadPoolTest, ArrivedFilesMoveToTheirPlacesAndDeletesAlwaysComplete) {
  server_.set("/DT/7/DT_MON", {200, "monster table"});
  server_.set("/resource/download2hash.zip", {200, "hash zip"});
  server_.set("/resource/img/a.png", {200, "picture"});
  ASSERT_TRUE(downLoadManager::createDirectory(path("download/img").c_str()));
  ASSERT_TRUE(downLoadManager::createDirectory(path("resource/img").c_str()));
  writeFile(path("resource/old.png"), "stale");

  pool()->suspend();
  pool()->requestDownloadFile(dataJob("DT_MON", UserDefaultKey_VerInfoMon, 7));
  pool()->requestDownloadFile(dataJob("DT_MON", UserDefaultKey_VerInfoMon, 7));  // dropped
  RequestDownloadInfo hashList = dataJob("download2hash.zip", UserDefaultKey_VerInfoResourceHash, 3);
  hashList.remotePath = "resource/download2hash.zip";
  pool()->requestDownloadFile(hashList);
  pool()->requestDownloadFile(resourceJob("img/a.png"));
  pool()->requestDownloadFile(resourceJob("old.png", DownloadKind_Delete));
  pool()->requestDownloadFile(resourceJob("never-there.png", DownloadKind_Delete));
  EXPECT_EQ(pool()->getRequestList().size(), 5u);
  pool()->resume();
  ASSERT_TRUE(waitForAll());

  EXPECT_EQ(pool()->getCompleteList().size(), 5u);
  EXPECT_TRUE(pool()->getErrorList().empty());
  EXPECT_EQ(readFile(path("dt/DT_MON")), "monster table");
  EXPECT_EQ(readFile(path("download2hash.zip")), "hash zip");
  EXPECT_EQ(readFile(path("resource/img/a.png")), "picture");
  EXPECT_EQ(readFile(path("resource/old.png")), "<missing>");
  EXPECT_EQ(readFile(path("download/DT_MON")), "<missing>");
  EXPECT_EQ(server_.requestCount("/DT/7/DT_MON"), 1);
  EXPECT_TRUE(server_.allSigned());
}

// Each fault is a failed try; the third makes the job fail for good, and the file
// already in place stays as it was.
TEST_F(DownloadPoolTest, FailedTriesLeaveTheStoredFileWhole) {
  const struct {
    const char* name;
    FileServer::Answer answer;
    int requests;
  } cases[] = {
      {"DT_MISSING", {404, "not found"}, 3},
      {"DT_REFUSED", {403, "bad signature"}, 3},
      {"DT_BROKEN", {500, "error"}, 3},
      {"DT_CUT", {200, std::string(4000, 'x'), true}, 3},
      {"../escape", {200, "outside"}, 0},
  };
  for (const auto& c : cases) {
    RequestDownloadInfo job = dataJob(c.name, UserDefaultKey_VerInfoMon, 2);
    server_.set("/" + job.remotePath, c.answer);
    if (std::string(c.name).find('/') == std::string::npos) writeFile(path("dt/") + c.name, "whole old table");
    pool()->requestDownloadFile(job);
  }
  // An arrived file that cannot be moved over what stands in its place.
  ASSERT_TRUE(downLoadManager::createDirectory(path("dt/DT_BLOCKED").c_str()));
  writeFile(path("dt/DT_BLOCKED/inside"), "kept");
  server_.set("/DT/2/DT_BLOCKED", {200, "new table"});
  pool()->requestDownloadFile(dataJob("DT_BLOCKED", UserDefaultKey_VerInfoMon, 2));

  ASSERT_TRUE(waitForAll());
  EXPECT_TRUE(pool()->getCompleteList().empty());
  EXPECT_EQ(pool()->getErrorList().size(), std::size(cases) + 1);
  EXPECT_EQ(server_.requestCount("/DT/2/DT_BLOCKED"), 3);
  EXPECT_EQ(readFile(path("dt/DT_BLOCKED/inside")), "kept");
  EXPECT_EQ(readFile(path("download/DT_BLOCKED")), "<missing>");
  for (const auto& c : cases) {
    std::string name = c.name;
    EXPECT_EQ(server_.requestCount("/DT/2/" + name), c.requests) << name;
    if (name.find('/') != std::string::npos) continue;
    EXPECT_EQ(readFile(path("dt/") + name), "whole old table") << name;
    EXPECT_EQ(readFile(path("download/") + name), "<missing>") << name;
  }
  EXPECT_EQ(readFile(path("escape")), "<missing>");
}

TEST_F(DownloadPoolTest, TwoFailuresThenSuccessEndsCompleteOnly) {
  server_.set("/DT/4/DT_UI", {200, "texts", false, 2});
  pool()->requestDownloadFile(dataJob("DT_UI", UserDefaultKey_VerInfoUI, 4));
  ASSERT_TRUE(waitForAll());
  EXPECT_EQ(pool()->getCompleteList().size(), 1u);
  EXPECT_TRUE(pool()->getErrorList().empty());
  EXPECT_EQ(server_.requestCount("/DT/4/DT_UI"), 3);
  EXPECT_EQ(readFile(path("dt/DT_UI")), "texts");
}

TEST_F(DownloadPoolTest, ASuspendedPoolStartsNothingUntilResumed) {
  server_.set("/DT/1/DT_RANK", {200, "ranks"});
  pool()->suspend();
  pool()->requestDownloadFile(dataJob("DT_RANK", UserDefaultKey_VerInfoRank, 1));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(server_.totalRequests(), 0);
  EXPECT_EQ(pool()->getRemainList().size(), 1u);
  pool()->resume();
  ASSERT_TRUE(waitForAll());
  EXPECT_EQ(pool()->getCompleteList().size(), 1u);
}

// A new set of workers empties the lists; what the old set still finishes stays out.
TEST_F(DownloadPoolTest, ANewSetOfWorkersStartsFromEmptyLists) {
  server_.set("/DT/1/DT_RUNE", {200, "runes"});
  pool()->requestDownloadFile(dataJob("DT_RUNE", UserDefaultKey_VerInfoRune, 1));
  ASSERT_TRUE(waitForAll());
  pool()->createThread();
  EXPECT_TRUE(pool()->getRequestList().empty());
  EXPECT_TRUE(pool()->getCompleteList().empty());
  pool()->requestDownloadFile(dataJob("DT_RUNE", UserDefaultKey_VerInfoRune, 1));
  ASSERT_TRUE(waitForAll());
  EXPECT_EQ(pool()->getCompleteList().size(), 1u);
  EXPECT_EQ(server_.requestCount("/DT/1/DT_RUNE"), 2);
}

TEST(DownloadPoolDirectoryTest, DirectoriesAre0755UnderTheProcessMask) {
  test::TestEnvironment env;
  mode_t previous = umask(027);
  std::string directory = env.writablePath() + "made";
  EXPECT_TRUE(downLoadManager::createDirectory(directory.c_str()));
  EXPECT_TRUE(downLoadManager::createDirectory(directory.c_str()));  // already there
  mode_t during = umask(previous);
  EXPECT_EQ(during, 027u);
  struct stat info;
  ASSERT_EQ(stat(directory.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0750u);
  std::string file = env.writablePath() + "plain";
  writeFile(file, "x");
  EXPECT_FALSE(downLoadManager::createDirectory(file.c_str()));
}

}  // namespace
