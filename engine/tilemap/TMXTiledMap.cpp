/*
 * Builds a map node from a file or from parsed data. create reads and parses the file, then passes
 * the result to createWithInfo, where initWithInfo sizes the node, adds one TMXLayer child per
 * layer and copies the object groups and properties. The lookups afterwards search those children
 * and copies, so the pointers they return must not outlive the map.
 */
#include "engine/tilemap/TMXTiledMap.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/tilemap/TMXLayer.h"

namespace engine {

TMXTiledMap::TMXTiledMap() = default;

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
  FileUtils* files = FileUtils::getInstance();
  const std::string path = files->fullPathForFilename(tmxFile);
  std::string xml;
  if (path.empty() || !files->readFile(path, xml)) {
    logError("tile map %s: the file cannot be read", tmxFile.c_str());
    return nullptr;
  }
  // External tilesets are named relative to the map's own folder.
  const std::string folder = path.substr(0, path.find_last_of('/') + 1);
  // Captures locals by reference, so this reader must not be kept beyond create.
  const TMXMapInfo::TilesetReader readTileset = [&](const std::string& source, std::string& text) {
    // For a map at "maps/a.tmx", "t.tsx" is read as "maps/t.tsx"; absolute and empty names are
    // passed on unchanged.
    return files->readFile(source.empty() || source[0] == '/' ? source : folder + source, text);
  };
  TMXMapInfo info;
  std::string error;
  if (!TMXMapInfo::parse(xml, readTileset, info, error)) {
    logError("tile map %s: %s", tmxFile.c_str(), error.c_str());
    return nullptr;
  }
  return createWithInfo(info);
}

TMXTiledMap* TMXTiledMap::createWithInfo(const TMXMapInfo& info) {
  auto* map = new TMXTiledMap();
  return autoreleasedOrNull(map, map->initWithInfo(info));
}

bool TMXTiledMap::initWithInfo(const TMXMapInfo& info) {
  if (!init()) return false;
  const float scale = Director::getInstance()->getContentScaleFactor();
  // Guards the divisions below; written this way round it also refuses NaN.
  if (!(scale > 0.0f)) return false;
  orientation_ = info.getOrientation();
  mapSize_ = Size(static_cast<float>(info.getWidth()), static_cast<float>(info.getHeight()));
  tileSize_ = info.getTileSize();
  const float tileWidth = tileSize_.width / scale;
  const float tileHeight = tileSize_.height / scale;
  // An isometric map spans half a tile per column and per row on both axes. 10x6 tiles of 64x32
  // pixels at scale 2 are 32x16 points each, so the size is 16 * 32 / 2 = 256 by 16 * 16 / 2 =
  // 128; orthogonal it would be 320 by 96.
  if (orientation_ == TMXOrientation::Isometric) {
    const float diagonal = mapSize_.width + mapSize_.height;
    setContentSize(Size(diagonal * tileWidth / 2, diagonal * tileHeight / 2));
  } else {
    setContentSize(Size(mapSize_.width * tileWidth, mapSize_.height * tileHeight));
  }
  int index = 0;
  for (const TMXLayerInfo& layerInfo : info.getLayers()) {
    TMXLayer* layer = TMXLayer::create(info, layerInfo, scale);
    // One failed layer fails the whole map rather than leaving a gap in it.
    if (!layer) return false;
    layer->setContentSize(getContentSize());
    addChild(layer, index++);
  }
  objectGroups_ = info.getObjectGroups();
  tileProperties_ = info.getTileProperties();
  properties_ = info.getProperties();
  return true;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
  for (Node* child : getChildren()) {
    // Children that are not layers are skipped, so other nodes may be added to the map.
    auto* layer = dynamic_cast<TMXLayer*>(child);
    if (layer && layer->getLayerName() == name) return layer;
  }
  return nullptr;
}

const TMXObjectGroup* TMXTiledMap::getObjectGroup(const std::string& name) const {
  for (const TMXObjectGroup& group : objectGroups_) {
    if (group.getGroupName() == name) return &group;
  }
  return nullptr;
}

const TMXProperties* TMXTiledMap::getPropertiesForGID(std::uint32_t gid) const {
  // The keys have their flags cleared, so 0x80000005 must be looked up as 5.
  const auto found = tileProperties_.find(gid & ~kTMXFlagsMask);
  return found == tileProperties_.end() ? nullptr : &found->second;
}

// Returns a copy; a property set to empty text looks the same as a missing one, which
// getProperties can tell apart.
std::string TMXTiledMap::getProperty(const std::string& name) const {
  const auto found = properties_.find(name);
  return found == properties_.end() ? std::string() : found->second;
}

}  // namespace engine
