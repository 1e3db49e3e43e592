#pragma once
// One modal popup of a PopupType: a frame picture with a message, buttons and for some
// kinds a form. Opened and closed by the PopupManager. Every pressed button is reported
// to the caller as (kind, tag), after which the popup's touch stays off until the
// caller closes it or a popup above it closes. Kinds 36, 37, 38 and 45 act on some
// presses themselves (coupon, update page, maintenance notice, guild name).
//
// While its touch is on the popup swallows every touch (its menus come first), and
// every touch that ends on it feeds the developer gesture.
#include <string>

#include "engine/scene/EditBoxDelegate.h"
#include "core/SoundId.h"
#include "engine/scene/Layer.h"
#include "framework/CommonPopupCallLayer.h"
#include "framework/PopupArgument.h"
#include "framework/PopupDeveloperGesture.h"
#include "framework/PopupType.h"

namespace engine {
class EditBox;
class Label;
class Menu;
class MenuItem;
class MenuItemSprite;
}  // namespace engine

class CommonPopup : public engine::Layer, public engine::EditBoxDelegate {
 public:
  static constexpr int kTouchPriority = -200;
  static constexpr int kMenuTouchPriority = kTouchPriority - 1;
  static constexpr int kClickSound = SoundId_MenuSelect;

  static CommonPopup* create(PopupType kind, const PopupArgument& argument);
  bool init() override;

  // Builds the content of the kind.
  void setPopupFrame();
  void setCaller(CommonPopupCallLayer* caller);
  // Null once the caller is gone or has left the stage.
  CommonPopupCallLayer* getCaller() const { return m_caller.get(); }

  // The target of every button.
  void buttonClick(engine::Ref* sender);
  // Reports the pressed item to the caller and turns this popup's touch off.
  void callback_PopupButton(engine::Ref* sender);

  void setTouchEnabled(bool enabled) override;
  // Acts as the menu's tag-1 button, else its tag-0 button.
  bool keyBackClicked() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void editBoxReturn(engine::EditBox* editBox) override;

  PopupType getKind() const { return m_kind; }
  engine::Node* getFrame() const { return m_frame; }
  engine::Menu* getMenu() const { return m_menu; }
  // The coupon's send menu, the form's entry and the guild form's message; else null.
  engine::Menu* getFormMenu() const { return m_formMenu; }
  engine::EditBox* getEditBox() const { return m_editBox; }
  engine::Label* getFormMessage() const { return m_formMessage; }
  int getGestureStep() const { return m_gesture.getStep(); }

 private:
  CommonPopup(PopupType kind, PopupArgument argument);
  static bool hasLargeFrame(PopupType kind);

  // --- content (CommonPopupFrames.cpp)
  engine::Size frameSize() const;
  engine::MenuItemSprite* addButton(engine::Menu* menu, const char* picture, const char* caption,
                                    int tag, const engine::Vec2& position, float scale = 0.8f);
  void addOkButton(int tag = kPopupTagOk);
  void addYesNoButtons();
  void addCloseIcon();
  void addTitle(const char* picture, float y);
  engine::Label* addText(const std::string& text, float fontSize, const engine::Vec2& position,
                         const engine::Size& box);
  engine::Label* addWrappedText(const std::string& text, float fontSize, float wrapWidth,
                                const engine::Vec2& position);
  void addMessage(const std::string& text, float fontSize);
  void addArgumentMessage(float fontSize);
  void addPriceMessage(const std::string& text, int price, float bottom);
  void makePopupYes();
  void makePopupYesNo();
  void makeThreeLineConfirmation(const std::string& first, const std::string& second,
                                 const std::string* third);
  void makePopupFusion();
  void makePopupEvolution();
  void makePopupEnchant();
  void makePopupSkillLevelup();
  void makePopupTeampageAdd();
  void makeDugeonOption();
  void makeRecharge(int price, int emptyText, const std::string& priceText);
  void makePopupStaminaRecharge();
  void makePopupBattlePtRecharge();
  void makeTowerTokenRecharge();
  void makePopupConfirmBuy();
  void makeMessageOnly();
  void makePopupBattleExit();
  void makePopupRuneUnequip();
  void makePopupUserInfoConfirm();
  void makePopupNewContentsOpen();
  void makePopupInvenExtend();
  void makePopupMachineChange();
  void makePopupLanguageChange();
  void makePopupmasteryEnchant();
  void makePopupBattleContinue();
  void makePopupPlatformConnectSuggest();
  void makePlatformDataLoadPopup(int firstText, const std::string& accountLine, int lastText,
                                 bool confirmOnly);
  void makePopupPlatformDataLoad();
  void makePopupPlatformDataLoadGameRestart();
  void makePopupPlatformDataLoad2DeleteNowData();
  void makePopupPlatformDataLoad2DeleteNowData2();
  void makePopupPlatformDataLoadFailed();
  void makeTowerSelect();

  // --- forms and pages that act themselves (CommonPopupForms.cpp)
  void makeCouponFrame();
  void makeGuildMake();
  engine::EditBox* addEditBox(float yOffset, int maxLength);
  // True when the press was handled here and goes no further.
  bool actOnPress(engine::MenuItem* item);
  void sendCoupon();
  void makeGuild();
  void openUpdatePage();
  void openMaintenanceNotice();
  void showDeveloperVersion();

  PopupType m_kind;
  PopupArgument m_argument;
  engine::Node* m_frame = nullptr;
  engine::Menu* m_menu = nullptr;
  engine::Menu* m_formMenu = nullptr;
  engine::EditBox* m_editBox = nullptr;
  engine::Label* m_formMessage = nullptr;
  engine::MenuItemSprite* m_makeButton = nullptr;
  PopupDeveloperGesture m_gesture;
  CommonPopupCallLayer::Handle m_caller;
};
