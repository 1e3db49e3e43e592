/*
 * Works out which resource files to download and which to delete by comparing lists of paths and
 * MD5 digests. Lists come from text through readHash or from a directory walk through makeHash,
 * and both end up as the same kind of sorted map. compareWithDevice lays the files on disk over
 * the packaged list and hands the result, with the downloaded list, to diffHashMake, which leaves
 * its answer in the fetch and delete maps. The caller reads those maps and m_dirSet afterwards,
 * and they hold until the next comparison or Clear.
 */
#include "core/ResourceManager.h"

#include <dirent.h>
#include <sys/stat.h>
#include <utf8.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "core/Crypto.h"
#include "core/GameUtil.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace {

constexpr size_t kDigestLength = 32;
constexpr size_t kDigestTail = kDigestLength + 1;  // the blank and the digest
const char* const kResourceDirectory = "resource";
const char* const kPackagedList = "assetsHash";
const char* const kDownloadedArchive = "download2hash.zip";
// The list's one entry is outside input and read on the main thread: a list of
// 100,000 files is about 8 MB, and anything much larger is refused uninflated.
constexpr size_t kMaxDownloadedListBytes = 16 * 1024 * 1024;

bool isListedEntry(const char* name) {
  // Without the first two tests the recursive walk would enter the same directory again and again.
  return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 &&
         std::strcmp(name, ".svn") != 0 && std::strcmp(name, ".DS_Store") != 0;
}

std::string collapseDoubleSlashes(std::string path) {
  // The search resumes at the same place after each erase, so longer runs shrink too: "a///b"
  // becomes "a//b", then "a/b".
  for (size_t at = path.find("//"); at != std::string::npos; at = path.find("//", at)) {
    path.erase(at, 1);
  }
  return path;
}

bool isLowerHexDigest(const char* digest) {
  for (size_t i = 0; i < kDigestLength; ++i) {
    char c = digest[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

void addDirectoryPrefixes(const std::string& path, ResourceManager::DirSet& dirs) {
  // For "ui/icons/a.png" this adds "ui/icons", then "ui". Stopping at slash 0 also keeps slash - 1
  // from wrapping round.
  for (size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0;
       slash = path.rfind('/', slash - 1)) {
    dirs.insert(path.substr(0, slash));
  }
}

void readLine(const std::string& line, ResourceManager::HashMap& hashes,
              ResourceManager::DirSet& dirs) {
  // The shortest line accepted has 34 characters: one of path, the blank and 32 digits. The blank
  // is found by counting from the end, so a path may itself contain blanks.
  if (line.size() <= kDigestTail || line[line.size() - kDigestTail] != ' ' ||
      !isLowerHexDigest(line.data() + line.size() - kDigestLength)) {
    return;
  }
  std::string path = line.substr(0, line.size() - kDigestTail);
  if (!ResourceManager::isSafeRelativePath(path)) {
    engine::logError("hash list names an unsafe path; line skipped");
    return;
  }
  // try_emplace leaves an earlier digest of the same path untouched.
  hashes.try_emplace(path, line.substr(line.size() - kDigestLength));
  addDirectoryPrefixes(path, dirs);
}

}  // namespace

ResourceManager* ResourceManager::getInstance() {
  static ResourceManager* instance = new ResourceManager();
  return instance;
}

void ResourceManager::Clear() {
  m_fetchMap.clear();
  m_deleteMap.clear();
  m_dirSet.clear();
}

bool ResourceManager::getFileDirList(const char* dir, const char* root,
                                     std::map<std::string, bool>& out) {
  std::string directory = std::string(root ? root : "") + dir;
  struct stat info;
  if (stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    engine::logInfo("%s is not directory", directory.c_str());
    return false;
  }
  DIR* listing = opendir(directory.c_str());
  if (!listing) {
    engine::logInfo("%sopen error", directory.c_str());
    return false;
  }
  bool walked = true;
  while (dirent* entry = readdir(listing)) {
    if (!isListedEntry(entry->d_name)) continue;
    // The key leaves the root out, so it can be passed back as `dir` in the recursion and joined
    // to the same root again.
    std::string key = std::string(dir) + "/" + entry->d_name;
    std::string fullPath = collapseDoubleSlashes(std::string(root ? root : "") + key);
    // Links are not followed, so a link to a parent cannot make the walk endless.
    if (lstat(fullPath.c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      out[key] = true;
      // The recursive call stands before the &&, so a failed directory does not stop its later
      // siblings from being walked.
      walked = getFileDirList(key.c_str(), root, out) && walked;
    } else if (S_ISREG(info.st_mode)) {
      out[key] = false;
    }
  }
  closedir(listing);
  return walked;
}

bool ResourceManager::makeHash(const char* dir, const char* root, HashMap& hashes, DirSet& dirs) {
  std::map<std::string, bool> entries;
  // The result is not looked at: a missing directory gives no entries, hence an empty list, and
  // makeHash still returns true.
  getFileDirList(dir, root, entries);
  const std::string rootText = root ? root : "";
  // For "resource" the prefix is 9 characters with its slash, so "resource/ui/a.png" is listed as
  // "ui/a.png", the form that diffHashMake compares.
  const size_t prefixLength = std::strlen(dir) + 1;
  for (const auto& [key, isDirectory] : entries) {
    if (isDirectory) {
      dirs.insert(rootText + key);
      continue;
    }
    std::string digest = fileDigest(collapseDoubleSlashes(rootText + key));
    // A file that cannot be read is left out of the list instead of being entered with an empty
    // digest.
    if (!digest.empty()) hashes[key.substr(prefixLength)] = digest;
  }
  return true;
}

bool ResourceManager::readHash(const char* bytes, size_t length, HashMap& hashes, DirSet& dirs) {
  if (!bytes || length == 0) return false;
  const char* end = bytes + length;
  for (const char* lineStart = bytes;;) {
    const char* lineEnd = static_cast<const char*>(std::memchr(lineStart, '\n', end - lineStart));
    if (!lineEnd) break;  // a last line without its line feed is not read
    readLine(std::string(lineStart, lineEnd), hashes, dirs);
    lineStart = lineEnd + 1;
  }
  return true;
}

std::string ResourceManager::formatHash(const HashMap& hashes) {
  std::string list;
  for (const auto& [path, digest] : hashes) list += path + " " + digest + "\n";
  return list;
}

bool ResourceManager::diffHashMake(const HashMap* old, const HashMap* current,
                                   const HashMap* local) {
  if (!old || !current) return false;
  // Both maps start full and are thinned out. With old a=1, b=2, c=3 and current a=1, b=9, d=4,
  // the fetch map ends as b and d, and the delete map as c if `local` is null or holds it.
  m_fetchMap = *current;
  m_deleteMap = *old;
  for (auto it = m_deleteMap.begin(); it != m_deleteMap.end();) {
    auto fetched = m_fetchMap.find(it->first);
    bool inCurrent = fetched != m_fetchMap.end();
    if (inCurrent && fetched->second == it->second) m_fetchMap.erase(fetched);
    // A file still listed (changed or not) is not deleted; nor one not on disk.
    bool keep = !inCurrent && (!local || local->count(it->first) > 0);
    // erase returns the following entry, so the walk goes on without using the iterator it has
    // just invalidated.
    it = keep ? std::next(it) : m_deleteMap.erase(it);
  }
  return true;
}

void ResourceManager::compareWithDevice(const std::string& packagedList,
                                        const std::string& downloadedList) {
  HashMap known;
  DirSet ignoredDirs;
  readHash(packagedList.data(), packagedList.size(), known, ignoredDirs);

  HashMap onDisk;
  makeHash(kResourceDirectory, GameUtil::getWritablePath().c_str(), onDisk, ignoredDirs);
  // Assignment overwrites the packaged digest, because the copy on disk is the one to be judged
  // against the downloaded list.
  for (const auto& [path, digest] : onDisk) known[path] = digest;

  // This has to come before the downloaded list is read, since that reading fills m_dirSet.
  Clear();
  HashMap downloaded;
  // Without a list to compare with, every downloaded file would count as gone.
  readHash(downloadedList.data(), downloadedList.size(), downloaded, m_dirSet);
  if (downloaded.empty()) return;
  // Passing onDisk as `local` keeps files known only from the packaged list out of the delete map.
  diffHashMake(&known, &downloaded, &onDisk);
}

std::string ResourceManager::readPackagedList() {
  std::string bytes;
  engine::FileUtils::getInstance()->readFile(kPackagedList, bytes);
  return bytes;
}

bool ResourceManager::readDownloadedList(std::string& list) {
  list.clear();
  const std::string archive = GameUtil::getWritablePath() + kDownloadedArchive;
  auto* files = engine::FileUtils::getInstance();
  if (!files->isFileExist(archive)) return true;
  if (files->readFileFromZip(archive, "", list, kMaxDownloadedListBytes)) return true;
  engine::logError("the downloaded hash list %s is refused", kDownloadedArchive);
  return false;
}

std::string ResourceManager::fileDigest(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  crypto::Md5 digester;
  unsigned char digest[crypto::kMd5Size];
  char buffer[64 * 1024];
  bool ok = true;
  while (ok && file) {
    file.read(buffer, sizeof buffer);
    std::streamsize n = file.gcount();
    // The last read usually falls short and fails the stream, yet its bytes still count, so gcount
    // decides and not the stream's state.
    if (n > 0) ok = digester.update(buffer, static_cast<size_t>(n));
  }
  // eof tells a file read to its end from one broken off by a read error, which must not yield a
  // digest of half the bytes.
  ok = ok && file.eof() && digester.finish(digest);
  if (!ok) return {};
  std::string hex;
  for (unsigned char byte : digest) hex += GameUtil::charToHex(byte);
  return hex;
}

bool ResourceManager::isSafeRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
  if (!utf8::is_valid(path.begin(), path.end())) return false;
  for (const std::string& part : GameUtil::split(path, '/')) {
    // Only a whole part equal to ".." is refused: "a/../b" fails, while "a..b/c" passes.
    if (part == "..") return false;
  }
  return true;
}
