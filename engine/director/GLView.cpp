/*
 * Maps the design area onto the frame, recomputing scale and viewport whenever either size
 * changes, so the getters just return stored results.
 */
#include "engine/director/GLView.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

GLView* GLView::create(float frameWidth, float frameHeight) {
  // The caller must retain the view to keep it past the next clearing of the autorelease pool;
  // Director::setOpenGLView does so.
  return autoreleased(new GLView(frameWidth, frameHeight));
}

GLView::GLView(float frameWidth, float frameHeight) { setFrameSize(frameWidth, frameHeight); }

void GLView::setFrameSize(float width, float height) {
  frameSize_ = Size(width, height);
  updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  // A rejected call leaves the previous design size and policy in force, and updateScale never
  // divides by a zero design size.
  if (width <= 0.0f || height <= 0.0f || policy == ResolutionPolicy::UNKNOWN) {
    logError("GLView: invalid design resolution %.2f x %.2f", width, height);
    return;
  }
  designSize_ = Size(width, height);
  policy_ = policy;
  updateScale();
}

const Size& GLView::getDesignResolutionSize() const {
  return hasDesignResolution() ? designSize_ : frameSize_;
}

void GLView::updateScale() {
  if (!hasDesignResolution()) {
    scaleX_ = scaleY_ = 1.0f;
    viewport_ = Rect(0, 0, frameSize_.width, frameSize_.height);
    return;
  }
  // The smaller ratio fits both axes. A 1920 x 1080 frame with a 960 x 640 design gives min(2,
  // 1.6875) = 1.6875, so the viewport is 1620 x 1080 and starts at x 150.
  const float scale =
      std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
  scaleX_ = scaleY_ = scale;
  const float width = designSize_.width * scale;
  const float height = designSize_.height * scale;
  viewport_ = Rect((frameSize_.width - width) / 2, (frameSize_.height - height) / 2, width, height);
}

}  // namespace engine
