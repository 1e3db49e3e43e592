// Arbitrary bytes as a tile map file: the reader either refuses them or gives a map
// whose every layer holds one id per tile, each empty or in a tileset; the map node
// built from it then answers every tile query, and the walk's conversions stay on it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/GameUtil.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

// One external tileset is known by name, so that path is reached too.
const char kTileset[] =
    R"(<tileset name="town" tilewidth="32" tileheight="32" tilecount="4">)"
    R"(<tile id="1"><properties><property name="road" value="1"/></properties></tile>)"
    R"(</tileset>)";

bool inSomeTileset(const engine::TMXMapInfo& info, std::uint32_t id) {
  for (const engine::TMXTilesetInfo& tileset : info.getTilesets()) {
    if (id >= tileset.firstGid && id - tileset.firstGid < tileset.tileCount) return true;
  }
  return false;
}

void checkMap(const engine::TMXMapInfo& info) {
  const std::size_t tiles = static_cast<std::size_t>(info.getWidth()) * info.getHeight();
  if (info.getWidth() < 1 || info.getHeight() < 1 || tiles > engine::TMXMapInfo::kMaxLayerTiles) {
    std::abort();
  }
  for (const engine::TMXLayerInfo& layer : info.getLayers()) {
    if (layer.gids.size() != tiles) std::abort();
    for (std::uint32_t gid : layer.gids) {
      const std::uint32_t id = gid & ~engine::kTMXFlagsMask;
      if (id != 0 && !inSomeTileset(info, id)) std::abort();
    }
  }

  engine::TMXTiledMap* map = engine::TMXTiledMap::createWithInfo(info);
  if (!map) std::abort();
  const engine::Size size = map->getMapSize();
  for (const engine::TMXLayerInfo& layerInfo : info.getLayers()) {
    const engine::TMXLayer* layer = map->getLayer(layerInfo.name);
    if (!layer) std::abort();
    // The corners and one step beyond each.
    for (float x : {-1.0f, 0.0f, size.width - 1, size.width}) {
      for (float y : {-1.0f, 0.0f, size.height - 1, size.height}) {
        const engine::Vec2 tile(x, y);
        map->getPropertiesForGID(layer->getTileGIDAt(tile));
        GameUtil::valueFromPropertyAndTilePos(tile, map, "road", layerInfo.name);
        const engine::Vec2 back = GameUtil::tilePosFromObjectPosition(
            GameUtil::locationFromTilePos(tile, map, true), map);
        if (back.x < 0 || back.y < 0 || back.x > size.width - 1 || back.y > size.height - 1) {
          std::abort();
        }
      }
    }
  }
  for (const engine::TMXObjectGroup& group : info.getObjectGroups()) {
    for (const engine::TMXObject& object : group.getObjects()) {
      GameUtil::locationFromMapPixelPoint(engine::Vec2(object.x, object.y), map);
    }
  }
  engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string xml(reinterpret_cast<const char*>(data), size);
  const engine::TMXMapInfo::TilesetReader readTileset = [](const std::string& source,
                                                           std::string& text) {
    if (source != "town.tsx") return false;
    text = kTileset;
    return true;
  };
  engine::TMXMapInfo info;
  std::string error;
  if (engine::TMXMapInfo::parse(xml, readTileset, info, error)) {
    checkMap(info);
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
