/*
 * Offers a new touch to layers by priority and remembers which ones claimed it; later moves, the
 * end or a cancel go to those claimants alone. Candidates are registered delegates plus running,
 * visible layers with touch enabled. Handlers may change registrations, layers or touches while
 * being called, so the loops work on retained copies and look up the active touch again.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/input/SceneGraphOrder.h"
#include "engine/scene/Layer.h"

namespace engine {
namespace {

// The largest rank places registered layers outside the running scene after those on stage with
// the same priority.
constexpr size_t kOffStage = std::numeric_limits<size_t>::max();
constexpr int kTapTouchId = 0;

bool takesTouches(const Layer& layer) {
  return layer.isTouchEnabled() && layer.isRunning() && layer.isVisibleInTree();
}

}  // namespace

TouchDispatcher* TouchDispatcher::getInstance() {
  static TouchDispatcher* dispatcher = new TouchDispatcher();
  return dispatcher;
}

void TouchDispatcher::addTargetedDelegate(Layer* handler, int priority, bool swallowsTouches) {
  if (!handler) return;
  // Registering again replaces the old settings and takes a new serial, which moves an off-stage
  // layer behind others of equal priority.
  registrations_[handler] = Registration{priority, swallowsTouches, nextSerial_++};
}

void TouchDispatcher::removeDelegate(Layer* handler) { registrations_.erase(handler); }

bool TouchDispatcher::isTargetedDelegate(const Layer* handler) const {
  return registrations_.count(handler) > 0;
}

std::vector<TouchDispatcher::Candidate> TouchDispatcher::candidatesInOrder() const {
  const std::vector<Layer*> onStage = layersTopmostFirst([](const Layer&) { return true; });
  std::vector<Candidate> candidates;
  for (size_t rank = 0; rank < onStage.size(); ++rank) {
    Layer* layer = onStage[rank];
    auto registration = registrations_.find(layer);
    // A registration overrides the layer's own priority and swallow setting, and the layer is
    // offered touches even when takesTouches would refuse it.
    if (registration != registrations_.end()) {
      const Registration& r = registration->second;
      candidates.push_back({layer, r.priority, r.swallows, rank, r.serial});
    } else if (takesTouches(*layer)) {
      candidates.push_back({layer, layer->getTouchPriority(), layer->isSwallowsTouches(), rank, 0});
    }
  }
  // Adds the registered layers that the scene walk did not find, so a delegate need not be in the
  // running scene.
  for (const auto& [layer, r] : registrations_) {
    if (std::find(onStage.begin(), onStage.end(), layer) == onStage.end()) {
      candidates.push_back(
          {const_cast<Layer*>(layer), r.priority, r.swallows, kOffStage, r.serial});
    }
  }
  std::stable_sort(
      candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        // Lower priority values come first, then the topmost layer, then the earliest
        // registration. Priority -1 at rank 7 thus precedes priority 0 at rank 0.
        return std::tie(a.priority, a.rank, a.serial) < std::tie(b.priority, b.rank, b.serial);
      });
  return candidates;
}

void TouchDispatcher::touchBegan(int id, const Vec2& point, float force) {
  // emplace would keep an existing entry, so a leftover touch with this id must go first.
  active_.erase(id);
  active_.emplace(id, ActiveTouch{Touch(id, point, force), {}});
  const std::vector<Candidate> candidates = candidatesInOrder();
  // Held for the whole offer: a handler may remove (and so release) one after it.
  std::vector<RefPtr<Layer>> alive;
  alive.reserve(candidates.size());
  for (const Candidate& candidate : candidates) alive.emplace_back(candidate.layer);
  for (const Candidate& candidate : candidates) {
    // Looked up for each candidate because a handler may have ended this touch; the offer then
    // stops.
    auto entry = active_.find(id);
    if (entry == active_.end()) return;
    // Earlier handlers may have switched this one off or unregistered it.
    const bool stillOffered = registrations_.count(candidate.layer) ||
                              (candidate.rank != kOffStage && takesTouches(*candidate.layer));
    // The clipping test comes before the handler, so a layer is not asked about a point that its
    // clipping hides.
    if (!stillOffered || !candidate.layer->isInsideClipping(point) ||
        !candidate.layer->onTouchBegan(&entry->second.touch)) {
      continue;
    }
    entry = active_.find(id);
    if (entry == active_.end()) return;
    entry->second.claimedBy.push_back(candidate.layer);
    // Reached only by a layer that claimed the touch, so a swallowing layer that declines lets it
    // through to those behind.
    if (candidate.swallows) break;
  }
}

void TouchDispatcher::touchMoved(int id, const Vec2& point, float force) {
  finishTouch(id, point, Phase::Moved, force);
}

void TouchDispatcher::touchEnded(int id, const Vec2& point) {
  finishTouch(id, point, Phase::Ended, 0.0f);
}

void TouchDispatcher::touchCancelled(int id, const Vec2& point) {
  finishTouch(id, point, Phase::Cancelled, 0.0f);
}

void TouchDispatcher::finishTouch(int id, const Vec2& point, Phase phase, float force) {
  auto entry = active_.find(id);
  if (entry == active_.end()) return;
  // Applied on end and cancel too, so the final delta covers the last step: down at x 10, moved to
  // 15 and ended at 18 gives a delta of 3 and a start of 10.
  entry->second.touch.moveTo(point);
  entry->second.touch.setForce(force);
  // Copies, held alive: the touch and its handlers outlive whatever a handler removes.
  Touch touch = entry->second.touch;
  const std::vector<RefPtr<Layer>> claimed(entry->second.claimedBy.begin(),
                                           entry->second.claimedBy.end());
  // Removed before the handlers run, so one of them can begin a new touch with the same id without
  // losing it here.
  if (phase != Phase::Moved) active_.erase(entry);
  for (const RefPtr<Layer>& layer : claimed) {
    switch (phase) {
      case Phase::Moved:
        layer->onTouchMoved(&touch);
        break;
      case Phase::Ended:
        layer->onTouchEnded(&touch);
        break;
      case Phase::Cancelled:
        layer->onTouchCancelled(&touch);
        break;
    }
  }
}

void TouchDispatcher::tap(const Vec2& point) {
  // Both phases run within this call with no frame between them, and a touch already active under
  // the tap id is replaced.
  touchBegan(kTapTouchId, point);
  touchEnded(kTapTouchId, point);
}

// Removes a layer from registrations and claims, which hold plain pointers. Touches it had claimed
// stay active for their other claimants.
void TouchDispatcher::forget(const Layer* layer) {
  registrations_.erase(layer);
  for (auto& [id, active] : active_) {
    auto& claimed = active.claimedBy;
    claimed.erase(std::remove(claimed.begin(), claimed.end(), layer), claimed.end());
  }
}

void TouchDispatcher::resetForTesting() {
  registrations_.clear();
  // Active touches vanish without an end or cancel call to their claimants.
  active_.clear();
  nextSerial_ = 0;
}

}  // namespace engine
