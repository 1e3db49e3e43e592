/*
 * Turns skeleton JSON and its atlas text into shared data, and falls back to one common
 * placeholder when either cannot be used. load asks the cache, reads both files, runs parse and
 * then the atlas parser, and caches the result only if both succeed. parse takes bounds, bones,
 * slots, skins and animations in turn and gives null at the first error it reports. The cache and
 * the set of reported names belong to the whole process and are not locked here, so callers must
 * not use them from several threads at once.
 */
#include "engine/skeleton/SkeletonData.h"

#include <json/reader.h>
#include <json/value.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

constexpr int kNestingLimit = 64;
constexpr double kDegrees = 3.14159265358979323846 / 180.0;

// The scale is part of the key because parse multiplies it into the stored positions: the same
// files at 1 and at 0.5 are two separate entries.
struct CacheKey {
  std::string jsonFile;
  std::string atlasFile;
  float scale;
  bool operator<(const CacheKey& other) const {
    if (jsonFile != other.jsonFile) return jsonFile < other.jsonFile;
    if (atlasFile != other.atlasFile) return atlasFile < other.atlasFile;
    return scale < other.scale;
  }
};

// A static inside the function is built on first use, so a call made while other globals are being
// set up still finds a ready map.
std::map<CacheKey, std::shared_ptr<const SkeletonData>>& cache() {
  static std::map<CacheKey, std::shared_ptr<const SkeletonData>> loaded;
  return loaded;
}

// Names already logged as missing, so each is logged once.
std::set<std::string>& reportedMissing() {
  static std::set<std::string> names;
  return names;
}

bool parseJson(const std::string& text, Json::Value& out, std::string& error) {
  Json::CharReaderBuilder builder;
  // Bounds the depth of nested values, and with it the recursion of latestKeyTime. The reader
  // throws when the limit is passed, which is why the parse sits in a try block.
  builder["stackLimit"] = kNestingLimit;
  builder["collectComments"] = false;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  try {
    if (!reader->parse(text.data(), text.data() + text.size(), &out, &error)) return false;
  } catch (const Json::Exception& failure) {
    error = failure.what();
    return false;
  }
  return true;
}

// A number member: `fallback` when absent; false when present and not a number.
bool number(const Json::Value& object, const char* key, double fallback, double& out) {
  const Json::Value& value = object[key];
  // A member explicitly set to null also takes the fallback.
  if (value.isNull()) {
    out = fallback;
    return true;
  }
  if (!value.isNumeric()) return false;
  out = value.asDouble();
  return true;
}

// The latest "time" of any key frame in a timeline tree.
float latestKeyTime(const Json::Value& node) {
  // Starts at 0, so a tree without key times gives a length of 0.
  float latest = 0.0f;
  if (node.isObject()) {
    const Json::Value& time = node["time"];
    if (time.isNumeric()) latest = time.asFloat();
    for (const std::string& member : node.getMemberNames()) {
      if (member != "time") latest = std::max(latest, latestKeyTime(node[member]));
    }
  } else if (node.isArray()) {
    for (const Json::Value& element : node) latest = std::max(latest, latestKeyTime(element));
  }
  return latest;
}

// A bone's transform in skeleton space: a point (px, py) of the bone lands at (a*px + b*py + x,
// c*px + d*py + y). x and y already include the load scale, while a to d do not. The defaults are
// the identity.
struct BoneWorld {
  double a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
};

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::parse(const std::string& text, float scale,
                                                  std::string& error) {
  Json::Value root;
  if (!parseJson(text, root, error)) return nullptr;
  if (!root.isObject()) {
    error = "not a JSON object";
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();

  const Json::Value& header = root["skeleton"];
  // A missing header is accepted and leaves the bounds at their default.
  if (header.isObject()) {
    double x, y, width, height;
    if (!number(header, "x", 0, x) || !number(header, "y", 0, y) ||
        !number(header, "width", 0, width) || !number(header, "height", 0, height)) {
      error = "malformed \"skeleton\" bounds";
      return nullptr;
    }
    data->bounds_ = Rect(static_cast<float>(x * scale), static_cast<float>(y * scale),
                         static_cast<float>(width * scale), static_cast<float>(height * scale));
  }

  const Json::Value& bones = root["bones"];
  if (!bones.isNull() && !bones.isArray()) {
    error = "\"bones\" is not an array";
    return nullptr;
  }
  std::map<std::string, BoneWorld> worlds;
  // A missing "bones" member is null and loops zero times, so a skeleton without bones is valid.
  for (const Json::Value& bone : bones) {
    if (!bone.isObject() || !bone["name"].isString()) {
      error = "a bone without a name";
      return nullptr;
    }
    const std::string name = bone["name"].asString();
    double x, y, rotation, scaleX, scaleY;
    if (!number(bone, "x", 0, x) || !number(bone, "y", 0, y) ||
        !number(bone, "rotation", 0, rotation) || !number(bone, "scaleX", 1, scaleX) ||
        !number(bone, "scaleY", 1, scaleY)) {
      error = "malformed bone \"" + name + "\"";
      return nullptr;
    }
    const double cosine = std::cos(rotation * kDegrees);
    const double sine = std::sin(rotation * kDegrees);
    // The bone's own matrix: scale first, then rotation. At 90 degrees with scales of 1, la and ld
    // are about 0, lb is -1 and lc is 1.
    const double la = cosine * scaleX, lb = -sine * scaleY, lc = sine * scaleX,
                 ld = cosine * scaleY;
    BoneWorld world;
    const Json::Value& parent = bone["parent"];
    if (parent.isNull()) {
      world = {la, lb, lc, ld, x * scale, y * scale};
    } else {
      // Parents come before their children in the export.
      auto found = parent.isString() ? worlds.find(parent.asString()) : worlds.end();
      // One pass is enough because a parent must already be in `worlds`; a child listed too early,
      // or a parent that is not a string, ends the parse.
      if (found == worlds.end()) {
        error = "bone \"" + name + "\" before its parent";
        return nullptr;
      }
      const BoneWorld& p = found->second;
      // Only the child's offset is scaled here, as p.x already is. With a scale of 2, a parent at
      // x 10 turned by 90 degrees stands at (20, 0), and its child at x 5 lands at (20, 10).
      world.x = p.a * x * scale + p.b * y * scale + p.x;
      world.y = p.c * x * scale + p.d * y * scale + p.y;
      world.a = p.a * la + p.b * lc;
      world.b = p.a * lb + p.b * ld;
      world.c = p.c * la + p.d * lc;
      world.d = p.c * lb + p.d * ld;
    }
    // The full transform is kept in double for the children to build on; the finished data stores
    // just the position.
    worlds[name] = world;
    data->bones_[name] = Vec2(static_cast<float>(world.x), static_cast<float>(world.y));
  }

  for (const Json::Value& slot : root["slots"]) {
    if (!slot.isObject() || !slot["name"].isString()) {
      error = "a slot without a name";
      return nullptr;
    }
    // Gives an empty string for a member that is absent or not a string, so a slot may lack an
    // attachment.
    auto text = [&slot](const char* key) {
      return slot[key].isString() ? slot[key].asString() : std::string();
    };
    data->slots_.push_back({text("name"), text("bone"), text("attachment")});
  }

  // Skins: an object by name (older exports) or an array of named skins.
  const Json::Value& skins = root["skins"];
  if (skins.isObject()) {
    data->skins_ = skins.getMemberNames();
  } else if (skins.isArray()) {
    for (const Json::Value& skin : skins) {
      if (skin.isObject() && skin["name"].isString())
        data->skins_.push_back(skin["name"].asString());
    }
  }

  const Json::Value& animations = root["animations"];
  if (!animations.isNull() && !animations.isObject()) {
    error = "\"animations\" is not an object";
    return nullptr;
  }
  // A null "animations" has no member names, so a skeleton without animations is valid too.
  for (const std::string& name : animations.getMemberNames()) {
    if (!animations[name].isObject()) {
      error = "animation \"" + name + "\" is not an object";
      return nullptr;
    }
    Animation animation;
    // The walk covers the whole animation, its events included: with the last bone key at 0.8 and
    // an event at 1.2, the length is 1.2.
    animation.duration = latestKeyTime(animations[name]);
    for (const Json::Value& event : animations[name]["events"]) {
      if (event.isObject() && event["name"].isString()) {
        animation.events.push_back(
            {event["time"].isNumeric() ? event["time"].asFloat() : 0.0f, event["name"].asString()});
      }
    }
    // A stable sort keeps events with equal times in file order, and advance fires them in that
    // order.
    std::stable_sort(animation.events.begin(), animation.events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    data->animations_[name] = std::move(animation);
  }
  return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::placeholder() {
  static const std::shared_ptr<const SkeletonData> stand_in = [] {
    auto data = std::make_shared<SkeletonData>();
    data->placeholder_ = true;
    // Centred on x and standing on y 0: from (-32, 0), 64 wide and 64 high.
    data->bounds_ = Rect(-kPlaceholderEdge * 0.5f, 0.0f, kPlaceholderEdge, kPlaceholderEdge);
    return data;
  }();
  return stand_in;
}

std::shared_ptr<const SkeletonData> SkeletonData::load(const std::string& jsonFile,
                                                       const std::string& atlasFile, float scale) {
  const CacheKey key{jsonFile, atlasFile, scale};
  auto cached = cache().find(key);
  if (cached != cache().end()) return cached->second;

  FileUtils* files = FileUtils::getInstance();
  std::string jsonText, atlasText, error;
  std::shared_ptr<SkeletonData> data;
  // Both files are read before parsing, so a skeleton without its atlas counts as missing however
  // good its JSON is.
  if (!files->readFile(jsonFile, jsonText) || !files->readFile(atlasFile, atlasText)) {
    error = "missing";
  } else if ((data = parse(jsonText, scale, error))) {
    SkeletonAtlas atlas;
    if (SkeletonAtlas::parse(atlasText, atlas, error)) {
      data->setAtlas(std::move(atlas));
    } else {
      // A bad atlas discards the parsed skeleton as well, which leads to the placeholder below.
      data = nullptr;
      error = "atlas " + atlasFile + ": " + error;
    }
  }
  if (!data) {
    // insert tells whether the name is new. The key is the JSON file alone, so a second failure
    // with another atlas or scale is not logged.
    if (reportedMissing().insert(jsonFile).second) {
      logWarning("skeleton %s: %s, showing a placeholder", jsonFile.c_str(), error.c_str());
    }
    // The placeholder is not cached under this key, so the next load tries the files again and can
    // succeed once they are there.
    return placeholder();
  }
  cache()[key] = data;
  return data;
}

// Drops just the cache's own references. The reported names stay, so a skeleton that fails again
// after a purge is not logged twice.
void SkeletonData::purgeCache() { cache().clear(); }

void SkeletonData::resetForTesting() {
  purgeCache();
  reportedMissing().clear();
}

// The pointer refers into this object, so a caller has to keep the data alive while using it, as
// AnimationState does with its shared pointer. The placeholder's animation is static and has no
// events, so playing it reports completions but no events.
const SkeletonData::Animation* SkeletonData::findAnimation(const std::string& name) const {
  if (placeholder_) {
    static const Animation stand_in{kPlaceholderDuration, {}};
    return &stand_in;
  }
  auto found = animations_.find(name);
  return found == animations_.end() ? nullptr : &found->second;
}

float SkeletonData::getDuration(const std::string& name) const {
  const Animation* animation = findAnimation(name);
  return animation ? animation->duration : 0.0f;
}

// Names come in the map's sorted order. The placeholder gives an empty list, although
// findAnimation accepts every name there.
std::vector<std::string> SkeletonData::getAnimationNames() const {
  std::vector<std::string> names;
  for (const auto& entry : animations_) names.push_back(entry.first);
  return names;
}

// Leaves `position` untouched when there is no such bone, which is the case for every name on the
// placeholder.
bool SkeletonData::findBone(const std::string& name, Vec2& position) const {
  auto found = bones_.find(name);
  if (found == bones_.end()) return false;
  position = found->second;
  return true;
}

bool SkeletonData::hasSkin(const std::string& name) const {
  return placeholder_ || std::find(skins_.begin(), skins_.end(), name) != skins_.end();
}

}  // namespace engine
