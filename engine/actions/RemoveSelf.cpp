/*
 * Takes the target out of its parent in the action's single update, passing cleanup_ along.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) { return autoreleased(new RemoveSelf(cleanup)); }

void RemoveSelf::update(float /*progress*/) { target_->removeFromParentAndCleanup(cleanup_); }

}  // namespace engine
