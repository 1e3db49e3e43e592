/*
 * Writes the walk state to five settings keys and reads it back all or nothing. save turns the
 * object list into JSON text; load takes the numbers through storedInt and the list through
 * readObjectList, gathers them in a local state and hands that over only after the last check has
 * passed.
 */
#include "world/DungeonSavedWalk.h"

#include <json/value.h>

#include <climits>
#include <cstring>
#include <utility>

#include "core/GameData.h"
#include "core/JsonParser.h"
#include "core/UserDefaultKey.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "world/DungeonDirection.h"

namespace DungeonSavedWalk {

namespace {

const char* const kListMember = "object";

std::string key(int index) { return GameData::getDataKey(index); }

// False when the key is missing or holds no integer.
bool storedInt(engine::KeyValueFile& store, int index, int& out) {
  if (!store.hasKey(key(index))) return false;
  // An integer key is never written with INT_MIN: it marks a value of another kind.
  const int value = store.getIntegerForKey(key(index), INT_MIN);
  if (value == INT_MIN) return false;
  out = value;
  return true;
}

// Null means the name is absent, which differs from a stored JSON null. The value must be an
// object, so callers test that first.
const Json::Value* findMember(const Json::Value& object, const char* name) {
  return object.find(name, name + std::strlen(name));
}

// A member of an element: 0 when missing, false when present but not an int.
bool memberInt(const Json::Value& element, const char* name, int& out) {
  const Json::Value* member = findMember(element, name);
  if (!member) {
    out = 0;
    return true;
  }
  // isInt also refuses numbers outside the int range, so asInt cannot fail.
  if (!member->isInt()) return false;
  out = member->asInt();
  return true;
}

bool readObject(const Json::Value& element, ObjectInfo& object) {
  if (!element.isObject()) return false;
  int x = 0;
  int y = 0;
  if (!memberInt(element, "type", object.type) || !memberInt(element, "x", x) ||
      !memberInt(element, "y", y) || !memberInt(element, "tag", object.tag) ||
      !memberInt(element, "type2", object.type2) || !memberInt(element, "index", object.index)) {
    return false;
  }
  object.tile = engine::Vec2(x, y);
  // A missing type has been read as 0 and passes; a negative one or one from kObjectTypeCount up
  // refuses the element.
  return object.type >= 0 && object.type < kObjectTypeCount;
}

}  // namespace

std::string objectListText(const std::vector<ObjectInfo>& objects) {
  Json::Value list(Json::arrayValue);
  for (const ObjectInfo& object : objects) {
    Json::Value element(Json::objectValue);
    element["type"] = object.type;
    // Stored as a whole number because memberInt accepts nothing else: 7.9 is written as 7.
    element["x"] = static_cast<int>(object.tile.x);
    element["y"] = static_cast<int>(object.tile.y);
    element["tag"] = object.tag;
    element["type2"] = object.type2;
    element["index"] = object.index;
    list.append(element);
  }
  Json::Value root(Json::objectValue);
  root[kListMember] = list;
  return root.toStyledString();
}

bool readObjectList(const std::string& text, std::vector<ObjectInfo>& objects) {
  Json::Value root;
  if (!JsonParser::parse(text.data(), text.size(), root) || !root.isObject()) return false;
  const Json::Value* list = findMember(root, kListMember);
  if (!list || !list->isArray()) return false;
  // Gathered apart from the caller's list, since a bad element may come after good ones. An empty
  // array is a valid list.
  std::vector<ObjectInfo> read;
  read.reserve(list->size());
  for (const Json::Value& element : *list) {
    ObjectInfo object;
    if (!readObject(element, object)) return false;
    read.push_back(object);
  }
  objects = std::move(read);
  return true;
}

// Nothing is checked here, so the caller must keep cameFrom within -1 to 3, the group index at 0
// or more and the object types in range; otherwise the next load refuses the walk.
bool save(engine::KeyValueFile& store, const DungeonWalkState& state) {
  store.setIntegerForKey(key(UserDefaultKey_TiledMapPositionX),
                         static_cast<int>(state.playerTile.x));
  store.setIntegerForKey(key(UserDefaultKey_TiledMapPositionY),
                         static_cast<int>(state.playerTile.y));
  store.setIntegerForKey(key(UserDefaultKey_TiledMapDirectionInverse), state.cameFrom);
  store.setIntegerForKey(key(UserDefaultKey_TiledMapAppearMonCount), state.nextGroupIndex);
  store.setStringForKey(key(UserDefaultKey_TiledMapObjectList), objectListText(state.objects));
  return store.flush();
}

LoadResult load(engine::KeyValueFile& store, DungeonWalkState& state) {
  int x = 0;
  int y = 0;
  const bool hasX = storedInt(store, UserDefaultKey_TiledMapPositionX, x);
  const bool hasY = storedInt(store, UserDefaultKey_TiledMapPositionY, y);
  // Tested before the other keys, which need not exist when there is no walk. The mark in only one
  // of the two keys counts as an ordinary coordinate.
  if (hasX && hasY && x == GameData::kNoSavedWalk && y == GameData::kNoSavedWalk) {
    return LoadResult::NoSavedWalk;
  }
  DungeonWalkState read;
  const std::string listKey = key(UserDefaultKey_TiledMapObjectList);
  // The tests run left to right and stop at the first failure. read may be half filled by then,
  // but state has not been touched.
  if (!hasX || !hasY || !storedInt(store, UserDefaultKey_TiledMapDirectionInverse, read.cameFrom) ||
      !storedInt(store, UserDefaultKey_TiledMapAppearMonCount, read.nextGroupIndex) ||
      !store.hasKey(listKey) || !readObjectList(store.getStringForKey(listKey), read.objects) ||
      read.cameFrom < kNoDirection || read.cameFrom >= kDirectionCount || read.nextGroupIndex < 0) {
    engine::logWarning(
        "Scene_Dungeon: the saved walk is incomplete or unreadable; it starts afresh");
    return LoadResult::Refused;
  }
  read.playerTile = engine::Vec2(x, y);
  state = std::move(read);
  return LoadResult::Loaded;
}

}  // namespace DungeonSavedWalk
