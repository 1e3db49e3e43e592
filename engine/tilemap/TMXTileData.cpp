/*
 * Turns the text of a layer's tile data into exactly tileCount ids, flip bits kept. decodeTileData
 * picks the path: csv goes straight to decodeCsv, while base64 passes through decodeBase64, then
 * inflateExactly if compressed, and last a loop that builds each id from four bytes. A failing
 * step returns false with the error set here or in the helper. The contents of gids mean something
 * only after true, since a refused csv can leave it partly filled.
 */
#include "engine/tilemap/TMXTileData.h"

#include <zlib.h>

#include <cctype>

namespace engine {

namespace {

constexpr std::size_t kBytesPerTile = 4;

// Gives -1 for '=' and blanks too, so decodeBase64 must handle those before it calls this.
int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// The cast matters: isspace is undefined for a negative char, which bytes above 127 can be.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool decodeCsv(const std::string& text, std::size_t tileCount, std::vector<std::uint32_t>& gids,
               std::string& error) {
  gids.clear();
  gids.reserve(tileCount);
  std::size_t at = 0;
  while (true) {
    while (at < text.size() && isBlank(text[at])) ++at;
    // Blank text ends here with no ids, and the count check below decides. After a comma gids is
    // not empty, so a trailing comma as in "1,2," goes on and is refused for having no digits.
    if (at == text.size() && gids.empty()) break;
    std::uint64_t value = 0;
    std::size_t digits = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
      value = value * 10 + static_cast<unsigned>(text[at] - '0');
      // Tested after each digit, so the 64-bit value cannot wrap however long the number is:
      // 4294967295 passes, 4294967296 is refused.
      if (value > 0xFFFFFFFFu) {
        error = "a tile id of the csv data is out of range";
        return false;
      }
      ++at;
      ++digits;
    }
    if (digits == 0) {
      error = "the csv data holds something that is not a tile id";
      return false;
    }
    // Checked before the push, so gids never outgrows its reservation.
    if (gids.size() == tileCount) {
      error = "the csv data holds more tiles than the layer";
      return false;
    }
    gids.push_back(static_cast<std::uint32_t>(value));
    while (at < text.size() && isBlank(text[at])) ++at;
    if (at == text.size()) break;
    if (text[at] != ',') {
      error = "the csv data holds something that is not a tile id";
      return false;
    }
    ++at;
  }
  if (gids.size() != tileCount) {
    error = "the csv data holds fewer tiles than the layer";
    return false;
  }
  return true;
}

// Inflates into exactly `size` bytes; a stream that is cut, corrupt or longer is refused
// without ever growing the buffer.
bool inflateExactly(const std::string& packed, bool gzip, std::size_t size, std::string& out,
                    std::string& error) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own.
  if (inflateInit2(&stream, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) {
    error = "the decompressor could not start";
    return false;
  }
  out.assign(size, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
  stream.avail_out = static_cast<uInt>(size);
  // Input that runs out early makes inflate return Z_BUF_ERROR for lack of progress, which ends
  // the loop.
  int result = Z_OK;
  while (result == Z_OK && stream.avail_out > 0) result = inflate(&stream, Z_NO_FLUSH);
  bool overflow = false;
  if (result == Z_OK) {
    // The layer is full: the stream must end here, without a byte more.
    unsigned char extra = 0;
    // A full buffer does not prove the stream has ended, as its trailer may still be unread. One
    // spare byte tells the cases apart: either inflate reaches Z_STREAM_END or it writes a byte
    // too many.
    stream.next_out = &extra;
    stream.avail_out = 1;
    result = inflate(&stream, Z_NO_FLUSH);
    overflow = stream.avail_out == 0;
  }
  const uLong produced = stream.total_out;
  inflateEnd(&stream);
  // Tested before the result, because an overlong stream can still report Z_OK here and would be
  // called corrupt.
  if (overflow) {
    error = "the compressed data holds more tiles than the layer";
    return false;
  }
  if (result != Z_STREAM_END) {
    error = "the compressed data is corrupt or cut short";
    return false;
  }
  // A stream can end properly yet early: for a 2x2 layer 16 bytes are due, and one that ends after
  // 12 leaves zero fill behind.
  if (produced != size) {
    error = "the compressed data holds fewer tiles than the layer";
    return false;
  }
  return true;
}

}  // namespace

bool decodeBase64(const std::string& text, std::string& bytes) {
  bytes.clear();
  bytes.reserve(text.size() / 4 * 3);
  // Only the low `bits` bits are still pending; older ones shift out harmlessly since the type is
  // unsigned. For "TW" the values 19 and 22 give 1238 with 12 bits, and 1238 >> 4 is 77, the byte
  // 'M'.
  unsigned buffer = 0;
  int bits = 0;
  int inGroup = 0;
  int padding = 0;
  for (char c : text) {
    if (isBlank(c)) continue;
    if (c == '=') {
      // Padding ends the data: only in the last two places of a group.
      if (inGroup < 2 || ++padding > 2) return false;
      // Padding counts as a place in the group, so "TQ==" returns to 0 and passes, while "TQ="
      // stops at 3 and fails at the end.
      if (++inGroup == 4) inGroup = 0;
      continue;
    }
    const int value = base64Value(c);
    if (value < 0 || padding > 0) return false;
    buffer = (buffer << 6) | static_cast<unsigned>(value);
    bits += 6;
    inGroup = (inGroup + 1) % 4;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<char>((buffer >> bits) & 0xFF));
    }
  }
  // Unpadded data may end after two or three characters of a group, never after one;
  // padded data must fill its group.
  if (padding > 0) return inGroup == 0;
  return inGroup != 1;
}

bool decodeTileData(const std::string& text, const std::string& encoding,
                    const std::string& compression, std::size_t tileCount,
                    std::vector<std::uint32_t>& gids, std::string& error) {
  if (encoding == "csv") {
    if (!compression.empty()) {
      error = "csv data cannot be compressed";
      return false;
    }
    return decodeCsv(text, tileCount, gids, error);
  }
  if (encoding != "base64") {
    error = "unknown tile data encoding \"" + encoding + "\"";
    return false;
  }
  std::string packed;
  if (!decodeBase64(text, packed)) {
    error = "the base64 tile data is malformed";
    return false;
  }
  std::string raw;
  if (compression.empty()) {
    raw = std::move(packed);
  } else if (compression == "zlib" || compression == "gzip") {
    if (!inflateExactly(packed, compression == "gzip", tileCount * kBytesPerTile, raw, error)) {
      return false;
    }
  } else {
    error = "unknown tile data compression \"" + compression + "\"";
    return false;
  }
  // Inflated data already has this size, so the test is for uncompressed data. It counts bytes, so
  // a single stray byte after the last id is refused as well.
  if (raw.size() != tileCount * kBytesPerTile) {
    error = raw.size() < tileCount * kBytesPerTile
                ? "the tile data holds fewer tiles than the layer"
                : "the tile data holds more tiles than the layer";
    return false;
  }
  gids.resize(tileCount);
  for (std::size_t i = 0; i < tileCount; ++i) {
    // Unsigned bytes keep the widening free of sign extension, and the shifts work on any host
    // byte order: 05 00 00 80 becomes 0x80000005, tile 5 flipped horizontally.
    const auto* b = reinterpret_cast<const unsigned char*>(raw.data() + i * kBytesPerTile);
    gids[i] = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
              static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
  }
  return true;
}

}  // namespace engine
