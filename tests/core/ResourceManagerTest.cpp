/*
 * Checks how lists of file paths and 32-digit digests are parsed, compared, built from a directory
 * tree, and read from the package or a downloaded zip. Parsing, hashing and reading go through
 * static ResourceManager functions, fed with literal text or with files written under the test
 * environment's writable path. The comparisons run on the shared ResourceManager instance, which
 * leaves its results in m_fetchMap, m_deleteMap and m_dirSet. Those maps outlive a single test, so
 * each test that fills them also calls Clear() before it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "core/Crypto.h"
#include "core/GameUtil.h"
#include "core/ResourceManager.h"
#include "support/PackagedAssets.h"
#include "support/TestEnvironment.h"
#include "tools/HashArchive.h"

namespace {

using HashMap = ResourceManager::HashMap;
using DirSet = ResourceManager::DirSet;

// Both have the form a list line needs, 32 lower-case hex digits. They differ from each other and
// from the digest of every file written here, so a comparison with the disk can't match them by
// accident.
const std::string kDigestA = "0123456789abcdef0123456789abcdef";
const std::string kDigestB = "fedcba9876543210fedcba9876543210";

// Holds both outputs of one readHash call, so that a test can check the files and the directories
// of the same parse.
struct ListRead {
  HashMap hashes;
  DirSet dirs;
};

ListRead read(const std::string& bytes) {
  ListRead list;
  // The length is passed separately, so a line with a NUL byte reaches the parser whole. The
  // result is dropped here; the checks on it call readHash directly.
  ResourceManager::readHash(bytes.data(), bytes.size(), list.hashes, list.dirs);
  return list;
}

// Replaces the whole file and creates missing parent directories first. The stream is a temporary
// that closes at the end of its statement, so the bytes can be read back as soon as this returns.
// Binary mode keeps line feeds unconverted, which would otherwise change digests.
void writeFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(HashListTest, ReadsLinesOfPathAndDigest) {
  ListRead one = read("a/b.png " + kDigestA + "\n");
  EXPECT_EQ(one.hashes, (HashMap{{"a/b.png", kDigestA}}));
  EXPECT_EQ(one.dirs, (DirSet{"a"}));

  // Four lines give two files: the second x/y/z.png is ignored because the first digest for a path
  // wins, and last.png is dropped. Each parent level becomes its own directory entry, so x/y/z.png
  // adds "x" and "x/y", while top.png adds none.
  ListRead deep = read("x/y/z.png " + kDigestA + "\n" + "x/y/z.png " + kDigestB + "\n" +
                       "top.png " + kDigestB + "\n" + "last.png " + kDigestA);
  EXPECT_EQ(deep.hashes, (HashMap{{"x/y/z.png", kDigestA}, {"top.png", kDigestB}}));
  EXPECT_EQ(deep.dirs, (DirSet{"x", "x/y"}));  // the last line had no line feed

  HashMap untouched;
  DirSet noDirs;
  // A null or empty list is reported as a failure, not as a list with no files.
  EXPECT_FALSE(ResourceManager::readHash(nullptr, 0, untouched, noDirs));
  EXPECT_FALSE(ResourceManager::readHash("", 0, untouched, noDirs));
}

TEST(HashListTest, SkipsShortMalformedAndUnsafeLines) {
  // Every entry breaks one rule of the form "path, blank, 32 lower-case hex digits", or has a path
  // that is absolute, climbs with "..", or holds a backslash, a NUL or bad UTF-8. The NUL entry
  // gives its length, 11, because a plain literal would end at the NUL.
  const std::string skipped[] = {
      "",
      kDigestA,
      " " + kDigestA,                            // no path
      "a.png" + kDigestA,                        // no blank before the digest
      "a.png " + kDigestA.substr(1),             // 31 digits
      "a.png 0123456789ABCDEF0123456789ABCDEF",  // upper case
      "a.png 0123456789abcdef0123456789abcdeg",  // not hex
      "a.png " + kDigestA + "\r",                // a line of a CRLF file
      "../outside.png " + kDigestA,
      "ui/../../outside.png " + kDigestA,
      "/etc/passwd " + kDigestA,
      "ui\\button.png " + kDigestA,
      std::string("ui/a\0b.png ", 11) + kDigestA,
      "ui/\xC3\x28.png " + kDigestA,  // invalid UTF-8
  };
  for (const std::string& line : skipped) {
    // The good line comes second, which shows that a bad line costs only itself and parsing goes
    // on. ok.png has no parent, so any directory found would have leaked from the rejected path,
    // such as "ui".
    ListRead list = read(line + "\n" + "ok.png " + kDigestB + "\n");
    EXPECT_EQ(list.hashes, (HashMap{{"ok.png", kDigestB}})) << line;
    EXPECT_TRUE(list.dirs.empty()) << line;
  }
  // Only a whole path component ".." is refused; a file name that merely starts with two dots
  // passes, and so do blanks inside a path.
  EXPECT_TRUE(ResourceManager::isSafeRelativePath("ui/..png"));
  EXPECT_TRUE(ResourceManager::isSafeRelativePath("a/b c/d.png"));
}

TEST(HashListTest, DiffFetchesNewAndChangedFilesAndDeletesOnlyWhatIsOnDisk) {
  // same.png has equal digests and lands in neither map. changed.png and new.png are fetched with
  // the digest of the new list. Both gone files left the new list, but only gone.png is in the
  // local list, so only it is deleted.
  const HashMap old = {{"same.png", kDigestA},
                       {"changed.png", kDigestA},
                       {"gone.png", kDigestA},
                       {"gone_not_on_disk.png", kDigestA}};
  const HashMap current = {
      {"same.png", kDigestA}, {"changed.png", kDigestB}, {"new.png", kDigestB}};
  const HashMap local = {{"gone.png", kDigestA}, {"changed.png", kDigestA}};
  ResourceManager* resources = ResourceManager::getInstance();

  ASSERT_TRUE(resources->diffHashMake(&old, &current, &local));
  EXPECT_EQ(resources->m_fetchMap, (HashMap{{"changed.png", kDigestB}, {"new.png", kDigestB}}));
  EXPECT_EQ(resources->m_deleteMap, (HashMap{{"gone.png", kDigestA}}));

  // The local list is optional: without it the disk filter is off and every file that left the new
  // list is marked for deletion.
  ASSERT_TRUE(resources->diffHashMake(&old, &current, nullptr));
  EXPECT_EQ(resources->m_deleteMap,
            (HashMap{{"gone.png", kDigestA}, {"gone_not_on_disk.png", kDigestA}}));

  // The old and new lists are both required, unlike the local one.
  EXPECT_FALSE(resources->diffHashMake(nullptr, &current, &local));
  EXPECT_FALSE(resources->diffHashMake(&old, nullptr, &local));
  resources->Clear();
  EXPECT_TRUE(resources->m_fetchMap.empty());
  EXPECT_TRUE(resources->m_deleteMap.empty());
  EXPECT_TRUE(resources->m_dirSet.empty());
}

TEST(HashListTest, DigestsFollowRfc1321) {
  test::TestEnvironment environment;
  const std::string path = environment.writablePath() + "file";
  struct Case {
    std::string bytes;
    const char* digest;
  };
  // Known digests. The last message has 80 bytes, more than one 64-byte MD5 block, so it also
  // covers the step from one block to the next.
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Case& c : cases) {
    // The same path is rewritten for each case, so a digest remembered by path would fail from the
    // second case on.
    writeFile(path, c.bytes);
    EXPECT_EQ(ResourceManager::fileDigest(path), c.digest) << c.bytes;
  }
  // A file of several read chunks gives the digest of its whole bytes.
  const std::string large(200000, 'a');
  writeFile(path, large);
  unsigned char whole[crypto::kMd5Size];
  // Hashing the same bytes in one call gives the reference for the file read in pieces.
  ASSERT_TRUE(crypto::md5(large.data(), large.size(), whole));
  std::string hex;
  for (unsigned char byte : whole) hex += GameUtil::charToHex(byte);
  EXPECT_EQ(ResourceManager::fileDigest(path), hex);
  // A file that can't be opened gives an empty string, which differs from the digest of an empty
  // file above.
  EXPECT_EQ(ResourceManager::fileDigest(environment.writablePath() + "missing"), "");
}

TEST(HashListTest, MakeHashListsTheDiskWithoutSvnOrDsStore) {
  test::TestEnvironment environment;
  const std::string root = environment.writablePath();
  writeFile(root + "resource/ui/button.png", "abc");
  writeFile(root + "resource/top.txt", "");
  writeFile(root + "resource/.DS_Store", "x");
  writeFile(root + "resource/ui/.svn/entries", "x");
  writeFile(root + "resource/ui/deep/.DS_Store", "x");

  // Maps each path to true for a directory and false for a file. Paths keep the "resource" prefix,
  // but "resource" itself is not listed. The .svn directory is skipped with its contents, while
  // deep stays listed although it holds nothing but a skipped file.
  std::map<std::string, bool> entries;
  ASSERT_TRUE(ResourceManager::getFileDirList("resource", root.c_str(), entries));
  EXPECT_EQ(entries, (std::map<std::string, bool>{{"resource/top.txt", false},
                                                  {"resource/ui", true},
                                                  {"resource/ui/button.png", false},
                                                  {"resource/ui/deep", true}}));

  HashMap hashes;
  DirSet dirs;
  // The two outputs use different bases: hash keys are relative to "resource", as in a list file,
  // while directories carry the full path with the root. deep appears among the directories
  // although no file in it was hashed.
  EXPECT_TRUE(ResourceManager::makeHash("resource", root.c_str(), hashes, dirs));
  EXPECT_EQ(hashes, (HashMap{{"top.txt", "d41d8cd98f00b204e9800998ecf8427e"},
                             {"ui/button.png", "900150983cd24fb0d6963f7d28e17f72"}}));
  EXPECT_EQ(dirs, (DirSet{root + "resource/ui", root + "resource/ui/deep"}));
  // What is written out reads back the same.
  EXPECT_EQ(read(ResourceManager::formatHash(hashes)).hashes, hashes);

  std::map<std::string, bool> none;
  // Both a missing directory and a path that names a regular file are failures for the listing.
  EXPECT_FALSE(ResourceManager::getFileDirList("absent", root.c_str(), none));
  EXPECT_FALSE(ResourceManager::getFileDirList("resource/top.txt", root.c_str(), none));
  HashMap empty;
  // Building hashes for a missing directory succeeds with no files, so a device that has
  // downloaded nothing yet is not an error.
  EXPECT_TRUE(ResourceManager::makeHash("absent", root.c_str(), empty, dirs));
  EXPECT_TRUE(empty.empty());
}

TEST(HashListTest, TheTitleComparisonTrustsTheFilesOnTheDevice) {
  test::TestEnvironment environment;
  test::PackagedAssets assets;
  GameUtil::init();
  const std::string root = environment.writablePath();
  const std::string abc = "900150983cd24fb0d6963f7d28e17f72";  // MD5 of "abc"
  writeFile(root + "resource/ui/local.png", "abc");
  writeFile(root + "resource/ui/stale.png", "abc");
  writeFile(root + "resource/ui/removed.png", "abc");

  // The packaged list agrees with the new list about stale.png, but the device's
  // copy differs: it is fetched again.
  assets.write("assetsHash",
               "ui/packaged.png " + kDigestA + "\n" + "ui/stale.png " + kDigestB + "\n");
  // ui/packaged.png matches the packaged list and needs no download though it isn't on disk.
  // ui/local.png is missing from that list but its copy on disk has the right digest.
  // fx/new/spark.png exists nowhere and must be fetched.
  const std::string downloaded = "ui/packaged.png " + kDigestA + "\n" + "ui/local.png " + abc +
                                 "\n" + "ui/stale.png " + kDigestB + "\n" + "fx/new/spark.png " +
                                 kDigestA + "\n";
  ASSERT_TRUE(tools::writeSingleEntryZip(root + "download2hash.zip", "download2hash", downloaded));

  ResourceManager* resources = ResourceManager::getInstance();
  resources->Clear();
  const std::string packagedList = ResourceManager::readPackagedList();
  std::string downloadedList;
  ASSERT_TRUE(ResourceManager::readDownloadedList(downloadedList));
  EXPECT_EQ(downloadedList, downloaded);
  resources->compareWithDevice(packagedList, downloadedList);
  EXPECT_EQ(resources->m_fetchMap,
            (HashMap{{"fx/new/spark.png", kDigestA}, {"ui/stale.png", kDigestB}}));
  // removed.png is in neither list, so its digest can only come from hashing the file on the
  // device.
  EXPECT_EQ(resources->m_deleteMap, (HashMap{{"ui/removed.png", abc}}));
  EXPECT_EQ(resources->m_dirSet, (DirSet{"fx", "fx/new", "ui"}));

  // Without a downloaded list nothing is fetched and, above all, the files already
  // downloaded are not all deleted.
  std::filesystem::remove(root + "download2hash.zip");
  // The old text shows that the output is overwritten. A missing archive counts as success with an
  // empty list, unlike an unreadable one, which returns false.
  std::string noList = "left over";
  ASSERT_TRUE(ResourceManager::readDownloadedList(noList));
  EXPECT_EQ(noList, "");
  // The maps still hold the first comparison's results, so finding them empty also shows that each
  // comparison replaces the last one.
  resources->compareWithDevice(packagedList, noList);
  EXPECT_TRUE(resources->m_fetchMap.empty());
  EXPECT_TRUE(resources->m_deleteMap.empty());
  EXPECT_TRUE(resources->m_dirSet.empty());
  resources->Clear();
}

// The downloaded list is outside input: an archive that is no zip, one whose entry
// is damaged, and a small one whose entry inflates far beyond any list are refused.
TEST(HashListTest, ADownloadedListThatCannotBeReadOrIsTooLargeIsRefused) {
  test::TestEnvironment environment;
  GameUtil::init();
  const std::string archive = environment.writablePath() + "download2hash.zip";
  std::string good;
  ASSERT_TRUE(tools::writeSingleEntryZip(archive, "download2hash", "a.png " + kDigestA + "\n"));
  {
    // The block closes the input stream before the loop below rewrites the same archive.
    std::ifstream in(archive, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string damaged = good;
  // The first match is the 13-byte name in the entry's header, so an offset of 20 lands past it.
  // XOR with a nonzero value changes the byte whatever it was.
  damaged[damaged.find("download2hash") + 20] ^= 0x55;  // inside the deflated bytes
  const struct {
    const char* name;
    std::string archiveBytes;  // empty: made by the zip writer from `entry`
    std::string entry;
  } cases[] = {
      {"no zip", "hash zip", ""},
      {"damaged entry", damaged, ""},
      {"bomb", "", std::string(17 * 1024 * 1024, '0')},
  };
  for (const auto& c : cases) {
    if (c.archiveBytes.empty()) {
      ASSERT_TRUE(tools::writeSingleEntryZip(archive, "download2hash", c.entry)) << c.name;
      // 17 MiB of one repeated digit packs into less than 100 KiB, so the size of the archive
      // gives no hint; only the inflated size can lead to the refusal.
      EXPECT_LT(std::filesystem::file_size(archive), 100u * 1024) << c.name;
    } else {
      writeFile(archive, c.archiveBytes);
    }
    // A refused list must also clear the output, so a caller that ignores the result does not go
    // on with old text.
    std::string list = "before";
    EXPECT_FALSE(ResourceManager::readDownloadedList(list)) << c.name;
    EXPECT_EQ(list, "") << c.name;
  }
}

}  // namespace
