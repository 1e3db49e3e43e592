/*
 * Turns the XML text of a tile map into a TMXMapInfo, checking sizes, ids and flags on the way.
 * parse builds the document and hands its root to a Reader, which fills a local map step by step:
 * map attributes first, then the tilesets, then layers and object groups in file order. That order
 * matters, because layers and objects are checked against the map size and the tile ids the
 * tilesets cover. The first problem stops the reading and leaves its reason in the error text, and
 * the caller's map is replaced only when everything was accepted.
 */
#include "engine/tilemap/TMXMapInfo.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/tilemap/TMXTileData.h"

namespace engine {

namespace {

using tinyxml2::XMLElement;

// The highest tile id that leaves the flag bits clear; a larger number would be taken for a
// smaller id with flags set.
constexpr std::uint32_t kMaxGid = ~kTMXFlagsMask;

// Elements named `name` directly under `parent`.
template <typename Visit>
bool forEachChild(const XMLElement* parent, const char* name, Visit visit) {
  // A visitor returning false ends the walk at once, and that false is passed on, so a failure
  // inside a visitor reaches the caller. Having no such child counts as success.
  for (const XMLElement* child = parent->FirstChildElement(name); child;
       child = child->NextSiblingElement(name)) {
    if (!visit(child)) return false;
  }
  return true;
}

// An absent attribute and an empty one look the same here; code that must tell them apart asks the
// element itself.
std::string text(const XMLElement* element, const char* attribute) {
  const char* value = element->Attribute(attribute);
  return value ? value : "";
}

// Whole-text integer and number attributes: "12px" or "1e999" are errors, not 12 or inf.
bool integerAttribute(const XMLElement* element, const char* attribute, long long fallback,
                      long long& out) {
  const char* value = element->Attribute(attribute);
  if (!value) {
    out = fallback;
    return true;
  }
  char* end = nullptr;
  // strtoll reports an overflow through errno but does not clear it on success, so an old value
  // would otherwise look like a failure.
  errno = 0;
  out = std::strtoll(value, &end, 10);
  // end == value means that no digit was read, which makes an attribute that is present but empty
  // an error rather than the fallback.
  return end != value && *end == '\0' && errno == 0;
}

bool numberAttribute(const XMLElement* element, const char* attribute, float fallback, float& out) {
  const char* value = element->Attribute(attribute);
  if (!value) {
    out = fallback;
    return true;
  }
  char* end = nullptr;
  const double number = std::strtod(value, &end);
  // strtod also accepts "nan" and "inf", so finiteness is tested separately. The bound of 1e9
  // keeps the number well within what a float can hold, and out is left untouched on failure.
  if (end == value || *end != '\0' || !std::isfinite(number) || std::fabs(number) > 1e9) {
    return false;
  }
  out = static_cast<float>(number);
  return true;
}

}  // namespace

// Holds the state of one parse. It writes straight into the map it is given, so after a failure
// that map is half filled and must be thrown away, as parse does.
class TMXMapInfo::Reader {
 public:
  Reader(TMXMapInfo& map, const TilesetReader& readTileset, std::string& error)
      : map_(map), readTileset_(readTileset), error_(error) {}

  bool readMap(const XMLElement* root) {
    if (std::strcmp(root->Name(), "map") != 0) return fail("the root element is not a map");
    const std::string orientation = text(root, "orientation");
    if (orientation == "orthogonal") {
      map_.orientation_ = TMXOrientation::Orthogonal;
    } else if (orientation == "isometric") {
      map_.orientation_ = TMXOrientation::Isometric;
    } else {
      return fail("orientation \"" + orientation + "\" is not supported");
    }
    // An absent flag means a finite map.
    long long infinite = 0;
    if (!integerAttribute(root, "infinite", 0, infinite))
      return fail("the map has a bad infinite flag");
    if (infinite != 0) return fail("infinite maps are not supported");

    long long width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    // The fallback of 0 lies below the permitted minimum, so a missing side is refused by the same
    // test as a bad one.
    if (!integerAttribute(root, "width", 0, width) ||
        !integerAttribute(root, "height", 0, height) || width < 1 || height < 1 ||
        width > kMaxMapSide || height > kMaxMapSide) {
      return fail("the map size must be 1 to " + std::to_string(kMaxMapSide) + " tiles a side");
    }
    // The sides are bounded before they are multiplied. This second limit is needed because two
    // permitted sides can still make too large a grid.
    if (static_cast<std::size_t>(width * height) > kMaxLayerTiles) {
      return fail("the map has more than " + std::to_string(kMaxLayerTiles) + " tiles");
    }
    if (!integerAttribute(root, "tilewidth", 0, tileWidth) ||
        !integerAttribute(root, "tileheight", 0, tileHeight) || !validTileSide(tileWidth) ||
        !validTileSide(tileHeight)) {
      return fail("the tile size must be 1 to " + std::to_string(kMaxTileSide) + " pixels");
    }
    map_.width_ = static_cast<int>(width);
    map_.height_ = static_cast<int>(height);
    map_.tileSize_ = Size(static_cast<float>(tileWidth), static_cast<float>(tileHeight));

    if (!readProperties(root, map_.properties_, "the map")) return false;
    // All tilesets are read before the first layer, wherever they stand in the file, since
    // readLayer and readObjectGroup look ids up in them.
    if (!forEachChild(root, "tileset", [&](const XMLElement* e) { return readTileset(e); })) {
      return false;
    }
    if (!checkTilesetsApart()) return false;
    // Layers and object groups keep their order among themselves.
    for (const XMLElement* child = root->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
      // Elements of other names are passed over without an error.
      if (std::strcmp(child->Name(), "layer") == 0 && !readLayer(child)) return false;
      if (std::strcmp(child->Name(), "objectgroup") == 0 && !readObjectGroup(child)) return false;
    }
    return true;
  }

 private:
  static bool validTileSide(long long side) { return side >= 1 && side <= kMaxTileSide; }

  bool fail(const std::string& why) {
    error_ = why;
    return false;
  }

  // <properties><property name=".." value=".."/>...; a value may also be the element's text.
  bool readProperties(const XMLElement* owner, TMXProperties& out, const std::string& where) {
    // Properties are optional, so an owner without the element succeeds with an empty map.
    const XMLElement* properties = owner->FirstChildElement("properties");
    if (!properties) return true;
    return forEachChild(properties, "property", [&](const XMLElement* property) {
      const char* name = property->Attribute("name");
      if (!name) return fail(where + " has a property without a name");
      // The attribute wins over the element's text even when it is empty. A property with neither
      // is stored as empty text, and a repeated name keeps its last value.
      const char* value = property->Attribute("value");
      if (!value) value = property->GetText();
      out[name] = value ? value : "";
      return true;
    });
  }

  bool readTileset(const XMLElement* element) {
    long long firstGid = 0;
    // The first id is taken from the map's own element even for an external tileset, because it
    // says where this map places the tileset among its ids.
    if (!integerAttribute(element, "firstgid", 0, firstGid) || firstGid < 1 || firstGid > kMaxGid) {
      return fail("a tileset's first tile id is missing or out of range");
    }
    const char* source = element->Attribute("source");
    if (!source) return readTilesetBody(element, static_cast<std::uint32_t>(firstGid), "");

    std::string external;
    // The source goes to the callback just as the map spells it. A caller may supply no callback,
    // and then a map with external tilesets is refused.
    if (!readTileset_ || !readTileset_(source, external)) {
      return fail("the tileset \"" + std::string(source) + "\" cannot be read");
    }
    // The document owns its elements, so it has to live until readTilesetBody has copied what it
    // needs.
    tinyxml2::XMLDocument document;
    if (document.Parse(external.data(), external.size()) != tinyxml2::XML_SUCCESS ||
        !document.RootElement() || std::strcmp(document.RootElement()->Name(), "tileset") != 0) {
      return fail("the tileset \"" + std::string(source) + "\" is not a tileset file");
    }
    return readTilesetBody(document.RootElement(), static_cast<std::uint32_t>(firstGid), source);
  }

  bool readTilesetBody(const XMLElement* element, std::uint32_t firstGid,
                       const std::string& source) {
    TMXTilesetInfo tileset;
    tileset.name = text(element, "name");
    tileset.firstGid = firstGid;
    // Messages name an external tileset by its source and an embedded one by its name.
    const std::string where = "tileset \"" + (source.empty() ? tileset.name : source) + "\"";
    long long tileWidth = 0, tileHeight = 0, spacing = 0, margin = 0;
    if (!integerAttribute(element, "tilewidth", 0, tileWidth) ||
        !integerAttribute(element, "tileheight", 0, tileHeight) || !validTileSide(tileWidth) ||
        !validTileSide(tileHeight) || !integerAttribute(element, "spacing", 0, spacing) ||
        !integerAttribute(element, "margin", 0, margin) || spacing < 0 || margin < 0 ||
        spacing > kMaxTileSide || margin > kMaxTileSide) {
      return fail(where + " has a bad tile size, spacing or margin");
    }
    tileset.tileSize = Size(static_cast<float>(tileWidth), static_cast<float>(tileHeight));

    // The tile count: as the file says; else as many tiles as the picture holds.
    long long count = -1;
    if (!integerAttribute(element, "tilecount", -1, count) || count < -1) {
      return fail(where + " has a bad tile count");
    }
    if (const XMLElement* image = element->FirstChildElement("image")) {
      tileset.imageSource = text(image, "source");
      long long imageWidth = 0, imageHeight = 0;
      if (!integerAttribute(image, "width", 0, imageWidth) ||
          !integerAttribute(image, "height", 0, imageHeight) || imageWidth < 0 || imageHeight < 0 ||
          imageWidth > kMaxGid || imageHeight > kMaxGid) {
        return fail(where + " has a bad picture size");
      }
      if (count < 0) {
        // The last tile has no gap after it, so one spacing is added before dividing. With tiles
        // of 32, spacing 2, margin 1 and a picture 136 wide: (136 - 2 + 2) / 34 = 4 columns. A
        // remainder too small for a tile is dropped.
        const long long columns = (imageWidth - 2 * margin + spacing) / (tileWidth + spacing);
        const long long rows = (imageHeight - 2 * margin + spacing) / (tileHeight + spacing);
        // Margins larger than the picture give negative numbers; without the clamp, two of them
        // would multiply to a positive count.
        count = std::max(0LL, columns) * std::max(0LL, rows);
      }
    }
    // A collection of single pictures without a count: its highest tile id says it.
    if (count < 0) {
      count = 0;
      forEachChild(element, "tile", [&](const XMLElement* tile) {
        long long id = 0;
        // Ids 0, 3 and 7 give a count of 8, so gaps are counted too. Bad ids are only skipped
        // here; the pass below over the same elements reports them.
        if (integerAttribute(tile, "id", 0, id) && id >= count && id < kMaxGid) count = id + 1;
        return true;
      });
    }
    // The last id, firstGid + count - 1, must not exceed kMaxGid: a tileset starting at kMaxGid
    // itself may hold one tile. This also keeps the cast to 32 bits below from losing anything.
    if (count > static_cast<long long>(kMaxGid) - firstGid + 1) {
      return fail(where + " has more tiles than tile ids can number");
    }
    tileset.tileCount = static_cast<std::uint32_t>(count);

    const bool tilesRead = forEachChild(element, "tile", [&](const XMLElement* tile) {
      long long id = 0;
      // The presence of the id is tested separately, since the fallback of 0 would quietly attach
      // the properties to the first tile.
      if (!tile->Attribute("id") || !integerAttribute(tile, "id", 0, id) || id < 0 || id >= count) {
        return fail(where + " describes a tile outside the tileset");
      }
      // Ids in a tileset count from 0, while the map's ids start at firstGid: tile 4 of a tileset
      // starting at 101 is 105.
      const std::uint32_t gid = firstGid + static_cast<std::uint32_t>(id);
      TMXProperties properties;
      if (!readProperties(tile, properties, where + " tile " + std::to_string(id))) return false;
      // Tiles without properties get no entry.
      if (!properties.empty()) map_.tileProperties_[gid] = std::move(properties);
      return true;
    });
    if (!tilesRead) return false;
    map_.tilesets_.push_back(std::move(tileset));
    return true;
  }

  bool checkTilesetsApart() {
    std::vector<TMXTilesetInfo>& tilesets = map_.tilesets_;
    // Once sorted by first id, comparing neighbours is enough to find any overlap.
    std::stable_sort(
        tilesets.begin(), tilesets.end(),
        [](const TMXTilesetInfo& a, const TMXTilesetInfo& b) { return a.firstGid < b.firstGid; });
    for (std::size_t i = 1; i < tilesets.size(); ++i) {
      const TMXTilesetInfo& before = tilesets[i - 1];
      // A tileset starting at 1 with 100 tiles ends at id 100, so the next may start at 101 but
      // not at 100.
      if (static_cast<std::uint64_t>(before.firstGid) + before.tileCount > tilesets[i].firstGid) {
        return fail("the tile ids of two tilesets overlap");
      }
    }
    return true;
  }

  bool inSomeTileset(std::uint32_t id) const {
    for (const TMXTilesetInfo& tileset : map_.tilesets_) {
      // The first comparison keeps the unsigned subtraction from wrapping round. A tileset
      // starting at 101 with 4 tiles covers 101 to 104.
      if (id >= tileset.firstGid && id - tileset.firstGid < tileset.tileCount) return true;
    }
    return false;
  }

  bool readLayer(const XMLElement* element) {
    TMXLayerInfo layer;
    layer.name = text(element, "name");
    const std::string where = "layer \"" + layer.name + "\"";
    long long width = 0, height = 0, visible = 1;
    // A layer that leaves out its size takes the map's; one that states it must agree, because
    // tile indexes are worked out with the map's width.
    if (!integerAttribute(element, "width", map_.width_, width) ||
        !integerAttribute(element, "height", map_.height_, height) || width != map_.width_ ||
        height != map_.height_) {
      return fail(where + " is not the size of the map");
    }
    if (!integerAttribute(element, "visible", 1, visible) || (visible != 0 && visible != 1)) {
      return fail(where + " has a bad visible flag");
    }
    layer.visible = visible == 1;
    if (!numberAttribute(element, "opacity", 1.0f, layer.opacity)) {
      return fail(where + " has a bad opacity");
    }
    // An opacity outside the range is clamped rather than refused: 1.5 becomes 1. TMXLayer relies
    // on this when it scales the value to a byte.
    layer.opacity = std::min(1.0f, std::max(0.0f, layer.opacity));
    if (!readProperties(element, layer.properties, where)) return false;

    const std::size_t tileCount = static_cast<std::size_t>(map_.width_) * map_.height_;
    // The limit covers the sum over all layers and is tested before the tile data is decoded, so
    // many layers of a permitted size cannot add up to too much memory.
    if (totalTiles_ + tileCount > kMaxTotalTiles) {
      return fail("the map's layers hold more than " + std::to_string(kMaxTotalTiles) + " tiles");
    }
    totalTiles_ += tileCount;
    const XMLElement* data = element->FirstChildElement("data");
    if (!data) return fail(where + " has no tile data");
    if (data->FirstChildElement("chunk")) return fail(where + " is in chunks (an infinite map)");
    const std::string encoding = text(data, "encoding");
    std::string why;
    // No encoding means one element per tile; otherwise the element's text is decoded, with the
    // expected tile count passed along.
    if (encoding.empty()) {
      if (!readTileElements(data, tileCount, layer.gids, why)) return fail(where + ": " + why);
    } else {
      const char* body = data->GetText();
      if (!decodeTileData(body ? body : "", encoding, text(data, "compression"), tileCount,
                          layer.gids, why)) {
        return fail(where + ": " + why);
      }
    }
    for (std::size_t i = 0; i < layer.gids.size(); ++i) {
      // The flag bits are masked off for the check only; the stored value keeps them for
      // getTileGIDAt. Id 0 is an empty cell and needs no tileset.
      const std::uint32_t id = layer.gids[i] & ~kTMXFlagsMask;
      if (id != 0 && !inSomeTileset(id)) {
        // The index is turned back into column and row: in a map 10 wide, index 23 is reported as
        // (3, 2).
        return fail(where + ": tile id " + std::to_string(id) + " at (" +
                    std::to_string(i % map_.width_) + ", " + std::to_string(i / map_.width_) +
                    ") is in no tileset");
      }
    }
    map_.layers_.push_back(std::move(layer));
    return true;
  }

  // The oldest form: one <tile gid=".."/> element per tile.
  static bool readTileElements(const XMLElement* data, std::size_t tileCount,
                               std::vector<std::uint32_t>& gids, std::string& why) {
    gids.clear();
    gids.reserve(tileCount);
    const bool read = forEachChild(data, "tile", [&](const XMLElement* tile) {
      long long gid = 0;
      // Tested before adding, so the list does not grow past the size reserved for it.
      if (gids.size() == tileCount) {
        why = "the tile data holds more tiles than the layer";
        return false;
      }
      // A missing gid is read as 0, an empty cell. The range is the full 32 bits because the flag
      // bits are part of the number.
      if (!integerAttribute(tile, "gid", 0, gid) || gid < 0 || gid > 0xFFFFFFFFLL) {
        why = "a tile id is out of range";
        return false;
      }
      gids.push_back(static_cast<std::uint32_t>(gid));
      return true;
    });
    // Set only when the walk ran to its end, so that a more exact reason given by the visitor is
    // not overwritten.
    if (read && gids.size() != tileCount) why = "the tile data holds fewer tiles than the layer";
    return read && gids.size() == tileCount;
  }

  bool readObjectGroup(const XMLElement* element) {
    TMXObjectGroup group(text(element, "name"));
    const std::string where = "object group \"" + group.getGroupName() + "\"";
    long long visible = 1;
    if (!integerAttribute(element, "visible", 1, visible) || (visible != 0 && visible != 1)) {
      return fail(where + " has a bad visible flag");
    }
    group.setVisible(visible == 1);
    if (!readProperties(element, group.properties(), where)) return false;
    // The row axis is the map's height in tiles of the tile height, in both orientations.
    const float rowAxis = static_cast<float>(map_.height_) * map_.tileSize_.height;
    const bool objectsRead = forEachChild(element, "object", [&](const XMLElement* e) {
      TMXObject object;
      long long id = 0, gid = 0, objectVisible = 1;
      // The id is held to 31 bits because it is stored as an int, while the gid may use all 32 for
      // its flags. Absent positions and sizes are read as 0.
      if (!integerAttribute(e, "id", 0, id) || id < 0 || id > 0x7FFFFFFF ||
          !integerAttribute(e, "gid", 0, gid) || gid < 0 || gid > 0xFFFFFFFFLL ||
          !integerAttribute(e, "visible", 1, objectVisible) ||
          (objectVisible != 0 && objectVisible != 1) || !numberAttribute(e, "x", 0.0f, object.x) ||
          !numberAttribute(e, "y", 0.0f, object.y) ||
          !numberAttribute(e, "width", 0.0f, object.width) ||
          !numberAttribute(e, "height", 0.0f, object.height)) {
        return fail(where + " has an object with a bad id, tile, position or size");
      }
      // As with layers, the id is checked without its flags and stored with them; 0 means that the
      // object shows no tile.
      const std::uint32_t tile = static_cast<std::uint32_t>(gid) & ~kTMXFlagsMask;
      if (tile != 0 && !inSomeTileset(tile)) {
        return fail(where + ": object tile id " + std::to_string(tile) + " is in no tileset");
      }
      object.id = static_cast<int>(id);
      object.gid = static_cast<std::uint32_t>(gid);
      object.visible = objectVisible == 1;
      object.name = text(e, "name");
      // "class" is consulted only when "type" is absent; an empty "type" is kept as it is.
      object.type = e->Attribute("type") ? text(e, "type") : text(e, "class");
      // Changes y from counting down from the top to counting up from the bottom, which needs the
      // height already read. With 10 rows of 32 the axis is 320, so y 40 with height 20 becomes
      // 260.
      object.y = rowAxis - object.y - object.height;
      if (!readProperties(e, object.properties, where + " object " + std::to_string(id))) {
        return false;
      }
      group.addObject(std::move(object));
      return true;
    });
    if (!objectsRead) return false;
    map_.objectGroups_.push_back(std::move(group));
    return true;
  }

  // Held by reference, as are the callback and the error text, so the Reader must not outlive the
  // parse call that made it.
  TMXMapInfo& map_;
  const TilesetReader& readTileset_;
  std::string& error_;
  std::size_t totalTiles_ = 0;
};

bool TMXMapInfo::parse(const std::string& xml, const TilesetReader& readTileset, TMXMapInfo& out,
                       std::string& error) {
  tinyxml2::XMLDocument document;
  if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
    error = std::string("not well-formed XML: ") + document.ErrorStr();
    return false;
  }
  // Text holding only comments or a declaration can be well formed and still have no root.
  if (!document.RootElement()) {
    error = "the file holds no element";
    return false;
  }
  TMXMapInfo map;
  Reader reader(map, readTileset, error);
  if (!reader.readMap(document.RootElement())) return false;
  // Reached only after a complete read, so a failed parse leaves the caller's map as it was.
  out = std::move(map);
  return true;
}

}  // namespace engine
