/*
 * Works out the end colour from the node's colour at the start, then lets TintTo do the fading.
 */
#include "engine/actions/TintBy.h"

#include <algorithm>

namespace engine {
namespace {

GLubyte shifted(GLubyte channel, short delta) {
  // The sum is an int, so 200 + 100 is held at 255 instead of wrapping round to 44.
  return static_cast<GLubyte>(std::clamp(channel + delta, 0, 255));
}

}  // namespace

TintBy* TintBy::create(float duration, short deltaRed, short deltaGreen, short deltaBlue) {
  return autoreleased(new TintBy(duration, deltaRed, deltaGreen, deltaBlue));
}

void TintBy::startWithTarget(Node* target) {
  TintTo::startWithTarget(target);
  end_ = {shifted(start_.r, deltaRed_), shifted(start_.g, deltaGreen_),
          shifted(start_.b, deltaBlue_)};
}

}  // namespace engine
