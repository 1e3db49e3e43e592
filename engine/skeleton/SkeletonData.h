#pragma once
// What a skeleton's JSON export says that a headless engine needs: its animations
// with their lengths and events, its bones at their setup positions, its skins and
// slots, and the size of its setup pose; and the atlas beside it. Loaded data is
// shared by every node that shows the same skeleton at the same scale.
//
// Missing art: when either file of a skeleton is missing or unreadable, load() gives
// the placeholder (one log line per name), in which every animation asked for exists
// with kPlaceholderDuration, every skin exists, no bone exists, and the setup pose
// is a kPlaceholderEdge square standing on the origin.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/skeleton/SkeletonAtlas.h"

namespace engine {

class SkeletonData {
 public:
  static constexpr float kPlaceholderDuration = 1.0f;
  static constexpr float kPlaceholderEdge = 64.0f;

  struct Event {
    float time = 0.0f;
    std::string name;
  };
  struct Animation {
    float duration = 0.0f;
    std::vector<Event> events;  // by time
  };
  struct Slot {
    std::string name;
    std::string bone;
    std::string attachment;
  };

  // The skeleton of `jsonFile` and `atlasFile` (found through the file search paths),
  // positions and sizes multiplied by `scale`; never null.
  static std::shared_ptr<const SkeletonData> load(const std::string& jsonFile,
                                                  const std::string& atlasFile, float scale);
  // Skeleton JSON text; null, with `error` saying why, for text that is not one.
  static std::shared_ptr<SkeletonData> parse(const std::string& text, float scale,
                                             std::string& error);
  static std::shared_ptr<const SkeletonData> placeholder();
  // Forgets the loaded skeletons (nodes keep the data they hold).
  static void purgeCache();
  // The cache purged and the missing names forgotten, as in a fresh process.
  static void resetForTesting();

  bool isPlaceholder() const { return placeholder_; }
  // Null for a name the skeleton does not have.
  const Animation* findAnimation(const std::string& name) const;
  // 0 for a name the skeleton does not have.
  float getDuration(const std::string& name) const;
  std::vector<std::string> getAnimationNames() const;
  // The bone's setup position in the skeleton's space; false without that bone.
  bool findBone(const std::string& name, Vec2& position) const;
  bool hasSkin(const std::string& name) const;
  const std::vector<std::string>& getSkinNames() const { return skins_; }
  const std::vector<Slot>& getSlots() const { return slots_; }
  // The setup pose's bounds in the skeleton's space.
  const Rect& getBounds() const { return bounds_; }
  const SkeletonAtlas& getAtlas() const { return atlas_; }
  void setAtlas(SkeletonAtlas atlas) { atlas_ = std::move(atlas); }

 private:
  std::map<std::string, Animation> animations_;
  std::map<std::string, Vec2> bones_;
  std::vector<std::string> skins_;
  std::vector<Slot> slots_;
  Rect bounds_;
  SkeletonAtlas atlas_;
  bool placeholder_ = false;
};

}  // namespace engine
