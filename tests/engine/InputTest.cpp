// Touch and back-key dispatch: priorities, scene-graph order, swallowing, claimed
// touches and handlers that disappear while a touch is under way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TransitionFade.h"

namespace enginetest {
namespace {

using engine::Layer;
using engine::Touch;
using engine::TouchDispatcher;
using engine::Vec2;

// Records every touch event and back key it gets, and answers as told.
class ProbeLayer : public Layer {
 public:
  static ProbeLayer* create(std::string name, std::vector<std::string>* log) {
    auto* layer = new ProbeLayer(std::move(name), log);
    return engine::autoreleasedOrNull(layer, layer->init());
  }

  // The answer to a touch's beginning. A layer that answers false hears nothing more of that
  // touch.
  bool claims = true;
  bool actsOnBack = false;
  // Runs inside onTouchBegan, after the event is logged and before the answer is given, so a test
  // can change the scene in the middle of a dispatch.
  std::function<void()> onBegan;

  bool onTouchBegan(Touch* touch) override {
    record("began", touch);
    if (onBegan) onBegan();
    return claims;
  }
  void onTouchMoved(Touch* touch) override { record("moved", touch); }
  void onTouchEnded(Touch* touch) override { record("ended", touch); }
  void onTouchCancelled(Touch* touch) override { record("cancelled", touch); }
  bool keyBackClicked() override {
    log_->push_back(name_ + ".back");
    return actsOnBack;
  }

 private:
  ProbeLayer(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  // Writes name.phase(x<previous x), with both cut to whole numbers. A move from x 10 to x 30 on
  // the layer "above" becomes "above.moved(30<10)".
  void record(const char* phase, Touch* touch) {
    log_->push_back(name_ + "." + phase + "(" + std::to_string(int(touch->getLocation().x)) + "<" +
                    std::to_string(int(touch->getPreviousLocation().x)) + ")");
  }
  std::string name_;
  // Not owned: the log has to outlive the layer. Several layers share one log, which is what makes
  // the order of calls between them visible.
  std::vector<std::string>* log_;
};

class InputTest : public EngineTest {
 protected:
  // Makes a layer that listens to touches and the back key and claims what it is offered. Tests
  // switch off what they don't want afterwards.
  ProbeLayer* probe(const std::string& name, engine::Node* parent, int z = 0) {
    ProbeLayer* layer = ProbeLayer::create(name, &log_);
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    parent->addChild(layer, z);
    return layer;
  }
  TouchDispatcher* touches() { return TouchDispatcher::getInstance(); }
};

TEST_F(InputTest, TouchesGoTopmostFirstAndSwallowingEndsTheOffer) {
  engine::Scene* scene = runScene();
  ProbeLayer* below = probe("below", scene, 0);
  ProbeLayer* above = probe("above", scene, 5);
  ProbeLayer* under = probe("under", scene, -1);
  (void)below;
  (void)under;

  // A tap is a beginning and an end without a move. The layers claim the touch but do not swallow
  // it, so it passes through all three from z 5 down to -1, and its end follows the same order.
  touches()->tap({10, 10});
  EXPECT_EQ(log_, (std::vector<std::string>{"above.began(10<10)", "below.began(10<10)",
                                            "under.began(10<10)", "above.ended(10<10)",
                                            "below.ended(10<10)", "under.ended(10<10)"}));

  log_.clear();
  above->setSwallowsTouches(true);
  touches()->touchBegan(1, {10, 10});
  touches()->touchMoved(1, {30, 10});
  // The previous location is that of the last event of this touch, not of its beginning, hence
  // 40<30 and not 40<10.
  touches()->touchEnded(1, {40, 10});
  EXPECT_EQ(log_, (std::vector<std::string>{"above.began(10<10)", "above.moved(30<10)",
                                            "above.ended(40<30)"}));
}

TEST_F(InputTest, PriorityBeatsGraphOrderAndRegisteredHandlersIgnoreTheirTouchFlag) {
  engine::Scene* scene = runScene();
  probe("top", scene, 10)->setSwallowsTouches(true);
  ProbeLayer* low = probe("registered", scene, 0);
  low->setTouchEnabled(false);
  // The layer has its touch flag off and lies below "top", which swallows. It still gets the
  // touch, because its registration with priority -300 is served before the scene graph, and
  // swallowing there keeps the touch from "top".
  touches()->addTargetedDelegate(low, -300, true);

  touches()->tap({1, 1});
  EXPECT_EQ(log_, (std::vector<std::string>{"registered.began(1<1)", "registered.ended(1<1)"}));

  log_.clear();
  // Without the registration the layer's own flag counts again, and it is still off.
  touches()->removeDelegate(low);
  touches()->tap({1, 1});
  EXPECT_EQ(log_, (std::vector<std::string>{"top.began(1<1)", "top.ended(1<1)"}));
}

TEST_F(InputTest, HiddenDisabledOrUnclaimingLayersAreSkipped) {
  engine::Scene* scene = runScene();
  ProbeLayer* hiddenParent = probe("hiddenParent", scene, 3);
  hiddenParent->setTouchEnabled(false);
  hiddenParent->setVisible(false);
  // This layer is visible and enabled itself, so its hidden parent is what keeps touches away from
  // it.
  probe("inHidden", hiddenParent);
  probe("off", scene, 2)->setTouchEnabled(false);
  probe("passes", scene, 1)->claims = false;
  probe("claims", scene, 0);

  touches()->tap({5, 5});
  EXPECT_EQ(log_, (std::vector<std::string>{"passes.began(5<5)", "claims.began(5<5)",
                                            "claims.ended(5<5)"}));
}

TEST_F(InputTest, HandlersRemovedDuringATouchAreNotCalledAgain) {
  engine::Scene* scene = runScene();
  ProbeLayer* first = probe("first", scene, 2);
  ProbeLayer* second = probe("second", scene, 1);
  // The first layer removes the second before the touch has reached it. The dispatch must notice
  // this and not go on through a list made when the touch began.
  first->onBegan = [second] { second->removeFromParent(); };

  touches()->touchBegan(1, {0, 0});
  touches()->touchEnded(1, {0, 0});
  EXPECT_EQ(log_, (std::vector<std::string>{"first.began(0<0)", "first.ended(0<0)"}));

  log_.clear();
  ProbeLayer* doomed = probe("doomed", scene, 3);
  touches()->touchBegan(2, {0, 0});
  doomed->removeFromParent();  // released and deleted while it holds the touch
  // A frame passes before the cancel, so the touch is cancelled when the layer is gone and not
  // just off the stage. The other layer that claimed the touch must still hear of it.
  engine::runFrames(1);
  touches()->touchCancelled(2, {0, 0});
  EXPECT_EQ(log_, (std::vector<std::string>{"doomed.began(0<0)", "first.began(0<0)",
                                            "first.cancelled(0<0)"}));
}

TEST_F(InputTest, NoLayerTakesTouchesWhileATransitionRuns) {
  engine::Scene* scene = runScene();
  probe("old", scene);
  engine::Scene* next = engine::Scene::create();
  probe("new", next);
  director()->replaceScene(engine::TransitionFade::create(0.4f, next));
  // One frame into a fade of 0.4 s both scenes are around, and neither may react. The 0.5 s below
  // carry it past its end, after which the new scene takes touches.
  engine::runFrames(1);
  touches()->tap({0, 0});
  EXPECT_TRUE(log_.empty());
  engine::runFor(0.5);
  touches()->tap({0, 0});
  EXPECT_EQ(log_, (std::vector<std::string>{"new.began(0<0)", "new.ended(0<0)"}));
}

// The key is offered from the front to the back, a child before its parent, until one layer
// returns true. "offKeypad" at z 40 would come first but does not listen, so the order is popup,
// popups, window.
TEST_F(InputTest, BackKeyStopsAtTheTopmostLayerThatActs) {
  engine::Scene* scene = runScene();
  ProbeLayer* window = probe("window", scene, 0);
  ProbeLayer* popupStack = probe("popups", scene, 30);
  ProbeLayer* popup = probe("popup", popupStack);
  probe("offKeypad", scene, 40)->setKeypadEnabled(false);
  window->actsOnBack = true;
  popup->actsOnBack = true;

  EXPECT_TRUE(engine::KeypadDispatcher::getInstance()->dispatchBackClicked());
  EXPECT_EQ(log_, (std::vector<std::string>{"popup.back"}));

  log_.clear();
  popup->actsOnBack = false;
  EXPECT_TRUE(engine::KeypadDispatcher::getInstance()->dispatchBackClicked());
  EXPECT_EQ(log_, (std::vector<std::string>{"popup.back", "popups.back", "window.back"}));

  log_.clear();
  window->actsOnBack = false;
  // False tells the caller that no layer used the key.
  EXPECT_FALSE(engine::KeypadDispatcher::getInstance()->dispatchBackClicked());
}

}  // namespace
}  // namespace enginetest
