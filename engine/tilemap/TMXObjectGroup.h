#pragma once
// An object group of a tile map: named objects (positions, sizes, properties) that a
// game places things by. Plain data; nothing of it is a node.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// A tile map's name-to-text properties (a map's, a layer's, a tile's, an object's).
using TMXProperties = std::map<std::string, std::string>;

struct TMXObject {
  int id = 0;
  std::string name;
  std::string type;  // the "type" attribute, or "class" in newer files
  // In map pixels, y measured up from the far end of the map's row axis (the map's
  // pixel height minus the file's y and the object's height), as the engine's y runs.
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  std::uint32_t gid = 0;  // a tile object's tile, 0 otherwise
  bool visible = true;
  TMXProperties properties;
};

class TMXObjectGroup {
 public:
  TMXObjectGroup() = default;
  explicit TMXObjectGroup(std::string name) : name_(std::move(name)) {}

  const std::string& getGroupName() const { return name_; }
  bool isVisible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  const TMXProperties& getProperties() const { return properties_; }
  TMXProperties& properties() { return properties_; }
  // In file order.
  const std::vector<TMXObject>& getObjects() const { return objects_; }
  void addObject(TMXObject object) { objects_.push_back(std::move(object)); }
  // The first object of that name, or null.
  const TMXObject* getObject(const std::string& name) const;

 private:
  std::string name_;
  bool visible_ = true;
  TMXProperties properties_;
  std::vector<TMXObject> objects_;
};

}  // namespace engine
