/*
 * Finds an object by linear scan; a later addObject can invalidate the returned pointer.
 */
#include "engine/tilemap/TMXObjectGroup.h"

namespace engine {

const TMXObject* TMXObjectGroup::getObject(const std::string& name) const {
  for (const TMXObject& object : objects_) {
    if (object.name == name) return &object;
  }
  return nullptr;
}

}  // namespace engine
