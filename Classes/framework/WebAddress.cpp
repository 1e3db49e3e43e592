/*
 * Tests an address by scheme, length and characters, and passes it to the platform's openUrl call
 * when it meets them all; a refused one leaves only a log line.
 */
#include "framework/WebAddress.h"

#include <algorithm>
#include <cctype>

#include "core/GameUtil.h"
#include "engine/base/Log.h"

namespace {

// `prefix` must be lower case, since only `text` is lowered; the length test comes first because
// std::equal reads prefix.size() characters of `text`.
bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == lower;
         });
}

}  // namespace

bool isWebAddress(const std::string& address) {
  const bool web =
      startsWithIgnoringCase(address, "http://") || startsWithIgnoringCase(address, "https://");
  // A host must follow the scheme, and no control byte may hide in the address.
  const size_t host = address.find("//") + 2;
  return web && address.size() > host && std::none_of(address.begin(), address.end(), [](char c) {
           return std::iscntrl(static_cast<unsigned char>(c));
         });
}

bool openWebAddress(const std::string& address) {
  if (!isWebAddress(address)) {
    engine::logWarning("openWebAddress: not a web address, not opened");
    return false;
  }
  GameUtil::androidCallFunc("openUrl", {address});
  return true;
}
