/*
 * Points the shared FileUtils at a fresh temporary directory and puts its old settings back on
 * destruction. Written files go under that root, so lookups through FileUtils find them while the
 * object lives.
 */
#include "support/PackagedAssets.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/storage/FileUtils.h"

namespace test {

PackagedAssets::PackagedAssets() {
  auto* files = engine::FileUtils::getInstance();
  previousRoot_ = files->getAssetsRoot();
  previousSearchPaths_ = files->getSearchPaths();
  std::string pattern = (std::filesystem::temp_directory_path() / "trovask-assets-XXXXXX").string();
  // mkdtemp fills in the X's in place, so the slash can only be added afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
  root_ = pattern + "/";
  files->setAssetsRoot(root_);
  files->setSearchPaths({""});
}

PackagedAssets::~PackagedAssets() {
  auto* files = engine::FileUtils::getInstance();
  files->setAssetsRoot(previousRoot_);
  files->setSearchPaths(previousSearchPaths_);
  std::error_code ignored;
  // The error-code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(root_, ignored);
}

void PackagedAssets::write(const std::string& name, const std::string& bytes) const {
  std::filesystem::path path = root_ + name;
  std::filesystem::create_directories(path.parent_path());
  if (!engine::FileUtils::getInstance()->writeFileAtomically(path.string(), bytes)) {
    throw std::runtime_error("cannot write packaged file " + name);
  }
}

void PackagedAssets::writePicture(const std::string& name, int width, int height) const {
  std::string png = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n',
                     0,      0,   0,   13,  'I',  'H',  'D',    'R'};
  for (int value : {width, height}) {
    // Big-endian, width first: 960 becomes 00 00 03 C0.
    for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((value >> shift) & 0xff);
  }
  // Five bytes complete the 13-byte header; four stand in the checksum's place.
  png += std::string(9, '\0');
  write(name, png);
}

}  // namespace test
