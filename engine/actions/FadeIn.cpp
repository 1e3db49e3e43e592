/*
 * Builds a fade to 255 from the node's opacity at start.
 */
#include "engine/actions/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }

}  // namespace engine
