#pragma once
// A tile map file (the TMX format of the Tiled editor) read into plain data: the map's
// orientation, size and tile size, its tilesets with each tile's properties, its tile
// layers with their ids, and its object groups.
//
// A map file is outside input. Anything malformed or beyond the limits below (sizes,
// tile ids in no tileset, tile data that is cut, long or corrupt, compressed data that
// inflates past its layer) is refused with an error that says what and where; the
// reader allocates no more than the limits allow, whatever the file claims.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/tilemap/TMXObjectGroup.h"

namespace engine {

enum class TMXOrientation { Orthogonal, Isometric };

// The high bits of a layer's tile id that flip or turn the tile; the rest is the id.
constexpr std::uint32_t kTMXFlippedHorizontally = 0x80000000u;
constexpr std::uint32_t kTMXFlippedVertically = 0x40000000u;
constexpr std::uint32_t kTMXFlippedDiagonally = 0x20000000u;
constexpr std::uint32_t kTMXRotatedHexagonal = 0x10000000u;
constexpr std::uint32_t kTMXFlagsMask = 0xF0000000u;

struct TMXTilesetInfo {
  std::string name;
  std::uint32_t firstGid = 0;
  std::uint32_t tileCount = 0;  // ids firstGid to firstGid + tileCount - 1
  Size tileSize;                // pixels
  std::string imageSource;      // the picture the tiles are cut from, "" without one
};

struct TMXLayerInfo {
  std::string name;
  // Row by row from the top: the id of tile (x, y) is gids[y * width + x], flags kept.
  std::vector<std::uint32_t> gids;
  bool visible = true;
  float opacity = 1.0f;  // 0 to 1
  TMXProperties properties;
};

class TMXMapInfo {
 public:
  // Limits that keep a hostile file from taking the memory: each side of the map in
  // tiles, the tiles of a layer, the tiles of all layers together, a tile's side in
  // pixels.
  static constexpr int kMaxMapSide = 1024;
  static constexpr std::size_t kMaxLayerTiles = std::size_t{1} << 20;
  static constexpr std::size_t kMaxTotalTiles = std::size_t{1} << 22;
  static constexpr int kMaxTileSide = 4096;

  // Reads the text of an external tileset (a "source" attribute of a <tileset>) into
  // `text`; false when it cannot be read.
  using TilesetReader = std::function<bool(const std::string& source, std::string& text)>;

  // False, with `error` saying why, for text that is not a map this engine can use.
  static bool parse(const std::string& xml, const TilesetReader& readTileset, TMXMapInfo& out,
                    std::string& error);

  TMXOrientation getOrientation() const { return orientation_; }
  int getWidth() const { return width_; }                // tiles
  int getHeight() const { return height_; }              // tiles
  const Size& getTileSize() const { return tileSize_; }  // pixels
  const TMXProperties& getProperties() const { return properties_; }
  const std::vector<TMXTilesetInfo>& getTilesets() const { return tilesets_; }
  const std::vector<TMXLayerInfo>& getLayers() const { return layers_; }
  const std::vector<TMXObjectGroup>& getObjectGroups() const { return objectGroups_; }
  // Tile properties by id (flags cleared); only tiles that have some.
  const std::map<std::uint32_t, TMXProperties>& getTileProperties() const {
    return tileProperties_;
  }

 private:
  class Reader;

  TMXOrientation orientation_ = TMXOrientation::Orthogonal;
  int width_ = 0;
  int height_ = 0;
  Size tileSize_;
  TMXProperties properties_;
  std::vector<TMXTilesetInfo> tilesets_;
  std::vector<TMXLayerInfo> layers_;
  std::vector<TMXObjectGroup> objectGroups_;
  std::map<std::uint32_t, TMXProperties> tileProperties_;
};

}  // namespace engine
