/*
 * Finds files by name under the assets root and the writable directory, and reads and replaces
 * them whole. readFile goes through fullPathForFilename, which tries the candidate roots in order,
 * while writes, renames and removals take their path exactly as given. One shared instance holds
 * both directories and the search paths. Whole-file reads and zip extraction collect into a local
 * string and swap it into the caller's only after full success, so a failure leaves the caller's
 * text alone.
 */
#include "engine/storage/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <minizip/unzip.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

// An empty path stays empty, since adding a slash would turn it into the filesystem root.
std::string withSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

// Directories are kept absolute: a relative one would read as a name to look up.
std::string absoluteDirectory(const std::string& path) {
  // With /home/u as the working directory, "./data" becomes "/home/u/data/". An absolute path only
  // gains its slash, and so does a relative one when the working directory cannot be read.
  if (path.empty() || path.front() == '/') return withSlash(path);
  char cwd[4096];
  if (!::getcwd(cwd, sizeof cwd)) return withSlash(path);
  std::string relative = path.compare(0, 2, "./") == 0 ? path.substr(2) : path;
  return withSlash(std::string(cwd) + "/" + relative);
}

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    // write may take fewer bytes than asked, so each round goes on from the first unwritten byte.
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A new file of the owner's only, never one already there: a stale temporary file,
// or a link planted in its place, would otherwise lend the write its mode or carry it
// elsewhere. What is in the way is taken off (a link itself, not what it names) and
// the creation tried once more.
int createTemporaryFile(const std::string& temp) {
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(temp.c_str(), flags, S_IRUSR | S_IWUSR);
  if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0) {
    fd = ::open(temp.c_str(), flags, S_IRUSR | S_IWUSR);
  }
  return fd;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  static FileUtils instance;
  return &instance;
}

FileUtils::FileUtils() {
  const char* dir = std::getenv("TROVASK_WRITABLE_DIR");
  // An unset variable and an empty one are treated alike: both give the default directory under
  // the working directory.
  writablePath_ = absoluteDirectory(dir && *dir ? dir : "writable");
  const char* assets = std::getenv("TROVASK_ASSETS_DIR");
  assetsRoot_ = absoluteDirectory(assets && *assets ? assets : "assets");
}

const std::string& FileUtils::getWritablePath() {
  // Repeated on each call, so a directory newly set by setWritablePath, or removed in the
  // meantime, is made again.
  createDirectory(writablePath_);
  return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
  writablePath_ = absoluteDirectory(path);
}

void FileUtils::setAssetsRoot(const std::string& path) { assetsRoot_ = absoluteDirectory(path); }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  if (filename.empty()) return {};
  if (filename.front() == '/') return isFileExist(filename) ? filename : std::string();
  std::vector<std::string> roots;
  if (searchPaths_.empty()) {
    roots.push_back(assetsRoot_);
    roots.push_back(writablePath_);
  } else {
    for (const auto& p : searchPaths_) {
      // With assets root "/a/", writable directory "/w/" and search paths "img" and "/x", the
      // roots come out as "/a/img/", "/x/", "/w/img/". An absolute search path has no counterpart
      // in the writable directory.
      roots.push_back(!p.empty() && p.front() == '/' ? withSlash(p) : assetsRoot_ + withSlash(p));
    }
    // Downloaded files live in the writable directory under the same relative paths.
    for (const auto& p : searchPaths_) {
      if (p.empty() || p.front() != '/') roots.push_back(writablePath_ + withSlash(p));
    }
  }
  for (const auto& root : roots) {
    std::string candidate = root + filename;
    if (isFileExist(candidate)) return candidate;
  }
  return {};
}

bool FileUtils::isFileExist(const std::string& path) const {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::readFile(const std::string& filename, std::string& out) const {
  std::string path = fullPathForFilename(filename);
  if (path.empty()) return false;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::string data;
  char buffer[64 * 1024];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) data.append(buffer, n);
  // fread returns 0 both at the end of the file and on an error; ferror tells the two apart, so a
  // partial read is not passed off as the whole file.
  bool ok = !std::ferror(file);
  std::fclose(file);
  if (ok) out.swap(data);
  return ok;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
  std::string data;
  // The result may be ignored because a failed read leaves data empty. A caller that must tell an
  // empty file from an unreadable one needs readFile.
  readFile(filename, data);
  return data;
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data,
                                    unsigned mode) const {
  std::string temp = path + ".tmp";
  int fd = createTemporaryFile(temp);
  if (fd < 0) {
    logError("cannot write %s", temp.c_str());
    return false;
  }
  // The mode given to open is narrowed by the process umask, so fchmod sets the exact one, before
  // any byte is written. fsync must come before the rename, or after a crash the target's name
  // could stand for data that never reached the disk.
  bool ok = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
  // close stands first so that the descriptor is released even after a failed step. Its own
  // failure counts too, as it can report a late write error.
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    logError("cannot replace %s", path.c_str());
    ::unlink(temp.c_str());
  }
  return ok;
}

bool FileUtils::createDirectory(const std::string& path) const {
  if (path.empty()) return false;
  std::string current;
  size_t pos = 0;
  while (pos != std::string::npos) {
    // For "/a/b/" the prefixes are "/a", "/a/b" and the whole path. Searching from pos + 1 steps
    // over a leading slash; npos makes substr take everything and then ends the loop.
    pos = path.find('/', pos + 1);
    current = path.substr(0, pos);
    if (current.empty() || isDirectoryExist(current)) continue;
    // EEXIST is tolerated because another process may make the directory after the check; the
    // final test still refuses a plain file of that name.
    if (::mkdir(current.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return isDirectoryExist(path);
}

bool FileUtils::removeFile(const std::string& path) const { return ::unlink(path.c_str()) == 0; }

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool FileUtils::readFileFromZip(const std::string& zipPath, const std::string& entryName,
                                std::string& out, size_t maxBytes) const {
  unzFile zip = unzOpen64(zipPath.c_str());
  if (!zip) {
    logError("%s is no readable zip archive", zipPath.c_str());
    return false;
  }
  // The last argument, 1, asks for a case-sensitive match of the entry name.
  bool ok = entryName.empty() ? unzGoToFirstFile(zip) == UNZ_OK
                              : unzLocateFile(zip, entryName.c_str(), 1) == UNZ_OK;
  unz_file_info64 info{};
  ok = ok && unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK;
  if (!ok) {
    logError("%s: entry %s not found", zipPath.c_str(),
             entryName.empty() ? "(the first)" : entryName.c_str());
  } else if (info.uncompressed_size > maxBytes) {
    // Refused before anything is inflated: a small archive may hold gigabytes. The
    // reader inflates no more than this size, so a header that lies fails its CRC.
    logError("%s: entry of %llu bytes is over the limit of %zu", zipPath.c_str(),
             static_cast<unsigned long long>(info.uncompressed_size), maxBytes);
    ok = false;
  } else if (unzOpenCurrentFile(zip) != UNZ_OK) {
    logError("%s: entry cannot be opened", zipPath.c_str());
    ok = false;
  } else {
    std::string data;
    char buffer[64 * 1024];
    int n;
    while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
      data.append(buffer, static_cast<size_t>(n));
    }
    // A negative read is a damaged entry; the CRC is checked on close.
    ok = unzCloseCurrentFile(zip) == UNZ_OK && n == 0;
    if (ok) {
      out.swap(data);
    } else {
      logError("%s: entry is damaged", zipPath.c_str());
    }
  }
  // Every path after a successful open comes through here, so the archive handle is released on
  // failure as well.
  unzClose(zip);
  return ok;
}

}  // namespace engine
