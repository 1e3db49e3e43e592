#pragma once
// A developer scene for the chat window and the chat ticker without a chat server: its
// buttons feed batches of made-up messages to both and open the chat window. No scene
// id leads to it.
#include <string>

#include "framework/CommonScene.h"

namespace engine {
class Layer;
class Menu;
class Ref;
}  // namespace engine

class Scene_ChatTest : public CommonScene {
 public:
  enum ButtonTag { Tag_Gacha = 0, Tag_Chat = 1, Tag_Raid = 2, Tag_OpenChat = 3 };
  static constexpr int kBatchSize = 10;
  static constexpr int kChatWindowZ = 11;

  static Scene_ChatTest* scene();
  static Scene_ChatTest* create();
  // Fades into the title scene.
  void replaceScene();
  using CommonScene::replaceScene;
  // The clock's time in milliseconds.
  static long long getCurrentTimeMillisecond();

  void onEnter() override;
  bool keyBackClicked() override { return false; }
  void menuButtonClicked(engine::Ref* sender);

  engine::Menu* getMenu() const { return m_menu; }

 private:
  Scene_ChatTest() = default;
  void build();
  void feedBatch(const std::string& stype, bool chat);

  engine::Layer* m_root = nullptr;
  engine::Layer* m_strip = nullptr;
  engine::Menu* m_menu = nullptr;
  long long m_batchStart = 0;
  long long m_batchEnd = 0;
};
