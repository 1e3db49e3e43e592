#pragma once
// A tile map as a node: its layers are its children (in file order, z-order by
// index; a layer taken off the map is no longer found by name), its object groups and tile
// properties are kept beside them. Nothing is drawn; sizes and positions are in points at the
// content scale of the moment the map is made, the tile size in the file's pixels.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/tilemap/TMXMapInfo.h"

namespace engine {

class TMXLayer;

class TMXTiledMap : public Node {
 public:
  // Public for createAndInit; build maps with create().
  TMXTiledMap();
  // The map file found through the file search paths, its external tilesets beside
  // it; null, with one error line saying why, when it is missing or refused.
  static TMXTiledMap* create(const std::string& tmxFile);
  static TMXTiledMap* createWithInfo(const TMXMapInfo& info);

  TMXOrientation getMapOrientation() const { return orientation_; }
  // In tiles.
  const Size& getMapSize() const { return mapSize_; }
  // In pixels.
  const Size& getTileSize() const { return tileSize_; }

  // The first layer child of that name, or null.
  TMXLayer* getLayer(const std::string& name) const;
  // The first object group of that name, or null.
  const TMXObjectGroup* getObjectGroup(const std::string& name) const;
  const std::vector<TMXObjectGroup>& getObjectGroups() const { return objectGroups_; }
  // The properties of a tile id (flip bits are ignored); null when it has none.
  const TMXProperties* getPropertiesForGID(std::uint32_t gid) const;
  const TMXProperties& getProperties() const { return properties_; }
  // The empty text when the map has no such property.
  std::string getProperty(const std::string& name) const;

 private:
  bool initWithInfo(const TMXMapInfo& info);

  TMXOrientation orientation_ = TMXOrientation::Orthogonal;
  Size mapSize_;
  Size tileSize_;
  std::vector<TMXObjectGroup> objectGroups_;
  std::map<std::uint32_t, TMXProperties> tileProperties_;
  TMXProperties properties_;
};

}  // namespace engine
