#pragma once
// Resource hash lists: every resource file by its path relative to the resource
// root and the MD5 digest of its bytes. Comparing the packaged list, the files
// already downloaded and the list downloaded at start tells which files to fetch
// and which to delete. The title scene runs the comparison on a worker thread
// and reads the result once that thread is done; the class has no lock.
#include <cstddef>
#include <map>
#include <set>
#include <string>

class ResourceManager {
 public:
  using HashMap = std::map<std::string, std::string>;  // path -> 32 lower-case hex digits
  using DirSet = std::set<std::string>;

  static ResourceManager* getInstance();

  HashMap m_fetchMap;   // files to download
  HashMap m_deleteMap;  // files to delete
  DirSet m_dirSet;      // the directories of the downloaded list

  void Clear();

  // Lists root + dir recursively into `out` as dir + "/" + name -> is a directory,
  // leaving out ".svn" and ".DS_Store"; false when it is not a readable directory.
  static bool getFileDirList(const char* dir, const char* root, std::map<std::string, bool>& out);
  // The hash list of the files under root + dir, paths relative to dir; the
  // directories go into `dirs` as root + their key.
  static bool makeHash(const char* dir, const char* root, HashMap& hashes, DirSet& dirs);
  // Parses a list: lines of a path, a blank and 32 lower-case hex digits, each ended
  // by a line feed. The first line of a path wins; every directory prefix of an
  // accepted path goes into `dirs`. Lines that are short, malformed or name a path
  // that is absolute or leaves its folder are skipped. False for no bytes.
  static bool readHash(const char* bytes, size_t length, HashMap& hashes, DirSet& dirs);
  // The list text of `hashes`: one "path digest" line each, in path order.
  static std::string formatHash(const HashMap& hashes);
  // Fills the fetch and delete maps from the old and current lists; with `local`,
  // only files it holds are deleted. False when `old` or `current` is missing.
  bool diffHashMake(const HashMap* old, const HashMap* current, const HashMap* local);

  // The title's comparison: the packaged list with the downloaded files over it
  // (their digests win) against the downloaded list, whose directories become
  // m_dirSet. Without a downloaded list nothing is fetched or deleted.
  void compareWithDevice(const std::string& packagedList, const std::string& downloadedList);
  // The packaged "assetsHash"; empty when it is not there.
  static std::string readPackagedList();
  // The first entry of the writable "download2hash.zip" into `list`, which is empty
  // when there is no archive. False (with a log line) for an archive that cannot be
  // read or whose entry is damaged or too large: it counts as a failed download.
  static bool readDownloadedList(std::string& list);

  // The MD5 digest of a file as 32 lower-case hex digits; empty when unreadable.
  static std::string fileDigest(const std::string& path);
  static bool isSafeRelativePath(const std::string& path);

 private:
  ResourceManager() = default;
};
