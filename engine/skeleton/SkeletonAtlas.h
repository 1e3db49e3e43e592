#pragma once
// The atlas that goes with a skeleton: its page pictures and the named regions cut
// from them, read from the libGDX text format that skeleton tools export. Nothing is
// drawn; the regions tell which pictures a skeleton would show.
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class SkeletonAtlas {
 public:
  struct Region {
    std::string name;
    int page = 0;  // index into getPages()
    Rect bounds;   // in the page's pixels
    bool rotated = false;
  };

  // False, with `error` saying where, for text that is not an atlas (no page, a
  // region before any page, a malformed number).
  static bool parse(const std::string& text, SkeletonAtlas& out, std::string& error);

  const std::vector<std::string>& getPages() const { return pages_; }
  const std::vector<Region>& getRegions() const { return regions_; }
  const Region* findRegion(const std::string& name) const;

 private:
  std::vector<std::string> pages_;
  std::vector<Region> regions_;
};

}  // namespace engine
