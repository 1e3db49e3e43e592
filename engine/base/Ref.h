#pragma once
// Intrusive reference counting. An object starts with one reference, owned by
// whoever made it; `create` factories hand that reference to the autorelease pool,
// which the director drains at the end of every frame. Not thread-safe: objects are
// only touched on the main thread.

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  // Drops one reference; the last one deletes the object.
  void release();
  // Hands one reference to the autorelease pool, released at the end of the frame.
  Ref* autorelease();
  unsigned getReferenceCount() const { return referenceCount_; }

 protected:
  Ref() = default;

 private:
  unsigned referenceCount_ = 1;
};

// Puts a freshly made object into the autorelease pool and gives it back typed.
template <typename T>
T* autoreleased(T* object) {
  object->autorelease();
  return object;
}

// The end of a `create` factory: the object autoreleased when its set-up succeeded,
// otherwise deleted and null.
template <typename T>
T* autoreleasedOrNull(T* object, bool initialised) {
  if (initialised) return autoreleased(object);
  object->release();
  return nullptr;
}

// `new T()` followed by its init(): the usual `create()` of a node class.
template <typename T>
T* createAndInit() {
  T* object = new T();
  return autoreleasedOrNull(object, object->init());
}

}  // namespace engine
