// Malformed and hostile map files are refused with an error that says why, without
// a crash and without allocating what the file merely claims.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXTileData.h"

namespace {

using engine::TMXMapInfo;

// Takes three bytes at a time as a 24-bit group and writes it as four 6-bit digits, with "=" for
// digits that no input byte reaches. "A" is 0x41, so the group is 0x410000, its first two digits
// are both 16, and the result is "QQ==".
std::string base64(const std::string& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // The cast matters where char is signed: a byte such as 0xFF would otherwise turn negative and
    // set bits above the group.
    unsigned group = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[(group >> 18) & 63];
    out += kDigits[(group >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(group >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[group & 63] : '=';
  }
  return out;
}

// Compresses into a buffer of the largest size zlib can need, then cuts it down. The check is an
// EXPECT because ASSERT cannot be used in a function that returns a value.
std::string zlibPacked(const std::string& bytes) {
  // Goes in as the room available and comes back from compress2 as the bytes really written.
  uLongf size = compressBound(bytes.size());
  std::string out(size, '\0');
  EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(&out[0]), &size,
                      reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(), 9),
            Z_OK);
  out.resize(size);
  return out;
}

// Little-endian ids, as base64 tile data holds them.
std::string idBytes(const std::vector<std::uint32_t>& ids) {
  std::string out;
  for (std::uint32_t id : ids) {
    // Shifting instead of copying memory gives the same order on any machine: id 1 becomes the
    // bytes 1, 0, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((id >> shift) & 0xFF);
  }
  return out;
}

// Covers the ids 1 to 4, which makes 5 the smallest id that belongs to no tileset.
const std::string kTileset =
    R"(<tileset firstgid="1" name="t" tilewidth="64" tileheight="32" tilecount="4"/>)";

// Both arguments go in as raw XML without escaping, so a caller can pass broken values. The
// orientation is fixed here, so cases about the root element or the orientation spell out their
// own text.
std::string map(const std::string& attributes, const std::string& body) {
  return "<map orientation=\"isometric\" " + attributes + ">" + body + "</map>";
}

// A 2 x 2 isometric map with one tileset of ids 1 to 4 and one layer of `data`.
std::string smallMap(const std::string& data) {
  return map(R"(width="2" height="2" tilewidth="64" tileheight="32")",
             kTileset + R"(<layer name="L" width="2" height="2">)" + data + "</layer>");
}

// The compression argument changes only the label. The bytes are packed by zlib whatever it says,
// which is how a case gets data that does not match its declared kind.
std::string zlibLayer(const std::string& bytes, const char* compression = "zlib") {
  return std::string("<data encoding=\"base64\" compression=\"") + compression + "\">" +
         base64(zlibPacked(bytes)) + "</data>";
}

// Turns a parse into one string that tests can compare: the error, or "(accepted)" when the map
// was read. The marker matches none of the expected errors, so a map that slips through fails its
// case and shows up in the message.
std::string refusal(const std::string& xml) {
  TMXMapInfo info;
  std::string error;
  // Stands in for reading external files and refuses each request, so a tileset given by source
  // ends in the "cannot be read" error without touching the disk.
  const auto noFiles = [](const std::string&, std::string&) { return false; };
  if (TMXMapInfo::parse(xml, noFiles, info, error)) return "(accepted)";
  return error;
}

TEST(TileMapRefusalTest, RefusesMalformedMapsSayingWhy) {
  // A valid tile size shared by the cases, so that each is refused for the fault it is about and
  // not for a missing size.
  const std::string sizes = R"(tilewidth="64" tileheight="32")";
  const std::string fourIds = idBytes({1, 2, 3, 4});
  // Half of a valid stream: it starts correctly and then ends early, unlike the case that passes
  // plain ids off as compressed data.
  std::string cut = zlibPacked(fourIds);
  cut.resize(cut.size() / 2);
  // Each error is a fragment to be found in the message. Some values sit right at a limit: a
  // tileset of two tiles has local ids 0 and 1, so tile 2 lies outside, and 4294967296 is one more
  // than 32 bits hold. 2684354565 is 0xA0000005, whose top bits are flip flags in the TMX format,
  // so the error names id 5. As the fourth tile of a 2 x 2 layer it lies at (1, 1), counted from
  // 0.
  const struct {
    std::string xml;
    const char* error;
  } cases[] = {
      {"<map orientation=\"isometric\"", "not well-formed XML"},
      {"", "not well-formed XML"},
      {"<tileset/>", "the root element is not a map"},
      {"<map orientation=\"hexagonal\" width=\"2\" height=\"2\"/>",
       "orientation \"hexagonal\" is not supported"},
      {map("infinite=\"1\" width=\"2\" height=\"2\" " + sizes, ""), "infinite maps"},
      // Sizes: missing, zero, negative, not a number, beyond the limits.
      {map("height=\"2\" " + sizes, ""), "the map size must be 1 to 1024 tiles a side"},
      {map("width=\"0\" height=\"2\" " + sizes, ""), "the map size"},
      {map("width=\"-3\" height=\"2\" " + sizes, ""), "the map size"},
      {map("width=\"6px\" height=\"2\" " + sizes, ""), "the map size"},
      {map("width=\"1025\" height=\"2\" " + sizes, ""), "the map size"},
      {map("width=\"99999999999999999999\" height=\"2\" " + sizes, ""), "the map size"},
      {map(R"(width="2" height="2" tilewidth="0" tileheight="32")", ""), "the tile size"},
      {map(R"(width="2" height="2" tilewidth="64" tileheight="5000")", ""), "the tile size"},
      // Tilesets.
      {map(R"(width="2" height="2" )" + sizes,
           kTileset + R"(<tileset firstgid="3" tilewidth="64" tileheight="32" tilecount="2"/>)"),
       "the tile ids of two tilesets overlap"},
      {map(R"(width="2" height="2" )" + sizes,
           R"(<tileset firstgid="1" tilewidth="64" tileheight="32" tilecount="2"><tile id="2"/></tileset>)"),
       "describes a tile outside the tileset"},
      // Without a count the highest tile id would set it.
      {map(R"(width="2" height="2" )" + sizes,
           R"(<tileset firstgid="1" tilewidth="64" tileheight="32"><tile id="9223372036854775807"/></tileset>)"),
       "describes a tile outside the tileset"},
      {map(R"(width="2" height="2" )" + sizes,
           R"(<tileset firstgid="0" tilewidth="64" tileheight="32" tilecount="2"/>)"),
       "first tile id is missing or out of range"},
      {map(R"(width="2" height="2" )" + sizes,
           R"(<tileset firstgid="4294967000" tilewidth="64" tileheight="32" tilecount="2"/>)"),
       "first tile id is missing or out of range"},
      {map(R"(width="2" height="2" )" + sizes, R"(<tileset firstgid="1" source="../x.tsx"/>)"),
       "the tileset \"../x.tsx\" cannot be read"},
      // Layers.
      {map(R"(width="2" height="2" )" + sizes,
           kTileset +
               R"(<layer name="L" width="3" height="2"><data encoding="csv">1,1,1,1,1,1</data></layer>)"),
       "layer \"L\" is not the size of the map"},
      {smallMap(""), "layer \"L\" has no tile data"},
      {smallMap(R"(<data encoding="csv"><chunk x="0" y="0"/></data>)"), "in chunks"},
      {smallMap(R"(<data encoding="csv">1,2,3</data>)"), "fewer tiles than the layer"},
      {smallMap(R"(<data encoding="csv">1,2,3,4,1</data>)"), "more tiles than the layer"},
      {smallMap(R"(<data encoding="csv">1,2,,4</data>)"), "not a tile id"},
      {smallMap(R"(<data encoding="csv">1,2,3,4x</data>)"), "not a tile id"},
      {smallMap(R"(<data encoding="csv">1,2,3,-4</data>)"), "not a tile id"},
      {smallMap(R"(<data encoding="csv">1,2,3,4294967296</data>)"), "out of range"},
      {smallMap(R"(<data encoding="csv">1,2,3,5</data>)"),
       "layer \"L\": tile id 5 at (1, 1) is in no tileset"},
      {smallMap(R"(<data encoding="csv">1,2,3,2684354565</data>)"), "tile id 5 at (1, 1)"},
      {smallMap(R"(<data><tile gid="1"/><tile gid="2"/><tile gid="3"/></data>)"), "fewer tiles"},
      {smallMap(
           R"(<data><tile gid="1"/><tile gid="1"/><tile gid="1"/><tile gid="1"/><tile gid="1"/></data>)"),
       "more tiles"},
      {smallMap(R"(<data encoding="base64">AQAAAA@@</data>)"), "the base64 tile data is malformed"},
      {smallMap(R"(<data encoding="base64">A</data>)"), "malformed"},
      {smallMap("<data encoding=\"base64\">" + base64(idBytes({1, 2, 3})) + "</data>"),
       "the tile data holds fewer tiles than the layer"},
      {smallMap("<data encoding=\"base64\">" + base64(fourIds + "x") + "</data>"),
       "the tile data holds more tiles than the layer"},
      {smallMap(R"(<data encoding="hex">00</data>)"), "unknown tile data encoding \"hex\""},
      {smallMap(R"(<data encoding="csv" compression="zlib">1,2,3,4</data>)"),
       "cannot be compressed"},
      {smallMap("<data encoding=\"base64\" compression=\"zstd\">" + base64(fourIds) + "</data>"),
       "unknown tile data compression \"zstd\""},
      // Compressed data: corrupt, cut, of the other kind, short, long.
      {smallMap("<data encoding=\"base64\" compression=\"zlib\">" + base64(fourIds) + "</data>"),
       "the compressed data is corrupt or cut short"},
      {smallMap("<data encoding=\"base64\" compression=\"zlib\">" + base64(cut) + "</data>"),
       "corrupt or cut short"},
      {smallMap(zlibLayer(fourIds, "gzip")), "corrupt or cut short"},
      {smallMap(zlibLayer(idBytes({1, 2, 3}))), "the compressed data holds fewer tiles"},
      {smallMap(zlibLayer(idBytes({1, 2, 3, 4, 1}))), "the compressed data holds more tiles"},
      // Objects.
      {map(R"(width="2" height="2" )" + sizes,
           R"(<objectgroup name="G"><object x="nan" y="0"/></objectgroup>)"),
       "object group \"G\" has an object with a bad id, tile, position or size"},
      {map(R"(width="2" height="2" )" + sizes,
           R"(<objectgroup name="G"><object x="1e999" y="0"/></objectgroup>)"),
       "bad id, tile, position or size"},
      {map(R"(width="2" height="2" )" + sizes,
           R"(<objectgroup name="G"><object gid="9" x="0" y="0"/></objectgroup>)"),
       "object tile id 9 is in no tileset"},
      {map(R"(width="2" height="2" )" + sizes, R"(<properties><property value="x"/></properties>)"),
       "the map has a property without a name"},
  };
  for (const auto& c : cases) {
    const std::string error = refusal(c.xml);
    // The XML is cut to 300 characters to keep the failure message readable.
    EXPECT_NE(error.find(c.error), std::string::npos)
        << "expected \"" << c.error << "\", got \"" << error << "\" for " << c.xml.substr(0, 300);
  }
}

TEST(TileMapRefusalTest, ADecompressionBombStopsAtTheLayersSize) {
  // 16 MB of zeros packs into some 16 KB; the reader inflates no more than the
  // layer's 16 bytes before it refuses.
  const std::string bomb = zlibPacked(std::string(16u << 20, '\0'));
  // Makes sure that the input really is small, so the refusal below concerns what it unpacks to
  // and not its own length.
  ASSERT_LT(bomb.size(), 20000u);
  // The layer has 2 x 2 tiles of 4 bytes, so the data is too long from byte 17 on. The whole
  // message is compared, including the layer's name.
  EXPECT_EQ(refusal(smallMap("<data encoding=\"base64\" compression=\"zlib\">" + base64(bomb) +
                             "</data>")),
            "layer \"L\": the compressed data holds more tiles than the layer");
}

TEST(TileMapRefusalTest, LimitsTheTilesOfAllLayersTogether) {
  // Each layer of 1024 x 1024 empty tiles is allowed; the fifth goes past the total.
  const std::string layer = R"(<layer name="Big" width="1024" height="1024">)" +
                            zlibLayer(std::string(4u << 20, '\0')) + "</layer>";
  // One layer is 1024 x 1024 = 1048576 tiles of 4 bytes, which is the 4 << 20 zero bytes packed
  // above. Four of them make exactly 4194304 tiles, the most that is allowed.
  std::string four, five;
  for (int i = 0; i < 4; ++i) four += layer;
  five = four + layer;
  const std::string attributes = R"(width="1024" height="1024" tilewidth="64" tileheight="32")";
  // The limit itself must pass, and so must a side of 1024. Id 0 means an empty tile, so the zeros
  // need no tileset.
  EXPECT_EQ(refusal(map(attributes, kTileset + four)), "(accepted)");
  EXPECT_EQ(refusal(map(attributes, kTileset + five)),
            "the map's layers hold more than 4194304 tiles");
  // One tile too many in height; the table of malformed maps has the same case for the width.
  EXPECT_EQ(refusal(map(R"(width="1024" height="1025" tilewidth="64" tileheight="32")", "")),
            "the map size must be 1 to 1024 tiles a side");
}

TEST(TileMapRefusalTest, DeepNestingIsRefusedByTheXmlReader) {
  // The elements are nested 5000 deep. This map has no tile size either, yet the error must be the
  // XML one, which shows that the reader gives up before the map's attributes are checked.
  std::string deep;
  for (int i = 0; i < 5000; ++i) deep += "<g>";
  EXPECT_NE(refusal(map("width=\"2\" height=\"2\"", deep)).find("not well-formed XML"),
            std::string::npos);
}

TEST(TileMapRefusalTest, Base64AcceptsPaddingOnlyWhereItBelongs) {
  // Missing padding is accepted, but padding that is there must fill the group of four and end the
  // text: "QQ" passes, while "QQ=" and "QQ==QQ==" do not. A lone "Q" carries 6 bits, less than a
  // byte. Spaces and line breaks are skipped, and "-" is refused because it belongs to the URL
  // variant of the alphabet.
  const struct {
    const char* text;
    bool valid;
    const char* bytes;
  } cases[] = {
      {"QQ==", true, "A"},         {"QQ", true, "A"},   {"QUI=", true, "AB"}, {"QUJD", true, "ABC"},
      {" Q U\nJ D ", true, "ABC"}, {"", true, ""},      {"Q", false, ""},     {"QQ=", false, ""},
      {"QQ==QQ==", false, ""},     {"Q===", false, ""}, {"=QQQ", false, ""},  {"QU-D", false, ""},
  };
  for (const auto& c : cases) {
    std::string bytes;
    EXPECT_EQ(engine::decodeBase64(c.text, bytes), c.valid) << c.text;
    // What the output holds after a refusal is left open, so the bytes are compared for valid text
    // only.
    if (c.valid) {
      EXPECT_EQ(bytes, c.bytes) << c.text;
    }
  }
}

}  // namespace
