/*
 * Checks how settings and files reach the disk and how file names are resolved. The stores keep
 * values in memory, flush writes them out through a temporary file beside the target, and reload
 * drops the memory and reads the file again, which stands in for a restart. The stores and
 * FileUtils are singletons, so tests that change paths put them back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "support/TestEnvironment.h"

namespace {

class StorageTest : public ::testing::Test {
 protected:
  static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
  // Writes directly to the path, past the atomic writer, so that tests can plant broken or
  // leftover files. The stream is a temporary and closes at the end of the statement, so the text
  // is on disk when the call returns.
  static void writeRaw(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  test::TestEnvironment env_;
};

TEST_F(StorageTest, ReadsSeeWritesAtOnceAndOnlyFlushedValuesSurviveARestart) {
  EXPECT_EQ(store()->getIntegerForKey("count", -1), -1);
  EXPECT_EQ(store()->getStringForKey("name", "none"), "none");
  store()->setIntegerForKey("count", 7);
  store()->setStringForKey("name", "trovask");
  store()->setBoolForKey("flag", true);
  store()->setFloatForKey("ratio", 0.25f);
  EXPECT_EQ(store()->getIntegerForKey("count", -1), 7);
  // A value of another kind reads as the caller's default.
  EXPECT_EQ(store()->getIntegerForKey("name", -1), -1);
  ASSERT_TRUE(store()->flush());

  store()->setIntegerForKey("count", 8);  // never flushed
  // Forgets the 8 that was only in memory; the 7 comes back from the last flush.
  store()->reload();
  EXPECT_EQ(store()->getIntegerForKey("count", -1), 7);
  EXPECT_EQ(store()->getStringForKey("name"), "trovask");
  EXPECT_TRUE(store()->getBoolForKey("flag", false));
  EXPECT_FLOAT_EQ(store()->getFloatForKey("ratio", 0), 0.25f);
}

TEST_F(StorageTest, ACrashMidWriteLeavesTheStoredSettingsWhole) {
  store()->setIntegerForKey("count", 1);
  ASSERT_TRUE(store()->flush());
  // A crash during the next flush leaves a half-written temporary file behind.
  writeRaw(store()->filePath() + ".tmp", "{\"count\": 2, \"na");
  // Only the settings file itself may be read here: taking up the leftover would give 2 or a parse
  // failure instead of 1.
  store()->reload();
  EXPECT_EQ(store()->getIntegerForKey("count", -1), 1);
  // The next flush goes through the same temporary name.
  store()->setIntegerForKey("count", 3);
  ASSERT_TRUE(store()->flush());
  store()->reload();
  EXPECT_EQ(store()->getIntegerForKey("count", -1), 3);
}

TEST_F(StorageTest, AFailedReplaceReportsFalseAndKeepsTheOldFile) {
  const std::string path = env_.writablePath() + "table.json";
  ASSERT_TRUE(files()->writeFileAtomically(path, "old"));
  // A directory in the temporary file's place makes the write fail.
  ASSERT_EQ(::mkdir((path + ".tmp").c_str(), 0755), 0);
  // The write fails at the temporary file, before the target is touched, so the old content must
  // still be there in full.
  EXPECT_FALSE(files()->writeFileAtomically(path, "new"));
  EXPECT_EQ(files()->getStringFromFile(path), "old");
}

TEST_F(StorageTest, ADamagedSettingsFileIsSetAsideAndReadAsEmpty) {
  writeRaw(store()->filePath(), "not json at all");
  store()->reload();
  EXPECT_EQ(store()->getIntegerForKey("count", -1), -1);
  // The unreadable text is kept under another name, so the next flush does not destroy it.
  EXPECT_TRUE(files()->isFileExist(store()->filePath() + ".damaged"));
}

TEST_F(StorageTest, TheProtectedStoreIsReadableByItsOwnerOnly) {
  auto* secrets = engine::ProtectedStore::getInstance();
  secrets->setStringForKey("AccountPassword", "hunter2");
  ASSERT_TRUE(secrets->flush());
  struct stat st {};
  ASSERT_EQ(::stat(secrets->filePath().c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for group and others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(files()->getStringFromFile(store()->filePath()).find("hunter2"), std::string::npos);
}

// Whatever waits in the temporary file's place (a stale file open to everyone, or a
// link to a file elsewhere) neither widens the store's mode nor takes the password.
TEST_F(StorageTest, APlantedTemporaryFileNeitherWidensNorRedirectsTheProtectedStore) {
  auto* secrets = engine::ProtectedStore::getInstance();
  const std::string temp = secrets->filePath() + ".tmp";
  const std::string elsewhere = env_.writablePath() + "elsewhere.txt";
  const struct {
    const char* name;
    bool link;
  } cases[] = {{"stale file open to all", false}, {"link to another file", true}};
  for (const auto& c : cases) {
    // Fresh content for each case, so a write that went through the link would show. Whatever lies
    // at the temporary path is then removed, because symlink fails on an existing name.
    writeRaw(elsewhere, "untouched");
    ::unlink(temp.c_str());
    if (c.link) {
      ASSERT_EQ(::symlink(elsewhere.c_str(), temp.c_str()), 0) << c.name;
    } else {
      writeRaw(temp, "stale");
      // An explicit chmod, since the umask may have narrowed the mode when the file was created.
      ASSERT_EQ(::chmod(temp.c_str(), 0666), 0) << c.name;
    }
    // The value differs per case, so the check after reload cannot be met by the previous round's
    // password.
    secrets->setStringForKey("AccountPassword", std::string("hunter2-") + c.name);
    ASSERT_TRUE(secrets->flush()) << c.name;

    struct stat st {};
    // lstat does not follow links, so a link renamed into the store's place would be seen as a
    // link and fail the regular file check.
    ASSERT_EQ(::lstat(secrets->filePath().c_str(), &st), 0) << c.name;
    EXPECT_TRUE(S_ISREG(st.st_mode)) << c.name;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << c.name;
    EXPECT_EQ(files()->getStringFromFile(elsewhere), "untouched") << c.name;
    secrets->reload();
    EXPECT_EQ(secrets->getStringForKey("AccountPassword"), std::string("hunter2-") + c.name);
  }
}

TEST_F(StorageTest, NamesResolveThroughTheSearchPathsInOrder) {
  const std::string assets = env_.writablePath() + "assets/";
  ASSERT_TRUE(files()->createDirectory(assets + "hdimage/ui"));
  ASSERT_TRUE(files()->createDirectory(assets + "sound"));
  writeRaw(assets + "hdimage/ui/button.png", "ui");
  writeRaw(assets + "sound/button.png", "sound");
  writeRaw(assets + "sound/click.ogg", "click");
  // Kept for the end of the test, because the root and the search paths belong to the shared
  // FileUtils.
  const std::string previousRoot = files()->getAssetsRoot();
  const auto previousPaths = files()->getSearchPaths();
  files()->setAssetsRoot(assets);
  files()->setSearchPaths({"", "hdimage/ui", "sound"});

  // The picture exists under both "hdimage/ui" and "sound", and the path listed first wins. The
  // sound file is found only because the search goes on after a miss.
  EXPECT_EQ(files()->fullPathForFilename("button.png"), assets + "hdimage/ui/button.png");
  EXPECT_EQ(files()->fullPathForFilename("click.ogg"), assets + "sound/click.ogg");
  EXPECT_EQ(files()->fullPathForFilename("missing.png"), "");
  EXPECT_EQ(files()->getStringFromFile("click.ogg"), "click");

  // A downloaded file sits in the writable directory under its search path; a
  // packaged file of the same name comes first.
  const std::string downloads = files()->getWritablePath() + "resource/ui/";
  ASSERT_TRUE(files()->createDirectory(downloads));
  writeRaw(downloads + "map.tmx", "downloaded");
  writeRaw(downloads + "click.ogg", "downloaded");
  files()->setSearchPaths({"", "hdimage/ui", "sound", "resource/ui"});
  // No packaged file has this name, so the search falls through to the writable directory, where
  // the search path is appended in the same way as under the assets root.
  EXPECT_EQ(files()->fullPathForFilename("map.tmx"), downloads + "map.tmx");
  EXPECT_EQ(files()->fullPathForFilename("click.ogg"), assets + "sound/click.ogg");

  files()->setAssetsRoot(previousRoot);
  files()->setSearchPaths(previousPaths);
}

TEST_F(StorageTest, ARelativeWritableDirectoryIsKeptAbsolute) {
  char previous[4096];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir(env_.writablePath().c_str()), 0);
  // Resolved against the current directory at the time of the call: the "./" goes and a closing
  // slash is added, so names can be appended directly and a later chdir does not move the files.
  files()->setWritablePath("./device");
  const std::string path = files()->getWritablePath();
  EXPECT_EQ(path, env_.writablePath() + "device/");
  ASSERT_TRUE(files()->writeFileAtomically(path + "table.json", "rows"));
  std::string read;
  EXPECT_TRUE(files()->readFile(path + "table.json", read));
  EXPECT_EQ(read, "rows");
  // The current directory belongs to the whole process, so later tests would inherit the change.
  ASSERT_EQ(::chdir(previous), 0);
  files()->setWritablePath(env_.writablePath());
}

}  // namespace
