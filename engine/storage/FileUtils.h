#pragma once
// File access of the engine: the writable directory, the packaged assets with
// their search paths, whole-file reads and atomic whole-file writes.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
 public:
  static FileUtils* getInstance();

  // The device's writable directory, absolute and ending in '/'. Created on first use.
  const std::string& getWritablePath();
  void setWritablePath(const std::string& path);

  // Root of the packaged assets (read-only on a device), absolute; ends in '/'.
  const std::string& getAssetsRoot() const { return assetsRoot_; }
  void setAssetsRoot(const std::string& path);

  // Search paths are relative to the assets root (or absolute); "" is the root itself.
  void setSearchPaths(const std::vector<std::string>& paths);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

  // Absolute paths are returned as they are when the file exists; relative names are
  // looked up in each search path in order, then in the writable directory under each
  // relative search path in order (where downloads go). Returns the empty text when
  // nothing is found.
  std::string fullPathForFilename(const std::string& filename) const;

  bool isFileExist(const std::string& path) const;
  bool isDirectoryExist(const std::string& path) const;
  // Whole-file read of a resolved or resolvable name; false when it cannot be read.
  bool readFile(const std::string& filename, std::string& out) const;
  // The same, giving the empty text on failure.
  std::string getStringFromFile(const std::string& filename) const;

  // Replaces `path` with `data` through a temporary file beside it, flushed and renamed
  // over the target: the old file stays whole when any step fails. The temporary file
  // is always made anew with exactly `mode`, whatever was left in its place.
  bool writeFileAtomically(const std::string& path, const std::string& data,
                           unsigned mode = 0644) const;

  // Makes the directory and its missing parents with mode 0755.
  bool createDirectory(const std::string& path) const;
  bool removeFile(const std::string& path) const;
  bool renameFile(const std::string& from, const std::string& to) const;

  // Reads one entry of a zip archive into `out`; an empty entry name takes the
  // archive's first entry. An archive that cannot be read, an entry that is damaged
  // or larger than `maxBytes` once inflated gives false and a log line, and `out`
  // stays as it was.
  bool readFileFromZip(const std::string& zipPath, const std::string& entryName, std::string& out,
                       size_t maxBytes) const;

  // The device language as a two-letter code ("ko", "en", ...), set by the platform.
  const std::string& getDeviceLanguage() const { return deviceLanguage_; }
  void setDeviceLanguage(const std::string& code) { deviceLanguage_ = code; }

 private:
  FileUtils();
  std::string writablePath_;
  std::string assetsRoot_;
  std::vector<std::string> searchPaths_;
  std::string deviceLanguage_ = "en";
};

}  // namespace engine
