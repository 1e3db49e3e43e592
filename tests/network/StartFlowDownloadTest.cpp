// The download pool against the start-flow tests' loopback file server.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/FileServer.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/UserDefaultKey.h"
#include "network/downLoadManager.h"
#include "support/SigningKey.h"
#include "support/TestEnvironment.h"

namespace {

using test::FileServer;

// Gives "<missing>" when the file can't be opened, so one comparison tests both content and
// absence. An empty file gives "" and stays distinct from a missing one.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the text is flushed and the file closed before this returns. It
// makes no directories: the parent must already exist.
void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// For version 7 and "DT_MON" the remote path is "DT/7/DT_MON". It has no leading slash, so the
// tests add one when they set or count the same path on the server.
RequestDownloadInfo dataJob(const std::string& name, int keyIndex, int version) {
  RequestDownloadInfo job;
  job.kind = DownloadKind_Data;
  job.fileName = name;
  job.remotePath = "DT/" + std::to_string(version) + "/" + name;
  job.dataKeyIndex = keyIndex;
  job.version = version;
  return job;
}

// fileName stays relative to the resource directory: "img/a.png" is fetched from
// "resource/img/a.png". A delete job gets no remote path, because nothing is fetched for it.
RequestDownloadInfo resourceJob(const std::string& path, int kind = DownloadKind_Resource) {
  RequestDownloadInfo job;
  job.kind = kind;
  job.fileName = path;
  if (kind == DownloadKind_Resource) job.remotePath = "resource/" + path;
  return job;
}

// The pool and GameData are process-wide singletons, so each test sets the content address anew,
// starts its own workers and stops them at the end.
class DownloadPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The key, address and key pair come before any request, because a job keeps the address that
    // was in the record when it was accepted.
    test::SigningKey::install(env_.writablePath() + "cdn-key.pem");
    GameData::sharedDirector()->versionInfo.aws_cf_url = server_.address();
    GameData::sharedDirector()->versionInfo.aws_cf_keypair = "APKATEST";
    server_.requireSignatures(test::SigningKey::publicPem());
    pool()->createThread();
  }
  void TearDown() override {
    // TearDown runs before the members are destroyed, so the workers are stopped while the server
    // and the writable directory still exist.
    pool()->threadDestory();
    pool()->joinStoppedThreads();
  }
  static downLoadManager* pool() { return downLoadManager::getInstance(); }

  // Waits until every accepted job is complete or failed for good.
  static bool waitForAll() {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < limit) {
      // The request list still holds finished jobs, so the wait is over when complete plus failed
      // equals its size. With no accepted job this returns true at once, so call it after the
      // requests. A pool that hangs gives false after 20 seconds.
      size_t accepted = pool()->getRequestList().size();
      if (pool()->getCompleteList().size() + pool()->getErrorList().size() == accepted) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  std::string path(const std::string& relative) const { return env_.writablePath() + relative; }

  // Declared before server_, so it is destroyed after it.
  test::TestEnvironment env_;
  FileServer server_;
};

TEST_F(DownloadPoolTest, ArrivedFilesMoveToTheirPlacesAndDeletesAlwaysComplete) {
  server_.set("/DT/7/DT_MON", {200, "monster table"});
  server_.set("/resource/download2hash.zip", {200, "hash zip"});
  server_.set("/resource/img/a.png", {200, "picture"});
  // A file passes through download/ before it reaches its place, so the nested name "img/a.png"
  // needs an img folder in both trees.
  ASSERT_TRUE(downLoadManager::createDirectory(path("download/img").c_str()));
  ASSERT_TRUE(downLoadManager::createDirectory(path("resource/img").c_str()));
  writeFile(path("resource/old.png"), "stale");

  // While the pool is held, the first DT_MON job is still waiting when its duplicate arrives, and
  // the list can be counted before work starts.
  pool()->suspend();
  pool()->requestDownloadFile(dataJob("DT_MON", UserDefaultKey_VerInfoMon, 7));
  pool()->requestDownloadFile(dataJob("DT_MON", UserDefaultKey_VerInfoMon, 7));  // dropped
  RequestDownloadInfo hashList =
      dataJob("download2hash.zip", UserDefaultKey_VerInfoResourceHash, 3);
  // dataJob would have made this "DT/3/download2hash.zip". The hash list is a data job that is
  // fetched from resource/ and ends in the writable root, not in dt/.
  hashList.remotePath = "resource/download2hash.zip";
  pool()->requestDownloadFile(hashList);
  pool()->requestDownloadFile(resourceJob("img/a.png"));
  pool()->requestDownloadFile(resourceJob("old.png", DownloadKind_Delete));
  // Deleting a file that does not exist counts as complete, since the wanted end state is already
  // there.
  pool()->requestDownloadFile(resourceJob("never-there.png", DownloadKind_Delete));
  // Six requests were made and the repeated DT_MON was dropped, which leaves five.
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
  // The last column is the number of requests the server must see: three for a job that uses up
  // its tries, none for a name that is refused before the network. DT_CUT answers 200 and must
  // fail all the same, so the status alone does not make a download good.
  const struct {
    const char* name;
    FileServer::Answer answer;
    int requests;
  } cases[] = {
      {"DT_MISSING", {404, "not found"}, 3}, {"DT_REFUSED", {403, "bad signature"}, 3},
      {"DT_BROKEN", {500, "error"}, 3},      {"DT_CUT", {200, std::string(4000, 'x'), true}, 3},
      {"../escape", {200, "outside"}, 0},
  };
  for (const auto& c : cases) {
    RequestDownloadInfo job = dataJob(c.name, UserDefaultKey_VerInfoMon, 2);
    server_.set("/" + job.remotePath, c.answer);
    // "dt/../escape" would land in the writable root, the very place the last check expects to be
    // empty, so no old file is written for that name.
    if (std::string(c.name).find('/') == std::string::npos)
      writeFile(path("dt/") + c.name, "whole old table");
    pool()->requestDownloadFile(job);
  }
  // An arrived file that cannot be moved over what stands in its place fails for
  // good at once: fetching it again would not help.
  ASSERT_TRUE(downLoadManager::createDirectory(path("dt/DT_BLOCKED").c_str()));
  // A file can't be renamed over a directory, and the entry inside also keeps the directory from
  // being removed as an empty one.
  writeFile(path("dt/DT_BLOCKED/inside"), "kept");
  server_.set("/DT/2/DT_BLOCKED", {200, "new table"});
  pool()->requestDownloadFile(dataJob("DT_BLOCKED", UserDefaultKey_VerInfoMon, 2));

  ASSERT_TRUE(waitForAll());
  EXPECT_TRUE(pool()->getCompleteList().empty());
  // The five table cases plus DT_BLOCKED make six failed jobs.
  EXPECT_EQ(pool()->getErrorList().size(), std::size(cases) + 1);
  EXPECT_EQ(server_.requestCount("/DT/2/DT_BLOCKED"), 1);
  std::vector<RequestDownloadInfo> failed = pool()->getErrorList();
  for (const RequestDownloadInfo& job : failed) {
    // Comparing the two conditions checks both directions: DT_BLOCKED must carry kStoreFailed, and
    // the other failed jobs must not.
    EXPECT_EQ(job.result == downLoadManager::kStoreFailed, job.fileName == "DT_BLOCKED")
        << job.fileName;
  }
  EXPECT_TRUE(downLoadManager::hasStoreFailure(failed));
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

// The network refuses an expired signature and one made for another address.
TEST_F(DownloadPoolTest, RefusedSignaturesFailForGood) {
  server_.set("/DT/5/DT_PART", {200, "parts"});
  writeFile(path("dt/DT_PART"), "whole old table");
  server_.requireSignatures(test::SigningKey::publicPem(), 60001);
  pool()->requestDownloadFile(dataJob("DT_PART", UserDefaultKey_VerInfoPart, 5));
  ASSERT_TRUE(waitForAll());
  EXPECT_EQ(pool()->getErrorList().size(), 1u);
  // One refusal for each of the three tries. The server's count runs on through the second half,
  // which therefore expects 6 and not 3.
  EXPECT_EQ(server_.refusedSignatures(), 3);

  server_.requireSignatures(test::SigningKey::publicPem());
  // "localhost" reaches the same server, so the connection works, but the signature covers an
  // address other than the one the server checks against.
  std::string otherName = server_.address();
  GameUtil::replaceString(otherName, "127.0.0.1", "localhost");
  GameData::sharedDirector()->versionInfo.aws_cf_url = otherName;
  // Empties the lists, so the same job is taken again instead of being dropped as a duplicate, and
  // the error list is back to one entry at the end.
  pool()->clear();
  pool()->requestDownloadFile(dataJob("DT_PART", UserDefaultKey_VerInfoPart, 5));
  ASSERT_TRUE(waitForAll());
  EXPECT_EQ(pool()->getErrorList().size(), 1u);
  EXPECT_EQ(server_.refusedSignatures(), 6);
  EXPECT_EQ(readFile(path("dt/DT_PART")), "whole old table");
}

// A job keeps the content address it was accepted with; the record may change
// (a title restart sets it again) while the job waits or runs.
TEST_F(DownloadPoolTest, AJobKeepsTheAddressItWasAcceptedWith) {
  server_.set("/DT/3/DT_TOWER", {200, "towers"});
  pool()->suspend();
  pool()->requestDownloadFile(dataJob("DT_TOWER", UserDefaultKey_VerInfoTower, 3));
  // Had the job read the record when it ran, it would connect to port 1 with no key pair and fail.
  // Success shows that the earlier values were used.
  GameData::sharedDirector()->versionInfo.aws_cf_url = "http://127.0.0.1:1";
  GameData::sharedDirector()->versionInfo.aws_cf_keypair = "";
  pool()->resume();
  ASSERT_TRUE(waitForAll());
  EXPECT_EQ(pool()->getCompleteList().size(), 1u);
  EXPECT_EQ(readFile(path("dt/DT_TOWER")), "towers");
  EXPECT_EQ(server_.refusedSignatures(), 0);
}

// Each worker keeps its connection: many small files cost one connection per worker.
TEST_F(DownloadPoolTest, EachWorkerKeepsOneConnectionForManyFiles) {
  constexpr int kFiles = 500;
  // Queuing all the files first gives the workers a full list to share once the pool resumes.
  pool()->suspend();
  for (int i = 0; i < kFiles; ++i) {
    RequestDownloadInfo job =
        dataJob("DT_SMALL_" + std::to_string(i), UserDefaultKey_VerInfoMon, 1);
    server_.set("/" + job.remotePath, {200, "small file " + std::to_string(i)});
    pool()->requestDownloadFile(job);
  }
  pool()->resume();
  ASSERT_TRUE(waitForAll());
  EXPECT_EQ(pool()->getCompleteList().size(), static_cast<size_t>(kFiles));
  EXPECT_EQ(server_.totalRequests(), kFiles);
  // An upper bound and not an equality, because a worker that never gets a job need not connect.
  EXPECT_LE(server_.connectionCount(), downLoadManager::kWorkerCount);
  EXPECT_EQ(readFile(path("dt/DT_SMALL_499")), "small file 499");
  EXPECT_EQ(server_.refusedSignatures(), 0);
}

TEST_F(DownloadPoolTest, TwoFailuresThenSuccessEndsCompleteOnly) {
  // The trailing 2 makes the first two requests fail. The third, the last try a job has, gets the
  // texts, hence three requests and an empty error list.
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
  // Nothing signals that a job did not start, so the test waits long enough for a wrongly started
  // one to reach the server.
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
  // Called without stopping the first set, as a restart would do it. The emptied lists also let
  // the same job in again, which the request count of 2 confirms.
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
  // The mask 027 takes write from the group and everything from others, so 0755 becomes 0750.
  mode_t previous = umask(027);
  std::string directory = env.writablePath() + "made";
  EXPECT_TRUE(downLoadManager::createDirectory(directory.c_str()));
  EXPECT_TRUE(downLoadManager::createDirectory(directory.c_str()));  // already there
  // umask returns the mask it replaces, so this call restores the old one and also shows that
  // createDirectory left 027 in force.
  mode_t during = umask(previous);
  EXPECT_EQ(during, 027u);
  struct stat info;
  ASSERT_EQ(stat(directory.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0750u);
  std::string file = env.writablePath() + "plain";
  writeFile(file, "x");
  // A name that exists is accepted when it is a directory, as above, but not when a plain file
  // holds it.
  EXPECT_FALSE(downLoadManager::createDirectory(file.c_str()));
}

}  // namespace
