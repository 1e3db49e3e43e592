#pragma once
// Sprites cut out of texture atlases of the skeleton tools' atlas format (named
// regions of page pictures), one atlas per index of atlasFileName. Its pictures are
// made at twice the design resolution, so a region's pixels are halved into points.
#include <array>
#include <optional>
#include <string>

#include "engine/base/Types.h"
#include "engine/skeleton/SkeletonAtlas.h"

namespace engine {
class Sprite;
}

// The atlas files by index; 0 holds the skill icons.
inline constexpr std::array<const char*, 1> atlasFileName = {"skill_icon.atlas"};

class ImageManager {
 public:
  static constexpr int kSkillIconAtlas = 0;

  // Loads atlas 0.
  ImageManager();

  // Reads the atlas file of `index` and keeps it; keeps none (and logs) when the file
  // cannot be read or is no atlas.
  void setAtlas(int index);
  // Null when that atlas is not loaded.
  const engine::SkeletonAtlas* getAtlas(int index) const;
  bool isSpriteWithAtlas(int index, const std::string& name) const;
  // A new sprite of the region's part of its page picture; null, and no sprite made,
  // without such a region.
  engine::Sprite* getSpriteWithAtlas(int index, const std::string& name) const;
  engine::Sprite* getSkillIcon(const std::string& name) const;
  // The region's place and size in points: each pixel figure halved, rounding down.
  static engine::Rect getRectWithRegion(const engine::SkeletonAtlas::Region& region);

 private:
  const engine::SkeletonAtlas::Region* findRegion(int index, const std::string& name) const;

  std::array<std::optional<engine::SkeletonAtlas>, atlasFileName.size()> m_atlases;
};
