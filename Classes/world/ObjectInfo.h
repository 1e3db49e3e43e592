#pragma once
// One object of the dungeon walk's map: a road or encounter spot, the start, the boss,
// a box, a heal or a revival point. The walk keeps them in the order they were made.
#include "engine/base/Types.h"

enum ObjectType : int {
  ObjectType_Road = 0,  // a plain road tile or a fixed encounter spot ("Monster")
  ObjectType_Start = 1,
  ObjectType_End = 2,  // the boss
  ObjectType_Box = 3,
  ObjectType_Heal = 4,
  ObjectType_Revival = 5,
};
constexpr int kObjectTypeCount = 6;

// What a box holds (its type2); heal and revival points use 1 unused, 0 used.
enum BoxContent : int {
  BoxContent_None = 0,
  BoxContent_Treasure = 1,
  BoxContent_Event = 2,
  BoxContent_Bag = 3,
};
constexpr int kPointUnused = 1;
constexpr int kPointUsed = 0;

struct ObjectInfo {
  static constexpr int kTagBase = 1000;
  static constexpr int kNoIndex = -1;

  int type = ObjectType_Road;
  engine::Vec2 tile;
  // kTagBase + x * map width + y: the tag of the object's picture on the area map.
  int tag = 0;
  int type2 = 0;
  // A box's key of its treasure, event reward or bag in the entry reply.
  int index = kNoIndex;

  static int tagFor(int x, int y, int mapWidth) { return kTagBase + x * mapWidth + y; }

  bool operator==(const ObjectInfo& other) const {
    return type == other.type && tile == other.tile && tag == other.tag && type2 == other.type2 &&
           index == other.index;
  }
};
