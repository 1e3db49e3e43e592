/*
 * Hides the target in the action's single update and leaves it hidden.
 */
#include "engine/actions/Hide.h"

#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() { return autoreleased(new Hide()); }

void Hide::update(float /*progress*/) { target_->setVisible(false); }

}  // namespace engine
