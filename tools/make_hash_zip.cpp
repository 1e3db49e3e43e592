// Builds the resource hash list of a directory, zipped as the content server ships
// it ("download2hash.zip"), or as the plain packaged list ("assetsHash"):
//   make_hash_zip <resource directory> <output.zip> [entry name]
//   make_hash_zip --plain <resource directory> <output list>
// Paths in the list are relative to the resource directory.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/ResourceManager.h"
#include "engine/storage/FileUtils.h"
#include "tools/HashArchive.h"

namespace {

// Splits "/a/b/resource/" into the root "/a/b/" and the directory "resource".
bool hashListOf(std::string directory, std::string& list) {
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  size_t slash = directory.rfind('/');
  std::string root = slash == std::string::npos ? "" : directory.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? directory : directory.substr(slash + 1);
  if (!engine::FileUtils::getInstance()->isDirectoryExist(directory)) return false;
  ResourceManager::HashMap hashes;
  ResourceManager::DirSet dirs;
  ResourceManager::makeHash(name.c_str(), root.c_str(), hashes, dirs);
  list = ResourceManager::formatHash(hashes);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool plain = argc == 4 && std::strcmp(argv[1], "--plain") == 0;
  if (!plain && (argc < 3 || argc > 4)) {
    std::fprintf(stderr,
                 "usage: %s <resource directory> <output.zip> [entry name]\n"
                 "       %s --plain <resource directory> <output list>\n",
                 argv[0], argv[0]);
    return 2;
  }
  const char* directory = plain ? argv[2] : argv[1];
  const char* output = plain ? argv[3] : argv[2];
  std::string list;
  if (!hashListOf(directory, list)) {
    std::fprintf(stderr, "%s is not a readable directory\n", directory);
    return 1;
  }
  bool written =
      plain ? engine::FileUtils::getInstance()->writeFileAtomically(output, list)
            : tools::writeSingleEntryZip(output, argc == 4 ? argv[3] : "download2hash", list);
  if (!written) {
    std::fprintf(stderr, "cannot write %s\n", output);
    return 1;
  }
  return 0;
}
