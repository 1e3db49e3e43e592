/*
 * Copies one parsed layer into a scene node and answers which tile a cell holds and where it
 * stands. initWithInfo checks the number of tile ids against the map size once, and the lookups
 * rely on that. Rows count down from the top while positions grow upward, so getPositionAt turns
 * the row axis round.
 */
#include "engine/tilemap/TMXLayer.h"

#include <cmath>

namespace engine {

TMXLayer::TMXLayer() = default;

TMXLayer* TMXLayer::create(const TMXMapInfo& map, const TMXLayerInfo& layer, float contentScale) {
  auto* node = new TMXLayer();
  return autoreleasedOrNull(node, node->initWithInfo(map, layer, contentScale));
}

bool TMXLayer::initWithInfo(const TMXMapInfo& map, const TMXLayerInfo& layer, float contentScale) {
  // The negated comparison refuses a NaN scale too, which a test for <= 0 would let through.
  if (!init() || !(contentScale > 0.0f)) return false;
  name_ = layer.name;
  setName(layer.name);
  width_ = map.getWidth();
  height_ = map.getHeight();
  if (layer.gids.size() != static_cast<std::size_t>(width_) * height_) return false;
  gids_ = layer.gids;
  properties_ = layer.properties;
  orientation_ = map.getOrientation();
  // A tile of 64 pixels at a content scale of 2 is 32 points wide.
  tileSize_ = Size(map.getTileSize().width / contentScale, map.getTileSize().height / contentScale);
  setVisible(layer.visible);
  setOpacity(static_cast<GLubyte>(std::lround(layer.opacity * 255.0f)));
  return true;
}

std::uint32_t TMXLayer::getTileGIDAt(const Vec2& tile, std::uint32_t* flags) const {
  if (flags) *flags = 0;
  // NaN fails this test as well. Fractions are cut off below: with width 10, tile (3.7, 2) reads
  // index 2 * 10 + 3 = 23.
  if (!(tile.x >= 0.0f && tile.x < width_ && tile.y >= 0.0f && tile.y < height_)) return 0;
  const std::uint32_t gid =
      gids_[static_cast<std::size_t>(tile.y) * width_ + static_cast<std::size_t>(tile.x)];
  if (flags) *flags = gid & kTMXFlagsMask;
  return gid & ~kTMXFlagsMask;
}

Vec2 TMXLayer::getPositionAt(const Vec2& tile) const {
  if (orientation_ == TMXOrientation::Isometric) {
    // Tile (0, 0) is the top corner of the diamond; columns run down to the right,
    // rows down to the left.
    return Vec2((height_ - 1 + tile.x - tile.y) * tileSize_.width / 2,
                (width_ + height_ - 2 - tile.x - tile.y) * tileSize_.height / 2);
  }
  // In a map of 10 rows with tiles 32 points high, row 0 stands at 288 and row 9 at 0.
  return Vec2(tile.x * tileSize_.width, (height_ - 1 - tile.y) * tileSize_.height);
}

std::string TMXLayer::getProperty(const std::string& name) const {
  const auto found = properties_.find(name);
  return found == properties_.end() ? std::string() : found->second;
}

}  // namespace engine
