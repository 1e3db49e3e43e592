/*
 * Makes the target node visible at each update, whatever the progress.
 */
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return autoreleased(new Show()); }

void Show::update(float /*progress*/) { target_->setVisible(true); }

}  // namespace engine
