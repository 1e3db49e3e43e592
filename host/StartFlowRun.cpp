#include "StartFlowRun.h"

#include <cxxabi.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "FramePacer.h"
#include "NetworkWaiting.h"
#include "PopupAnswers.h"
#include "ProgressPrinter.h"
#include "SceneNames.h"
#include "Wireframe.h"
#include "WireframePainter.h"
#include "core/GameData.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/scene/TransitionScene.h"
#include "framework/CommonPopup.h"
#include "framework/CommonScene.h"
#include "framework/PopupManager.h"
#include "framework/ReplaceTempScene.h"
#include "framework/SceneId.h"
#include "network/NetworkManager.h"
#include "network/Scene_Logo.h"
#include "network/Scene_Title.h"

namespace {

// A popup the host does not answer, open this long in game time, stops the run:
// nothing moves on until a player answers it.
constexpr double kPopupPatience = 2.0;

std::string className(const engine::Node* node) {
  if (!node) return "none";
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : typeid(*node).name();
}

// The scene a player sees coming: a transition's incoming scene.
engine::Node* shownScene(engine::Node* running) {
  if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) {
    return transition->getInScene();
  }
  return running;
}

int currentSceneId() { return GameData::sharedDirector()->currentSceneId; }

std::string withId(int sceneId) {
  return sceneName(sceneId) + ", scene " + std::to_string(sceneId);
}

// The logo comes before any scene id; the loading scene leads to the current id.
std::string whatItShows(const engine::Node* scene) {
  if (dynamic_cast<const Scene_Logo*>(scene)) return "the logo";
  if (dynamic_cast<const ReplaceTempScene*>(scene)) return "loading " + withId(currentSceneId());
  return withId(currentSceneId());
}

std::string wanted(const HostOptions& options) {
  if (options.untilScene >= 0) {
    return sceneName(options.untilScene) + " (scene " + std::to_string(options.untilScene) + ")";
  }
  return "the hub (scene 1) or the tutorial hub (scene 9)";
}

bool isWanted(const HostOptions& options, int sceneId) {
  if (options.untilScene >= 0) return sceneId == options.untilScene;
  return sceneId == SceneId_Hub || sceneId == SceneId_TutorialHub;
}

// The scene asked for itself runs: not the logo, nor the loading scene before it,
// nor the title while it prepares another scene. The title counts once it is shown,
// since a quick start flow may leave it before the fade into it ends.
bool wantedSceneRuns(const HostOptions& options, const engine::Node* running,
                     const engine::Node* shown) {
  const int sceneId = currentSceneId();
  if (!isWanted(options, sceneId)) return false;
  if (sceneId == SceneId_Title) return dynamic_cast<const Scene_Title*>(shown) != nullptr;
  return dynamic_cast<const CommonScene*>(running) && !dynamic_cast<const Scene_Logo*>(running) &&
         !dynamic_cast<const Scene_Title*>(running);
}

std::string lastNetworkError(const HostOptions& options) {
  const std::string& failure = NetworkManager::sharedDirector()->lastFailure;
  if (failure.empty()) return std::string();
  std::string text = "; the last network error: " + failure;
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

void writeSnapshot(const HostOptions& options, const engine::Node* scene, std::FILE* out) {
  std::string error;
  const engine::Size design = engine::Director::getInstance()->getWinSize();
  if (scene && paintWireframe(wireframeOf(*scene, design, options.width, options.height),
                              options.width, options.height, options.snapshotFile, error)) {
    std::fprintf(out, "snapshot of %s written to %s\n", className(scene).c_str(),
                 options.snapshotFile.c_str());
  } else {
    std::fprintf(stderr, "trovask-host: no snapshot: %s\n",
                 scene ? error.c_str() : "no scene runs");
  }
}

}  // namespace

int runStartFlow(const HostOptions& options, std::FILE* out) {
  using Steady = std::chrono::steady_clock;
  const Steady::time_point start = Steady::now();
  auto realSeconds = [&] { return std::chrono::duration<double>(Steady::now() - start).count(); };

  auto* director = engine::Director::getInstance();
  const float dt = static_cast<float>(director->getAnimationInterval());
  FramePacer pacer;
  ProgressPrinter progress(out);
  // Held, so that a later scene made at the same address still counts as a change.
  engine::RefPtr<engine::Node> lastScene;
  engine::RefPtr<CommonPopup> waitingPopup;  // held for the same reason
  double popupSince = 0.0;
  std::string stoppedBy;

  for (;;) {
    engine::Node* running = director->getRunningScene();
    engine::Node* shown = shownScene(running);
    progress.update(shown);
    if (shown != lastScene.get()) {
      lastScene = shown;
      progress.breakLine();
      std::fprintf(out, "%7.2fs  %s (%s)\n", realSeconds(), className(shown).c_str(),
                   whatItShows(shown).c_str());
      std::fflush(out);
    }
    if (wantedSceneRuns(options, running, shown)) break;

    CommonPopup* popup = PopupManager::sharedDirector()->currentPopup();
    if (!answerStartFlowPopup() && popup) {
      if (popup != waitingPopup.get()) {
        waitingPopup = popup;
        popupSince = director->getTotalTime();
      } else if (director->getTotalTime() - popupSince >= kPopupPatience && !networkWaiting()) {
        stoppedBy = "a popup waits for an answer (" + describePopup(*popup) + ")";
        break;
      }
    } else {
      waitingPopup = nullptr;
    }
    if (realSeconds() >= options.seconds) {
      char limit[64];
      std::snprintf(limit, sizeof limit, "the time limit of %g s ran out", options.seconds);
      stoppedBy = limit;
      break;
    }
    pacer.beforeFrame(dt, networkWaiting());
    engine::runFrames(1, dt);
  }
  progress.breakLine();
  if (!options.snapshotFile.empty())
    writeSnapshot(options, shownScene(director->getRunningScene()), out);

  const int sceneId = currentSceneId();
  if (stoppedBy.empty()) {
    std::fprintf(out, "reached %s (scene %d) in %.1f s\n", sceneName(sceneId).c_str(), sceneId,
                 realSeconds());
    std::fflush(out);
    return kExitReached;
  }
  std::string line = "did not reach " + wanted(options) + ": " + stoppedBy + ", at " +
                     sceneName(sceneId) + " (scene " + std::to_string(sceneId) + ")" +
                     lastNetworkError(options);
  const std::string downloads = downloadFailures();
  if (!downloads.empty()) line += "; " + downloads;
  std::fprintf(out, "%s\n", line.c_str());
  std::fflush(out);
  return kExitNotReached;
}
