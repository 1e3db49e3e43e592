#pragma once
// The loading scene between two scenes: it shows a loading picture with a monster or a
// guide and a tip, waits, drops the engine's cached data and builds the scene of
// GameData's current scene id behind a fade. It takes no touch and no back key.
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ReplaceTempScene : public engine::Layer {
 public:
  static constexpr int kBackgroundZOrder = 10000;
  static constexpr float kShortWait = 1.0f;
  static constexpr float kGuideWait = 3.0f;

  static ReplaceTempScene* scene();
  static ReplaceTempScene* create();

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;

  // Purges the cached data, then builds the target scene and fades into it.
  void myReplaceScene();

  engine::Sprite* getBackground() const { return m_background; }
  float getWait() const { return m_wait; }

 private:
  ReplaceTempScene() = default;
  void showMonster();
  void showGuide();
  engine::Label* addTip(const char* text);

  engine::Sprite* m_background = nullptr;
  float m_wait = kShortWait;
};

// True when `a` sorts before `b`, byte by byte.
bool compare_values_wrap(const std::string& a, const std::string& b);
