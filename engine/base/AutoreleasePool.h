#pragma once
// The objects whose `create` reference is to be dropped at the end of the frame.
#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
 public:
  static AutoreleasePool* getInstance();

  void addObject(Ref* object);
  // Releases every object in the pool, also those autoreleased while draining.
  void clear();
  bool contains(const Ref* object) const;
  std::size_t size() const { return objects_.size(); }

 private:
  AutoreleasePool() = default;
  std::vector<Ref*> objects_;
};

}  // namespace engine
