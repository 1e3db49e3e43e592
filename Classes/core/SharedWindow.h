#pragma once
// A window made once and shared by every screen that shows it (the monster and
// rune lists, the monster book, the chat window ...). getInstance() makes it on
// first use; destroy() takes it off its parent and deletes it, and the next
// getInstance() builds a new one. Callers test pSingleton before destroy().
template <class Window>
class SharedWindow {
 public:
  static Window* pSingleton;

  static Window* getInstance() {
    if (!pSingleton) {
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
};

template <class Window>
Window* SharedWindow<Window>::pSingleton = nullptr;
