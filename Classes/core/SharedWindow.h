#pragma once
// A window made once and shared by every screen that shows it (the monster and
// rune lists, the monster book, the chat window ...). getInstance() makes it on
// first use; destroy() takes it off its parent and deletes it, and the next
// getInstance() builds a new one. Callers test pSingleton before destroy().
// Each kind of window puts its own reset on one list the first time it is made, so
// the data reset (destroySharedWindows) drops every window made without naming them.

// Destroys every shared window made so far, in the order the kinds were first made.
void destroySharedWindows();
// For SharedWindow: `destroyIfMade` joins the list of destroySharedWindows.
void addSharedWindowReset(void (*destroyIfMade)());

template <class Window>
class SharedWindow {
 public:
  static Window* pSingleton;

  static Window* getInstance() {
    if (!pSingleton) {
      static const bool listed = (addSharedWindowReset(&destroyIfMade), true);
      (void)listed;
      // The reference made here is the one pSingleton holds.
      pSingleton = new Window();
      pSingleton->init();
    }
    return pSingleton;
  }

  void destroy() {
    Window* window = static_cast<Window*>(this);
    if (pSingleton == window) pSingleton = nullptr;
    window->removeFromParent();
    window->release();
  }

 private:
  static void destroyIfMade() {
    if (pSingleton) pSingleton->destroy();
  }
};

template <class Window>
Window* SharedWindow<Window>::pSingleton = nullptr;
