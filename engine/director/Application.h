#pragma once
// The application delegate: the game derives from it and the platform side calls it.
// There is one application at a time.
namespace engine {

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The one application, null when none exists.
  static Application* getInstance();

  // Set-up once the drawing surface exists: display, first scene. False stops the app.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}

  // Calls applicationDidFinishLaunching the first time; later calls give its result again.
  bool run();
  // The activity paused: the hook, then the engine notification kEventComeToBackground.
  void enterBackground();
  // The activity resumed: the hook.
  void enterForeground();

 private:
  bool launched_ = false;
  bool launchResult_ = false;
};

}  // namespace engine
