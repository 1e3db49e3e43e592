/*
 * Plays parsed steps one after another, stopping at the first that fails or runs out of host time.
 * Steps act on the shown scene through the input dispatchers or the edit box, and let the game
 * move on by calling the host's frame function, so script and host share one way of running
 * frames. A step reports failure as a non-empty text; running out of time is a separate flag,
 * which has to be read first because the text is empty then too.
 */
#include "ScriptPlayer.h"

#include <cstdio>

#include "NodeClassName.h"
#include "NodeLookup.h"
#include "PopupAnswers.h"
#include "RunningScene.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/TransitionScene.h"
#include "framework/PopupManager.h"

namespace {

// The script's finger, apart from the id of the dispatcher's own taps.
constexpr int kFingerId = 1;

std::string pointText(const engine::Vec2& point) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f)", point.x, point.y);
  return text;
}

double gameTime() { return engine::Director::getInstance()->getTotalTime(); }

bool transitionRuns() {
  return dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene());
}

engine::Node* shown() { return shownScene(engine::Director::getInstance()->getRunningScene()); }

// The node at the tag path in the shown scene, or null with why.
engine::Node* shownNodeAt(const std::vector<int>& tags, std::string& missing) {
  engine::Node* scene = shown();
  if (!scene) {
    missing = "no scene runs";
    return nullptr;
  }
  return nodeAtTagPath(*scene, tags, missing);
}

// What a failed wait or expectation adds about the screen.
std::string screenNow() {
  std::string text = whatItShows(shown()) + " runs";
  if (const CommonPopup* popup = PopupManager::sharedDirector()->currentPopup()) {
    text += "; a popup is open (" + describePopup(*popup) + ")";
  }
  return text;
}

// The edit box that the keyboard edits, depth first.
engine::EditBox* keyboardBoxIn(engine::Node& node) {
  if (auto* box = dynamic_cast<engine::EditBox*>(&node); box && box->isKeyboardOpen()) return box;
  for (engine::Node* child : node.getChildren()) {
    if (engine::EditBox* box = keyboardBoxIn(*child)) return box;
  }
  return nullptr;
}

class Player {
 public:
  explicit Player(const ScriptHost& host) : host_(host) {}

  // An empty text when the step was played; else why not. `outOfTime` is set when
  // the host's time ran out during it.
  std::string play(const PlayStep& step, bool& outOfTime) {
    // Cleared for each step; within a step it stays set once a frame was refused.
    outOfTime_ = false;
    const std::string why = playStep(step);
    outOfTime = outOfTime_;
    return why;
  }

 private:
  bool frame() {
    if (!host_.frame()) outOfTime_ = true;
    return !outOfTime_;
  }

  std::string playStep(const PlayStep& step) {
    switch (step.kind) {
      case PlayStep::Kind::Wait:
        return waitFor(step.seconds);
      case PlayStep::Kind::WaitScene:
        return waitUntil([&] { return sceneRuns(step.sceneId); }, step.seconds,
                         [&] { return sceneWithId(step.sceneId) + " did not run"; });
      case PlayStep::Kind::WaitFor: {
        std::string missing;
        return waitUntil(
            [&] {
              // The reasons overwrite one another, so a timeout reports the last that applies: a
              // running transition replaces "it is hidden". The text lives outside the lambdas
              // because the failure message reads what the last check left.
              engine::Node* node = shownNodeAt(step.tagPath, missing);
              if (node && !node->isVisibleInTree()) missing = "it is hidden";
              if (node && !node->isRunning()) missing = "it is not on the stage";
              if (transitionRuns()) missing = "a scene transition runs";
              return node && node->isVisibleInTree() && node->isRunning() && !transitionRuns();
            },
            step.seconds,
            [&] {
              return "the node at " + tagPathText(step.tagPath) + " was not shown (" + missing +
                     ")";
            });
      }
      case PlayStep::Kind::TapPoint:
        return tap(step.point, "");
      case PlayStep::Kind::TapNode:
        return tapNode(step.tagPath);
      case PlayStep::Kind::Back: {
        // A back key that nothing takes is logged but does not fail the step.
        const bool taken = engine::KeypadDispatcher::getInstance()->dispatchBackClicked();
        host_.say(taken ? "back key taken" : "back key: nothing took it");
        frame();
        return std::string();
      }
      case PlayStep::Kind::Type:
        return type(step.typed);
      case PlayStep::Kind::ExpectScene:
        // Judged at once, without running a frame; wait-scene is the step that gives a scene time.
        if (sceneRuns(step.sceneId)) return std::string();
        return "expected " + sceneWithId(step.sceneId) + ", but " + screenNow();
    }
    return "unknown step";
  }

  std::string waitFor(double seconds) {
    const double until = gameTime() + seconds;
    // Sixty frames of 1/60 s may add up to 0.9999999; the slack ends a one-second wait there
    // instead of running one more frame.
    while (gameTime() < until - kTimeSlack) {
      if (!frame()) return std::string();
    }
    return std::string();
  }

  template <typename Condition, typename Failure>
  std::string waitUntil(Condition holds, double seconds, Failure failure) {
    const double until = gameTime() + seconds;
    // The condition is tested before the clock, so one that already holds costs no frame, and one
    // that comes true on the last frame still counts.
    while (!holds()) {
      if (gameTime() >= until - kTimeSlack) {
        char within[48];
        std::snprintf(within, sizeof within, " within %g s: ", seconds);
        return failure() + within + screenNow();
      }
      if (!frame()) return std::string();
    }
    return std::string();
  }

  // Refuses nodes a player could not tap, each with its own reason, before the point goes to tap;
  // a touch sent regardless could land on another node or on nothing.
  std::string tapNode(const std::vector<int>& tags) {
    const std::string path = tagPathText(tags);
    std::string missing;
    engine::Node* node = shownNodeAt(tags, missing);
    if (!node) return "no node at " + path + ": " + missing;
    const std::string what = className(node) + " at " + path;
    if (!node->isVisibleInTree()) return what + " is hidden";
    if (!node->isRunning()) return what + " is not on the stage";
    auto* item = dynamic_cast<const engine::MenuItem*>(node);
    if (item && !item->isEnabled()) return what + " is a disabled button";
    const engine::Vec2 centre = touchPointOf(*node);
    if (!node->isInsideClipping(centre)) {
      return what + " is clipped away at its centre " + pointText(centre);
    }
    return tap(centre, what + " ");
  }

  std::string tap(const engine::Vec2& point, const std::string& what) {
    auto* director = engine::Director::getInstance();
    if (transitionRuns()) {
      return "a scene transition runs and takes no touch (wait for its end)";
    }
    const engine::Size screen = director->getWinSize();
    if (point.x > screen.width || point.y > screen.height) {
      char size[64];
      std::snprintf(size, sizeof size, "%.2fx%.2f", screen.width, screen.height);
      return what + pointText(point) + " is off the screen of " + size + " design points";
    }
    host_.say("tap " + what + pointText(point));
    auto* touches = engine::TouchDispatcher::getInstance();
    // The finger stays down for one frame, so the game can handle the press before the release.
    touches->touchBegan(kFingerId, point);
    if (!frame()) {
      // Without the cancel, the dispatcher would be left with this finger down when time runs out.
      touches->touchCancelled(kFingerId, point);
      return std::string();
    }
    touches->touchEnded(kFingerId, point);
    frame();
    return std::string();
  }

  std::string type(const std::string& text) {
    engine::Node* scene = shown();
    engine::EditBox* box = scene ? keyboardBoxIn(*scene) : nullptr;
    if (!box) return "no edit box has the keyboard open";
    box->setText(text);
    // Reads the text back from the box, so the log shows what it holds, not what was asked for.
    host_.say("typed \"" + box->getText() + "\"");
    frame();
    return std::string();
  }

  // A frame's time may not add up to a wait's seconds exactly.
  static constexpr double kTimeSlack = 1e-6;

  const ScriptHost& host_;
  bool outOfTime_ = false;
};

}  // namespace

ScriptOutcome playScript(const std::vector<PlayStep>& steps, const ScriptHost& host) {
  Player player(host);
  for (const PlayStep& step : steps) {
    const std::string where = "line " + std::to_string(step.line) + " (" + step.text + ")";
    // Said before the step runs, so its own output lines follow it in the log.
    host.say(where);
    bool outOfTime = false;
    const std::string why = player.play(step, outOfTime);
    // Time is tested first: an interrupted step returns an empty reason and would pass as played.
    if (outOfTime) return {ScriptOutcome::Result::OutOfTime, where};
    if (!why.empty()) return {ScriptOutcome::Result::StepFailed, where + ": " + why};
  }
  return {ScriptOutcome::Result::Played, std::string()};
}
