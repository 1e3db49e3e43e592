/*
 * Fades each colour channel in a straight line from the node's colour at the start to the end
 * colour.
 */
#include "engine/actions/TintTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

GLubyte between(GLubyte from, GLubyte to, float progress) {
  // Rounds to the nearest value: halfway from 10 to 13 is 11.5, which gives 12. The result fits a
  // byte as long as progress stays within 0 to 1.
  return static_cast<GLubyte>(std::lround(from + (static_cast<float>(to) - from) * progress));
}

}  // namespace

TintTo* TintTo::create(float duration, GLubyte red, GLubyte green, GLubyte blue) {
  return autoreleased(new TintTo(duration, Color3B(red, green, blue)));
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getColor();
}

void TintTo::update(float progress) {
  target_->setColor({between(start_.r, end_.r, progress), between(start_.g, end_.g, progress),
                     between(start_.b, end_.b, progress)});
}

}  // namespace engine
