/*
 * Scrolls a content layer along one axis behind a clipping view. The touch handlers place the
 * content directly, while a timer calls tick, which samples the drag speed during a touch and,
 * after release, lets the content glide, eases it back from beyond an end and moves the scroll
 * thumb. m_touching switches between these two modes; the velocities and m_bounceState carry the
 * motion from one tick to the next. With paging on, m_page decides where horizontal content comes
 * to rest.
 */
#include "framework/ScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/MoveTo.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kScrollTimer = "ScrollLayer.tick";
constexpr float kTapDistance = 2.0f;
constexpr float kRubberBand = 3.0f;
constexpr float kBounceShare = 6.0f;
constexpr float kSnapGap = 0.5f;
// Applied once per tick without regard to dt: a speed of 10 becomes 9.6, then 9.216.
constexpr float kVerticalDecay = 0.96f;
constexpr float kHorizontalDecay = 0.95f;
constexpr float kVelocityShare = 0.5f;
constexpr float kDragThreshold = 0.01f;
constexpr float kFlickSeconds = 0.05f;
constexpr float kFlickStep = 1.5f;
constexpr float kThumbMargin = 3.0f;

// Bounce states: free, and which end the content is going back to.
constexpr int kFree = 0;
constexpr int kToBottom = -1;
constexpr int kToTop = 1;
constexpr int kToLeft = 2;
constexpr int kToRight = 3;

}  // namespace

ScrollLayer* ScrollLayer::scrollViewWithRect(const engine::Rect& rect, int direction) {
  auto* view = new ScrollLayer();
  return engine::autoreleasedOrNull(view, view->initWithRect(rect, direction));
}

ScrollLayer* ScrollLayer::scrollViewWithRect(const engine::Rect& rect) {
  return scrollViewWithRect(rect, kVertical);
}

bool ScrollLayer::initWithRect(const engine::Rect& rect, int direction) {
  if (!Layer::init()) return false;
  // Any value other than kHorizontal counts as vertical.
  m_direction = direction == kHorizontal ? kHorizontal : kVertical;
  m_lockX = m_direction == kVertical;
  m_lockY = m_direction == kHorizontal;
  setPosition(rect.origin);
  setContentSize(rect.size);
  m_contentLayer =
      engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), rect.size.width, rect.size.height);
  if (!m_contentLayer) return false;
  // Placed by its anchor, unlike other layers.
  m_contentLayer->ignoreAnchorPointForPosition(false);
  if (m_direction == kVertical) {
    // Top centre at the view's top: rows are laid out downwards from the top.
    m_contentLayer->setAnchorPoint({0.5f, 1.0f});
    m_contentLayer->setPosition(rect.size.width * 0.5f, rect.size.height);
  } else {
    m_contentLayer->setAnchorPoint({0, 0});
    m_contentLayer->setPosition(0, 0);
  }
  addChild(m_contentLayer);
  setClippingEnabled(true);
  schedule([this](float dt) { tick(dt); }, kScrollTimer);
  return true;
}

// --- touches

bool ScrollLayer::getIsTouchInContentLayer(const engine::Vec2& point) {
  if (!isInsideClipping(point)) return false;
  const engine::Vec2 local = convertToNodeSpace(point);
  const engine::Size& content = getContentLayerSize();
  return engine::Rect(0, 0, content.width, content.height).containsPoint(local);
}

void ScrollLayer::touchBegan(const engine::Vec2& point) {
  m_touching = getIsTouchInContentLayer(point);
  if (m_touching) {
    // The first speed sample in tick is measured from here, not from where an earlier touch left
    // off.
    m_lastX = m_contentLayer->getPositionX();
    m_lastY = m_contentLayer->getPositionY();
  }
  m_moved = false;
  m_sinceMove = 0;
  m_moveDistance = 0;
}

// Returns true while the touch can still count as a tap. touchEnded answers the other way round:
// true once the touch has become a drag.
bool ScrollLayer::touchMoved(const engine::Vec2& current, const engine::Vec2& previous) {
  if (!m_touching) return m_moveDistance < kTapDistance;
  m_sinceMove = 0;
  engine::Vec2 step = current - previous;
  if (m_lockX) step.x = 0;
  if (m_lockY) step.y = 0;
  const engine::Vec2 at = m_contentLayer->getPosition();
  const engine::Size& content = getContentLayerSize();
  const engine::Size& view = getContentSize();
  const bool pastAnEnd = m_direction == kVertical
                             ? (at.y - content.height > 0 || at.y < view.height)
                             : (at.x > 0 || at.x + content.width < view.width);
  // Past an end the content follows at a third of the finger's step. The tap distance below adds
  // up this reduced step, so there it takes about 6 points of finger travel to reach 2.
  if (pastAnEnd) step = step * (1.0f / kRubberBand);
  if (m_paging && m_direction == kHorizontal) {
    const float half = m_pageWidth * 0.5f;
    const float pageStart = -m_page * m_pageWidth;
    // The page changes once the content is more than half a page away from its start. With pages
    // 200 wide and page 1 current, the start is -200: below -300 leads to page 2, above -100 to
    // page 0.
    if (at.x < pageStart - half) {
      m_page = std::min(m_page + 1, lastPage());
    } else if (at.x > pageStart + half) {
      m_page = std::max(m_page - 1, 0);
    }
  }
  placeContent(at + step);
  m_moveDistance += std::fabs(step.x + step.y);
  m_moved = m_moveDistance >= kTapDistance;
  return m_moveDistance < kTapDistance;
}

bool ScrollLayer::touchEnded(const engine::Vec2& current, const engine::Vec2& previous) {
  const float step = current.x - previous.x;
  // A quick flick turns the page even when less than half of it was dragged: the last move must be
  // under kFlickSeconds old and its step at least kFlickStep. A step to the right goes to the
  // previous page.
  if (m_paging && m_touching && m_sinceMove < kFlickSeconds && std::fabs(step) >= kFlickStep) {
    m_page = step > 0 ? std::max(m_page - 1, 0) : std::min(m_page + 1, lastPage());
  }
  m_touching = false;
  return m_moved;
}

// --- content

const engine::Size& ScrollLayer::getContentLayerSize() const {
  return m_contentLayer->getContentSize();
}

const engine::Vec2& ScrollLayer::getContentLayerPosition() const {
  return m_contentLayer->getPosition();
}

void ScrollLayer::setContentLayerSize(const engine::Size& size) {
  const engine::Size& view = getContentSize();
  // Never smaller than the view, so a short list still fills it and its two resting ends fall
  // together.
  m_contentLayer->setContentSize(
      {std::max(size.width, view.width), std::max(size.height, view.height)});
  const float pageOffset = m_paging ? m_page * m_pageWidth : 0.0f;
  if (m_direction == kVertical) {
    placeContent({getContentLayerSize().width * 0.5f, view.height + pageOffset});
  } else {
    placeContent({-pageOffset, 0});
  }
}

void ScrollLayer::setContentLayerSizeWithoutMove(const engine::Size& size, int mode) {
  const engine::Size& view = getContentSize();
  const engine::Size raised(std::max(size.width, view.width), std::max(size.height, view.height));
  // The whole size counts: a list that only grew wider still needs the new width.
  if (raised == getContentLayerSize()) return;
  m_contentLayer->setContentSize(raised);
  // During a touch only the size changes, so the content does not jump under the finger.
  if (m_direction != kVertical || m_touching) return;
  const float middle = raised.width * 0.5f;
  // Mode 1 goes to the top and mode 2 to the end: a view 300 high with a size of 900 gives y 300
  // or 900. Other modes leave the position alone.
  if (mode == 1) placeContent({middle, view.height});
  if (mode == 2) placeContent({middle, std::max(size.height, view.height)});
}

void ScrollLayer::setContenctLayerPosition(const engine::Vec2& point) {
  const engine::Size& content = getContentLayerSize();
  // Caps the upper side only. In a vertical view the content's height is the bottom end, and a y
  // below the view's height is eased back by tick.
  placeContent({std::min(point.x, content.width), std::min(point.y, content.height)});
  updateScrollBar();
}

void ScrollLayer::setContentLayerColor(const engine::Color4B& color) {
  m_contentLayer->setColor(engine::Color3B(color.r, color.g, color.b));
  m_contentLayer->setOpacity(color.a);
}

void ScrollLayer::placeContent(const engine::Vec2& position) {
  m_contentLayer->setPosition(position);
}

void ScrollLayer::resumeScrollTimer() {
  m_velocityX = 0;
  m_velocityY = 0;
  m_bounceState = kFree;
  // Removed first so that a single tick stays registered under this key; the cleared speed and
  // bounce state keep an earlier glide from going on.
  unschedule(kScrollTimer);
  schedule([this](float dt) { tick(dt); }, kScrollTimer);
}

// --- paging and moves

void ScrollLayer::setPartition(float pageWidth, int page) {
  if (pageWidth <= 0) return;
  m_paging = true;
  m_pageWidth = pageWidth;
  m_page = std::max(page, 0);
}

int ScrollLayer::lastPage() const {
  if (!m_paging || m_pageWidth <= 0) return 0;
  // Pages count from 0 and a part page at the end is dropped: widths of 1000 and 1100 with pages
  // of 200 both give 4.
  return std::max(static_cast<int>(getContentLayerSize().width / m_pageWidth - 1.0f), 0);
}

void ScrollLayer::setCursor(float y) {
  if (m_direction == kVertical) m_contentLayer->setPositionY(y);
}

void ScrollLayer::setMove(const engine::Vec2& point, float seconds) {
  // An earlier move still running would compete with the new one for the position.
  m_contentLayer->stopAllActions();
  m_contentLayer->runAction(engine::MoveTo::create(seconds, point));
}

float ScrollLayer::getParentLayerScale() const {
  float scale = 1.0f;
  // Starts at the parent, so the view's own scale is not included.
  for (const engine::Node* n = getParent(); n; n = n->getParent()) scale *= n->getScale();
  return scale;
}

engine::Rect ScrollLayer::getScissorRect() const {
  const engine::Vec2 origin = convertToWorldSpace({0, 0});
  const float scale = getParentLayerScale();
  const engine::Size& view = getContentSize();
  // The origin is already in world space, but the size has to be scaled: a view 300 wide under a
  // parent scaled by 1.5 gives 450.
  return engine::Rect(origin.x, origin.y, view.width * scale, view.height * scale);
}

// --- the per-frame timer

void ScrollLayer::tick(float dt) {
  if (m_direction == kVertical) {
    tickVertical();
  } else {
    tickHorizontal();
  }
  // Comes after the move, so the thumb matches the content's new place.
  updateScrollBar();
  // Only the flick test in touchEnded reads this time, and it applies only with paging.
  if (m_paging) m_sinceMove += dt;
}

void ScrollLayer::tickVertical() {
  const float viewHeight = getContentSize().height;
  const float height = getContentLayerSize().height;
  // y is the content's top edge in view space and y - height its bottom edge. At rest y lies
  // between the view's height and the content's: 300 to 900 for a view of 300 and content of 900.
  float y = m_contentLayer->getPositionY();
  if (m_touching) {
    if (y - height <= 0 || y >= viewHeight) m_bounceState = kFree;
    // The release speed is half the movement since the last sample: 12 points give 6 per tick.
    // Smaller shifts than the threshold leave m_lastY alone, so they add up until they count.
    if (m_bounceState == kFree && std::fabs(y - m_lastY) > kDragThreshold) {
      m_velocityY = (y - m_lastY) * kVelocityShare;
      m_lastY = y;
    }
  } else {
    if (y - height > 0 && m_bounceState != kToBottom) {
      // Drops the glide on the first tick past an end, so the way back starts from rest.
      m_velocityY = 0;
      m_bounceState = kToBottom;
    } else if (y < viewHeight && m_bounceState != kToTop) {
      m_velocityY = 0;
      m_bounceState = kToTop;
    }
    if (m_bounceState == kToTop) {
      // Covers a sixth of the remaining gap per tick, slowing as it nears: a gap of 60 moves 10,
      // the next of 50 about 8.3. Since that never quite reaches the end, the snap below finishes
      // it.
      if (m_velocityY >= 0) m_velocityY = (viewHeight - y) / kBounceShare;
      if (std::fabs(viewHeight - y) < kSnapGap) {
        y = viewHeight;
        m_velocityY = 0;
        m_bounceState = kFree;
      }
    } else if (m_bounceState == kToBottom) {
      if (m_velocityY <= 0) m_velocityY = (0 - (y - height)) / kBounceShare;
      if (std::fabs(y - height) < kSnapGap) {
        y = height;
        m_velocityY = 0;
        m_bounceState = kFree;
      }
    } else {
      m_velocityY *= kVerticalDecay;
    }
    y += m_velocityY;
    m_contentLayer->setPositionY(y);
  }
  // Also runs during a touch, when the content was moved by touchMoved.
  showRowsInView();
}

void ScrollLayer::tickHorizontal() {
  const float viewWidth = getContentSize().width;
  const float width = getContentLayerSize().width;
  float x = m_contentLayer->getPositionX();
  // The bounds the content's edges go back to: the view, or the current page.
  const float start = m_paging ? -m_page * m_pageWidth : 0.0f;
  // With paging the span is a single page, so an offset from the page's start is pulled back
  // instead of gliding. Page 2 of width 200 starts at -400; content at -370 gets a speed of -30 /
  // 6 = -5.
  const float end = m_paging ? start + m_pageWidth : viewWidth;
  const float span = m_paging ? m_pageWidth : width;
  const float left = x;
  const float right = x + span;
  if (m_touching) {
    if (start >= left || end <= right) m_bounceState = kFree;
    if (m_bounceState == kFree) {
      // Sampled on each free tick without a threshold, so a finger held still brings the speed to
      // 0.
      m_velocityX = (x - m_lastX) * kVelocityShare;
      m_lastX = x;
    }
    return;
  }
  if (start < left && m_bounceState != kToLeft) {
    m_velocityX = 0;
    m_bounceState = kToLeft;
  } else if (end > right && m_bounceState != kToRight) {
    m_velocityX = 0;
    m_bounceState = kToRight;
  }
  if (m_bounceState == kToRight) {
    if (m_velocityX >= 0) m_velocityX = (end - right) / kBounceShare;
    if (std::fabs(end - right) < kSnapGap) {
      x = end - span;
      m_velocityX = 0;
      m_bounceState = kFree;
    }
  } else if (m_bounceState == kToLeft) {
    if (m_velocityX <= 0) m_velocityX = (start - left) / kBounceShare;
    if (std::fabs(start - left) < kSnapGap) {
      x = start;
      m_velocityX = 0;
      m_bounceState = kFree;
    }
  } else {
    m_velocityX *= kHorizontalDecay;
  }
  x += m_velocityX;
  m_contentLayer->setPositionX(x);
}

void ScrollLayer::showRowsInView() {
  const engine::Size& view = getContentSize();
  const float height = getContentLayerSize().height;
  // The view's window in the content's own coordinates. For a view of 300, content of 900 and y at
  // 300 it spans 600 to 900, the topmost rows.
  const engine::Rect inView(0, height - m_contentLayer->getPositionY(), view.width, view.height);
  for (engine::Node* row : m_contentLayer->getChildren()) {
    // Overwrites the row's visible flag on each vertical tick, so a row hidden elsewhere by that
    // flag shows again when in view.
    row->setVisible(row->getBoundingBox().intersectsRect(inView));
  }
}

// --- the scroll bar

void ScrollLayer::setScrollBar(const std::string& bar, const std::string& thumb) {
  if (m_scrollBar) m_scrollBar->removeFromParent();
  if (m_scrollThumb) m_scrollThumb->removeFromParent();
  m_scrollBar = engine::Sprite::create(bar);
  m_scrollThumb = engine::Sprite::create(thumb);
  // Bar and thumb work as a pair; if either picture is missing, neither is used.
  if (!m_scrollBar || !m_scrollThumb) {
    m_scrollBar = m_scrollThumb = nullptr;
    return;
  }
  addChild(m_scrollBar);
  addChild(m_scrollThumb);
  m_scrollBar->setVisible(false);
  m_scrollThumb->setVisible(false);
  const engine::Size& view = getContentSize();
  const engine::Size barSize = m_scrollBar->getContentSize();
  const engine::Size thumbSize = m_scrollThumb->getContentSize();
  if (m_direction == kVertical) {
    m_scrollBar->setPosition(view.width - barSize.width * 0.5f, view.height * 0.5f);
    if (barSize.height > 0) m_scrollBar->setScaleY(view.height / barSize.height);
    // The thumb's place with the content at its start; updateScrollBar adds an offset to it.
    m_thumbOrigin = {m_scrollBar->getPositionX(),
                     view.height - thumbSize.height * 0.5f - kThumbMargin};
  } else {
    m_scrollBar->setPosition(view.width * 0.5f, barSize.height * 0.5f + 1);
    if (barSize.width > 0) m_scrollBar->setScaleX(view.width / barSize.width);
    m_thumbOrigin = {thumbSize.width * 0.5f + kThumbMargin, m_scrollBar->getPositionY()};
  }
  m_scrollThumb->setPosition(m_thumbOrigin);
}

void ScrollLayer::updateScrollBar() {
  if (!m_scrollBar || !m_scrollThumb) return;
  const engine::Size& view = getContentSize();
  const engine::Size& content = getContentLayerSize();
  const engine::Size thumbSize = m_scrollThumb->getContentSize();
  const engine::Vec2 at = m_contentLayer->getPosition();
  const bool vertical = m_direction == kVertical;
  // Strictly larger content is required, which also keeps the divisors below from being zero.
  const bool scrolls = vertical ? view.height < content.height : view.width < content.width;
  m_scrollBar->setVisible(scrolls);
  m_scrollThumb->setVisible(scrolls);
  if (!scrolls) return;
  if (vertical) {
    const float travel = std::trunc(view.height - thumbSize.height - 2 * kThumbMargin);
    // Runs from -1 at the top to 0 at the bottom. With view 300, content 900 and a thumb of 40,
    // travel is 254; y 600 gives -0.5 and moves the thumb 127 down. Clamping holds the thumb on
    // the bar while the content is past an end.
    const float ratio =
        std::clamp((at.y - content.height) / (content.height - view.height), -1.0f, 0.0f);
    m_scrollThumb->setPosition(m_thumbOrigin + engine::Vec2(0, travel * -(ratio + 1)));
  } else {
    const float travel = std::trunc(view.width - thumbSize.width - 2 * kThumbMargin);
    // Both parts are negative while scrolled: x -300 with view 300 and content 900 gives 0.5.
    const float ratio = std::clamp(at.x / (view.width - content.width), 0.0f, 1.0f);
    m_scrollThumb->setPosition(m_thumbOrigin + engine::Vec2(travel * ratio, 0));
  }
}
