/*
 * Builds a fade to 0 from the node's opacity at start.
 */
#include "engine/actions/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }

}  // namespace engine
