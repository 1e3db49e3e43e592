#pragma once
// What the engine knows of the pictures it was asked for: where each was found and
// its size. The app's art is not always present: a missing picture is logged once
// per name (a warning) and shown as a square placeholder of kPlaceholderEdge points.
#include <map>
#include <set>
#include <string>

#include "engine/base/Types.h"

namespace engine {

class TextureCache {
 public:
  static constexpr float kPlaceholderEdge = 64.0f;

  struct Picture {
    // Empty when the file was not found.
    std::string fullPath;
    // In pixels; known for PNG files only.
    Size pixelSize;
    bool sizeKnown = false;
  };

  TextureCache() = default;

  // Looks `fileName` up through the file search paths (once, until the next purge).
  const Picture& getPicture(const std::string& fileName);
  // The size a sprite shows `fileName` at: its pixels over the content scale factor,
  // or the placeholder's.
  Size getContentSize(const std::string& fileName);

  // Forgets every picture (after a scene change, to free memory).
  void removeAllTextures();
  int getPurgeCount() const { return purgeCount_; }
  size_t getCachedCount() const { return pictures_.size(); }

 private:
  std::map<std::string, Picture> pictures_;
  // Names already logged as missing; kept across purges so each is logged once.
  std::set<std::string> reportedMissing_;
  int purgeCount_ = 0;
};

}  // namespace engine
