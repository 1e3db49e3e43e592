/*
 * Keeps track of the current application object and turns platform life-cycle calls into its
 * virtual hooks, launching at most once and announcing the move to the background.
 */
#include "engine/director/Application.h"

#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"

namespace engine {
namespace {
Application* g_application = nullptr;
}  // namespace

Application::Application() {
  if (g_application) logError("Application: a second application replaces the first");
  g_application = this;
}

Application::~Application() {
  // Clears the pointer only if it still refers to this object, so destroying a replaced
  // application leaves its successor registered.
  if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

bool Application::run() {
  if (!launched_) {
    // Set before the hook, so a nested run() during launch returns the initial false instead of
    // launching again.
    launched_ = true;
    launchResult_ = applicationDidFinishLaunching();
  }
  return launchResult_;
}

void Application::enterBackground() {
  applicationDidEnterBackground();
  NotificationCenter::getInstance()->post(kEventComeToBackground);
}

void Application::enterForeground() { applicationWillEnterForeground(); }

}  // namespace engine
