/*
 * Finds pictures by name and reads their size from the PNG header without decoding the image.
 * getPicture keeps an entry for each name, failures included, so a name is looked up at most once
 * between purges; getContentSize turns that entry into points.
 */
#include "engine/scene/TextureCache.h"

#include <cstring>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// 8 bytes of signature, 4 of chunk length, 4 of chunk type, then 4 each for width (offset 16) and
// height (offset 20).
constexpr size_t kPngHeaderLength = 24;

// PNG stores integers high byte first, so the bytes 0, 0, 1, 0 give 256 whatever the byte order of
// the machine.
std::uint32_t bigEndian32(const unsigned char* bytes) {
  return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
         (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
}

// A PNG file's size from its header chunk: signature, chunk length, "IHDR", width, height.
bool readPngSize(const std::string& path, Size& size) {
  std::ifstream file(path, std::ios::binary);
  unsigned char header[kPngHeaderLength];
  // A file shorter than the header fails here, so the checks below never read bytes that were not
  // filled.
  if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  if (std::memcmp(header, kPngSignature, sizeof kPngSignature) != 0 ||
      std::memcmp(header + 12, "IHDR", 4) != 0) {
    return false;
  }
  const std::uint32_t width = bigEndian32(header + 16);
  const std::uint32_t height = bigEndian32(header + 20);
  if (width == 0 || height == 0) return false;
  size = Size(static_cast<float>(width), static_cast<float>(height));
  return true;
}

}  // namespace

const TextureCache::Picture& TextureCache::getPicture(const std::string& fileName) {
  auto found = pictures_.find(fileName);
  if (found != pictures_.end()) return found->second;

  Picture picture;
  picture.fullPath = FileUtils::getInstance()->fullPathForFilename(fileName);
  if (!picture.fullPath.empty()) {
    picture.sizeKnown = readPngSize(picture.fullPath, picture.pixelSize);
  }
  if (!picture.sizeKnown && reportedMissing_.insert(fileName).second) {
    if (picture.fullPath.empty()) {
      logWarning("picture not found, showing a placeholder: %s", fileName.c_str());
    } else {
      logWarning("picture size unknown (not a PNG file), showing a placeholder: %s",
                 fileName.c_str());
    }
  }
  // Adding to a map does not move its other elements, so the returned reference holds until
  // removeAllTextures.
  return pictures_.emplace(fileName, std::move(picture)).first->second;
}

Size TextureCache::getContentSize(const std::string& fileName) {
  const Picture& picture = getPicture(fileName);
  if (!picture.sizeKnown) return Size(kPlaceholderEdge, kPlaceholderEdge);
  float scale = Director::getInstance()->getContentScaleFactor();
  // Keeps the division below from a zero or negative scale. At scale 2, 128 pixels become 64
  // points.
  if (scale <= 0.0f) scale = 1.0f;
  return Size(picture.pixelSize.width / scale, picture.pixelSize.height / scale);
}

void TextureCache::removeAllTextures() {
  pictures_.clear();
  ++purgeCount_;
}

}  // namespace engine
