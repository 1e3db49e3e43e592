/*
 * Reads atlas text line by line into pages and regions, with blank lines and colons deciding what
 * a line means. A line without a colon names a page or a region, and a line with one describes the
 * region named last. The result is built aside and handed over only when the whole text has been
 * accepted.
 */
#include "engine/skeleton/SkeletonAtlas.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

// Carriage returns are cut too, so files with Windows line ends read the same, and a line holding
// nothing else counts as blank.
std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::string();
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// "12, 34" or "12,34,56,78": up to four integers; false for anything else.
bool readNumbers(const std::string& text, float* out, int count) {
  std::stringstream fields(text);
  std::string field;
  int read = 0;
  while (read < count && std::getline(fields, field, ',')) {
    const std::string value = trim(field);
    char* end = nullptr;
    const long number = std::strtol(value.c_str(), &end, 10);
    // The empty check is needed because strtol stops at once on an empty string and would pass it
    // as 0. A rest after the digits, as in "12.5", is refused.
    if (value.empty() || *end != '\0') return false;
    out[read++] = static_cast<float>(number);
  }
  return read == count;
}

}  // namespace

bool SkeletonAtlas::parse(const std::string& text, SkeletonAtlas& out, std::string& error) {
  SkeletonAtlas atlas;
  std::stringstream lines(text);
  std::string raw;
  int lineNumber = 0;
  // After a blank line (or at the start) the next name is a page; after that, names
  // are regions of that page.
  bool expectPage = true;
  while (std::getline(lines, raw)) {
    ++lineNumber;
    const std::string line = trim(raw);
    if (line.empty()) {
      expectPage = true;
      continue;
    }
    const auto colon = line.find(':');
    if (colon == std::string::npos) {
      if (expectPage) {
        atlas.pages_.push_back(line);
        expectPage = false;
      } else {
        Region region;
        region.name = line;
        // The page named last. It exists by now, since the first name in the text is taken as a
        // page.
        region.page = static_cast<int>(atlas.pages_.size()) - 1;
        atlas.regions_.push_back(region);
      }
      continue;
    }
    if (atlas.pages_.empty()) {
      error = "line " + std::to_string(lineNumber) + ": a property before any page";
      return false;
    }
    const std::string key = trim(line.substr(0, colon));
    // The cast matters: isalpha is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    if (key.empty() || !std::all_of(key.begin(), key.end(), [](char c) {
          return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
        })) {
      error = "line " + std::to_string(lineNumber) + ": not a property";
      return false;
    }
    // Page properties (size, format, filter, repeat) need nothing; region ones give
    // the place and size.
    if (atlas.regions_.empty() ||
        atlas.regions_.back().page != static_cast<int>(atlas.pages_.size()) - 1) {
      // Comparing pages keeps a new page's own "size" from landing on the last region of the page
      // before it: after the second page's name the index is 1, while that region still has 0.
      continue;
    }
    Region& region = atlas.regions_.back();
    const std::string value = trim(line.substr(colon + 1));
    // Zeroed because the branches below store the numbers even when reading failed; the
    // half-filled atlas is then dropped with the error.
    float numbers[4] = {};
    bool ok = true;
    if (key == "xy") {
      ok = readNumbers(value, numbers, 2);
      region.bounds.origin = Vec2(numbers[0], numbers[1]);
    } else if (key == "size") {
      ok = readNumbers(value, numbers, 2);
      region.bounds.size = Size(numbers[0], numbers[1]);
    } else if (key == "bounds") {
      ok = readNumbers(value, numbers, 4);
      region.bounds = Rect(numbers[0], numbers[1], numbers[2], numbers[3]);
    } else if (key == "rotate") {
      // Angles count as well: "90" and "true" both mark the region as rotated.
      region.rotated = value != "false" && value != "0";
    }
    if (!ok) {
      error = "line " + std::to_string(lineNumber) + ": malformed \"" + key + "\"";
      return false;
    }
  }
  if (atlas.pages_.empty()) {
    error = "no page";
    return false;
  }
  // Reached only on success, so a failed parse leaves the caller's atlas as it was.
  out = std::move(atlas);
  return true;
}

// Searches in file order, so the first of several regions with the same name wins. The pointer
// refers into this atlas and lasts no longer than its region list.
const SkeletonAtlas::Region* SkeletonAtlas::findRegion(const std::string& name) const {
  for (const Region& region : regions_) {
    if (region.name == name) return &region;
  }
  return nullptr;
}

}  // namespace engine
