/*
 * Runs the game frame by frame until the wanted scene runs, a popup is stuck or the time limit
 * ends, then plays a script if one applies, writes the snapshot and dump if asked, and turns the
 * outcome into a closing line and an exit code. The main loop and the script use the same frame
 * function, so the limit, pacing and progress output cover both. Two clocks are in use: real time
 * for the limit and the log's stamps, game time for the popup's patience and the script's waits.
 */
#include "StartFlowRun.h"

#include <json/writer.h>

#include <chrono>
#include <string>

#include "FramePacer.h"
#include "NetworkWaiting.h"
#include "NodeClassName.h"
#include "NodeTreeDump.h"
#include "PopupAnswers.h"
#include "ProgressPrinter.h"
#include "RunningScene.h"
#include "SceneNames.h"
#include "ScriptPlayer.h"
#include "TutorialProgress.h"
#include "Wireframe.h"
#include "WireframePainter.h"
#include "battle/Scene_Game.h"
#include "core/GameData.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/SceneId.h"
#include "network/NetworkManager.h"
#include "tutorial/TutorialStep.h"

namespace {

// A popup the host does not answer, open this long in game time, stops the run:
// nothing moves on until a player answers it.
constexpr double kPopupPatience = 2.0;

std::string wanted(const HostOptions& options) {
  if (options.untilScene >= 0) {
    return sceneName(options.untilScene) + " (scene " + std::to_string(options.untilScene) + ")";
  }
  return "the hub (scene 1) or the tutorial hub (scene 9)";
}

bool wantedSceneRuns(const HostOptions& options) {
  if (options.untilScene >= 0) return sceneRuns(options.untilScene);
  return sceneRuns(SceneId_Hub) || sceneRuns(SceneId_TutorialHub);
}

std::string lastNetworkError(const HostOptions& options) {
  // Gives a hint to append to failure lines; it is empty when no failure is recorded, so callers
  // add it without a test.
  const std::string& failure = NetworkManager::sharedDirector()->lastFailure;
  if (failure.empty()) return std::string();
  std::string text = "; the last network error: " + failure;
  // Recognised by words in the error text alone. The hint then depends on whether a CA file was
  // named: how to name one, or which certificates are already in use.
  const bool certificate =
      failure.find("certificate") != std::string::npos || failure.find("SSL") != std::string::npos;
  if (certificate) {
    text += options.caFile.empty()
                ? " (a server with a private certificate: name its CA file with --ca-file or "
                  "TROVASK_CA_FILE)"
                : " (trusted: the system's certificates and " + options.caFile +
                      " from --ca-file or TROVASK_CA_FILE)";
  }
  return text;
}

std::string timeLimitText(const HostOptions& options) {
  char limit[64];
  std::snprintf(limit, sizeof limit, "the time limit of %g s ran out", options.seconds);
  return limit;
}

// "the hub (scene 1)".
std::string sceneNow() {
  const int sceneId = currentSceneId();
  return sceneName(sceneId) + " (scene " + std::to_string(sceneId) + ")";
}

void writeSnapshot(const HostOptions& options, const engine::Node* scene, std::FILE* out) {
  std::string error;
  const engine::Size design = engine::Director::getInstance()->getWinSize();
  // A missing scene and a failed painting share the error branch; neither changes the run's exit
  // code.
  if (scene && paintWireframe(wireframeOf(*scene, design, options.width, options.height),
                              options.width, options.height, options.snapshotFile, error)) {
    std::fprintf(out, "snapshot of %s written to %s\n", className(scene).c_str(),
                 options.snapshotFile.c_str());
  } else {
    std::fprintf(stderr, "trovask-host: no snapshot: %s\n",
                 scene ? error.c_str() : "no scene runs");
  }
}

// The JSON alone on standard output.
void writeDump(const engine::Node* scene) {
  if (!scene) {
    std::fprintf(stderr, "trovask-host: no dump: no scene runs\n");
    return;
  }
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "  ";
  writer["precision"] = 2;  // hundredths of a design point
  writer["precisionType"] = "decimal";
  std::fprintf(stdout, "%s\n", Json::writeString(writer, nodeTreeOf(*scene)).c_str());
  std::fflush(stdout);
}

}  // namespace

int runStartFlow(const HostOptions& options, std::FILE* out) {
  using Steady = std::chrono::steady_clock;
  const Steady::time_point start = Steady::now();
  auto realSeconds = [&] { return std::chrono::duration<double>(Steady::now() - start).count(); };

  auto* director = engine::Director::getInstance();
  // Taken once, so each frame is given the same step of game time however long it really took.
  const float dt = static_cast<float>(director->getAnimationInterval());
  FramePacer pacer;
  ProgressPrinter progress(out);
  // Held, so that a later scene made at the same address still counts as a change.
  engine::RefPtr<engine::Node> lastScene;

  auto say = [&](const std::string& line) {
    progress.breakLine();
    std::fprintf(out, "%7.2fs  %s\n", realSeconds(), line.c_str());
    std::fflush(out);
  };
  TutorialProgress tutorial;
  // Prints a scene change, a tutorial step change and the download bar.
  auto observe = [&] {
    engine::Node* shown = shownScene(director->getRunningScene());
    progress.update(shown);
    // During a transition this compares the incoming scene, so a change is logged when the fade
    // starts, not when it ends.
    if (shown != lastScene.get()) {
      lastScene = shown;
      say(className(shown) + " (" + whatItShows(shown) + ")");
    }
    if (const std::string step = tutorial.change(); !step.empty()) say(step);
  };
  auto frame = [&] {
    if (realSeconds() >= options.seconds) return false;
    pacer.beforeFrame(dt, networkWaiting());
    engine::runFrames(1, dt);
    observe();
    return true;
  };

  engine::RefPtr<CommonPopup> waitingPopup;  // held for the same reason
  double popupSince = 0.0;
  std::string stoppedBy;
  observe();
  while (!wantedSceneRuns(options)) {
    CommonPopup* popup = PopupManager::sharedDirector()->currentPopup();
    // The order matters: when the press succeeds, the popup pointer is not used again, since the
    // press may have closed it. A popup the host could answer but that takes no touch yet counts
    // as waiting too.
    if (!answerStartFlowPopup() && popup) {
      if (popup != waitingPopup.get()) {
        waitingPopup = popup;
        popupSince = director->getTotalTime();
      } else if (director->getTotalTime() - popupSince >= kPopupPatience && !networkWaiting()) {
        // First seen at 10.0 s of game time, a popup gets here from 12.0 s on. Network waiting
        // delays the stop but does not restart the count.
        stoppedBy = "a popup waits for an answer (" + describePopup(*popup) + ")";
        break;
      }
    } else {
      waitingPopup = nullptr;
    }
    if (!frame()) {
      stoppedBy = timeLimitText(options);
      break;
    }
  }
  waitingPopup = nullptr;

  // A new player's run goes on through the tutorial when no other script or scene is asked.
  const bool newPlayer = stoppedBy.empty() && options.playFile.empty() && options.untilScene < 0 &&
                         !options.tutorialFile.empty() && sceneRuns(SceneId_TutorialHub) &&
                         GameData::sharedDirector()->tutorialStep == eTutorialStep_Start;
  // The name and the steps must be picked by the same flag, or the report would name a script that
  // was not played.
  const std::string& playFile = newPlayer ? options.tutorialFile : options.playFile;
  ScriptOutcome script;
  // If no script is played, the outcome keeps its default of Played, and the last branch below
  // reports the scene reached.
  if (stoppedBy.empty() && !playFile.empty()) {
    say("reached " + sceneNow() + ", playing " + playFile);
    // A script fights the same fights on every run.
    Scene_Game::seedBattlesFrom(options.battleSeed);
    // The lambdas hold references to this function's locals, so the script goes on with the same
    // limit, pacer and log.
    script =
        playScript(newPlayer ? options.tutorialScript : options.script, ScriptHost{frame, say});
  }
  progress.breakLine();
  // Read again, since the script may have changed the scene; snapshot and dump are also written
  // after a failed run, to show where it stopped.
  engine::Node* shown = shownScene(director->getRunningScene());
  if (!options.snapshotFile.empty()) writeSnapshot(options, shown, out);
  if (options.dump) writeDump(shown);

  int exitCode = kExitReached;
  std::string line;
  // A stop before the wanted scene comes first: the script did not run then, and its default
  // outcome would look like success.
  if (!stoppedBy.empty()) {
    line = "did not reach " + wanted(options) + ": " + stoppedBy + ", at " + sceneNow() +
           lastNetworkError(options);
    const std::string downloads = downloadFailures();
    if (!downloads.empty()) line += "; " + downloads;
    exitCode = kExitNotReached;
  } else if (script.result == ScriptOutcome::Result::OutOfTime) {
    line = "did not finish " + playFile + ": " + timeLimitText(options) + " at " + script.why +
           ", at " + sceneNow() + lastNetworkError(options);
    exitCode = kExitNotReached;
  } else if (script.result == ScriptOutcome::Result::StepFailed) {
    line = playFile + " " + script.why;
    exitCode = kExitStepFailed;
  } else {
    char took[32];
    std::snprintf(took, sizeof took, " in %.1f s", realSeconds());
    line = playFile.empty() ? "reached " + sceneNow() + took
                            : "played " + playFile + " to its end, at " + sceneNow() + took;
  }
  std::fprintf(out, "%s\n", line.c_str());
  std::fflush(out);
  return exitCode;
}
