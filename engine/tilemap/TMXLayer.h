#pragma once
// One tile layer of a tile map, as a node of the map: its name, its tile ids and
// properties, and where each tile stands. Nothing is drawn; the node's visibility
// and opacity are the layer's.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/tilemap/TMXMapInfo.h"

namespace engine {

class TMXLayer : public Node {
 public:
  // Public for createAndInit; maps make their layers.
  TMXLayer();
  // The layer of `map` at the content scale `contentScale` (pixels per point).
  static TMXLayer* create(const TMXMapInfo& map, const TMXLayerInfo& layer, float contentScale);

  const std::string& getLayerName() const { return name_; }
  // In tiles.
  Size getLayerSize() const {
    return Size(static_cast<float>(width_), static_cast<float>(height_));
  }
  // The id of the tile at column x, row y (from the top), without its flip bits, which
  // go to `flags` when asked; 0 for an empty tile or one outside the layer.
  std::uint32_t getTileGIDAt(const Vec2& tile, std::uint32_t* flags = nullptr) const;
  // The bottom left corner of the tile's picture in the layer's space, in points.
  Vec2 getPositionAt(const Vec2& tile) const;
  const TMXProperties& getProperties() const { return properties_; }
  // The empty text when the layer has no such property.
  std::string getProperty(const std::string& name) const;

 private:
  bool initWithInfo(const TMXMapInfo& map, const TMXLayerInfo& layer, float contentScale);

  std::string name_;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> gids_;
  TMXProperties properties_;
  TMXOrientation orientation_ = TMXOrientation::Orthogonal;
  Size tileSize_;  // points
};

}  // namespace engine
