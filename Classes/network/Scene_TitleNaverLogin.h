#pragma once
// The title of builds that log in with a Naver account through a button. It only
// settles the account (the linked-account check of the Naver id, the offer to load
// a linked account) and asks for the version, then hands over to Scene_Title, which
// does the rest of the start.
#include "framework/CommonScene.h"

namespace engine {
class Menu;
class Ref;
}  // namespace engine

class Scene_TitleNaverLogin : public CommonScene {
 public:
  static constexpr int kLoginButtonTag = 0;
  static constexpr float kStoredAccountDelay = 0.5f;
  static constexpr float kLoginPollInterval = 0.5f;
  static constexpr float kAnsweredLoginDelay = 1.0f;
  static constexpr float kHandOverFadeSeconds = 0.4f;

  static Scene_TitleNaverLogin* scene();
  static Scene_TitleNaverLogin* create();

  void onEnter() override;
  bool keyBackClicked() override { return true; }
  void callback_network(int requestId, int subId) override;
  void callback_PopupButton(int kind, int tag) override;
  void callback_allTouchEnable(bool enabled) override;
  void callback_downloadComplete(const std::string& fileName) override;
  // The platform's answer to the login: the version request, once.
  void callback_account() override;

  void startNetwork();
  void naverLoginCheck(float dt);
  void menuButtonClicked(engine::Ref* sender);

  engine::Menu* getLoginMenu() const { return m_loginMenu; }

 private:
  Scene_TitleNaverLogin() = default;
  void sendAccountCheck(const std::string& naverId);
  // Scene_Title takes over behind a fade.
  void handOver();

  bool m_accountAnswered = false;
  engine::Menu* m_loginMenu = nullptr;
};
