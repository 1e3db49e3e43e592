#pragma once
// The tile ids of one layer, decoded from the text of its <data> element: comma
// separated ("csv") or base64 of little-endian 32-bit ids, raw or compressed with
// zlib or gzip. The result always holds exactly the layer's tile count: data that
// is short, long, malformed or inflates past that size is refused, so a hostile
// map can never make the reader allocate more than the layer needs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// `encoding` and `compression` are the <data> element's attributes ("" when absent).
// False, with `error` saying why, for data that does not give exactly `tileCount` ids.
bool decodeTileData(const std::string& text, const std::string& encoding,
                    const std::string& compression, std::size_t tileCount,
                    std::vector<std::uint32_t>& gids, std::string& error);

// Standard base64 with optional padding; white space is skipped. False for any
// other character, misplaced padding or a cut final group.
bool decodeBase64(const std::string& text, std::string& bytes);

}  // namespace engine
