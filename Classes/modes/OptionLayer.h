#pragma once
// The settings board: music, sound effects, push notices and battery saving, each
// stored at once; the account link (ties the game account to a Google Play Games or
// Facebook account, or loads the other game account linked to it); the language page,
// whose change restarts at the title; the community page; coupon entry. Closing sends
// the push setting only when it changed. A build with TROVASK_DEVELOPER_PANEL adds a
// hidden panel: a login by nickname and password and two debug switches.
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "framework/CommonFrame2Layer.h"
#include "framework/CommonPopupCallLayer.h"
#include "framework/FacebookLoginWaiter.h"
#ifdef TROVASK_DEVELOPER_PANEL
#include "framework/PopupDeveloperGesture.h"
#endif

namespace engine {
class EditBox;
class Label;
class MenuItemSprite;
class MenuItemToggle;
class Node;
class Sprite;
}  // namespace engine

class OptionLayer : public CommonFrame2Layer,
                    public CommonPopupCallLayer,
                    public FacebookLoginWaiter {
 public:
  enum Page { Page_Main = 0, Page_Language = 1, Page_Developer = 2 };
  enum LoginKind { Login_Google = 0, Login_Facebook = 1 };
  enum ButtonTag {
    Tag_Music = 0,
    Tag_Effects = 1,
    Tag_Push = 2,
    Tag_Battery = 3,
    Tag_Account = 4,
    Tag_Language = 5,
    Tag_Community = 6,
    Tag_Coupon = 7,
    Tag_FirstLanguage = 8,  // 8 + language index, to 12
    Tag_LanguageOk = 13,
    Tag_DeveloperLogin = 14,
    Tag_FpsShow = 15,
    Tag_BattleSpeed = 16,
  };
  static constexpr float kAccountCheckWaitSeconds = 7.0f;
  static constexpr float kMachineChangeDelaySeconds = 0.5f;

  // Public for createAndInit; build it with create().
  OptionLayer() = default;
  static OptionLayer* create();
  // The community page's address, a setting of the build; empty opens nothing.
  static void setCommunityAddress(const std::string& address);

  void drawFrame() override;
  void drawLanguageSetting();
  void closeButtonClicked(engine::Ref* sender) override;
  bool keyBackClicked() override;
  void onEnter() override;
  bool onTouchBegan(engine::Touch* touch) override;
#ifdef TROVASK_DEVELOPER_PANEL
  // Feeds the hidden gesture that opens the developer panel.
  void onTouchEnded(engine::Touch* touch) override;
#endif
  void callback_network(int requestId, int subId) override;
  void callback_allTouchEnable(bool enabled) override;
  void callback_PopupButton(int kind, int tag) override;

  // The platform login answered.
  void callback_account();
  void checkLogin();
  void callback_facebookLogin(bool success) override;
  // Popup 24, the account link.
  void pushPopupMachineChange();

  int getPage() const { return m_page; }
  int getChosenLanguageTag() const { return m_chosenLanguageTag; }
  // The toggle or button of `tag` on the board's menu, or null.
  engine::Node* getButton(int tag) const;
  engine::Label* getVersionLabel() const { return m_versionLabel; }

 private:
  void menuButtonClicked(engine::Ref* sender);
  void addToggleRow(int row, const char* labelPicture, int storedKey);
  void addMainButton(int tag, const char* textPicture, float y);
  // A toggle of the pictures of index 0 and 1 on the board's menu.
  engine::MenuItemToggle* addToggle(const char* first, const char* second, int tag,
                                    const engine::Vec2& at);
  // A button of `picture` carrying `textPicture` on the board's menu.
  engine::MenuItemSprite* addBoardButton(const char* picture, const std::string& textPicture,
                                         int tag, const engine::Vec2& at);
  void switchSetting(int tag, bool on);
  void showNodes(const std::vector<engine::RefPtr<engine::Node>>& nodes, bool shown);
  void recolourLanguages();
  void changeLanguage();
  void askLinkedAccount(int kind, const std::string& platformAccount);
  void answerAccountCheck(int result);
  void linkAccount();
  void answerCoupon(int result);
  void loadLinkedAccount();
  void showMessage(int textId);
  void updateVersionLabel();
#ifdef TROVASK_DEVELOPER_PANEL
  void drawChange();
  void developerButtonClicked(int tag);
#endif

  int m_page = Page_Main;
  std::vector<engine::RefPtr<engine::Node>> m_mainNodes;
  std::vector<engine::RefPtr<engine::Node>> m_languageNodes;
  int m_chosenLanguageTag = Tag_FirstLanguage;
  int m_currentLanguage = 0;
  int m_loginKind = Login_Google;
  int m_pushOnEntry = 0;
  engine::Label* m_versionLabel = nullptr;
#ifdef TROVASK_DEVELOPER_PANEL
  std::vector<engine::RefPtr<engine::Node>> m_developerNodes;
  engine::EditBox* m_developerBoxes[2] = {};
  PopupDeveloperGesture m_gesture;
#endif
};
