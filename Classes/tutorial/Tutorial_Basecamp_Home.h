#pragma once
// The monster house as the tutorial shows it: the bare window with the house's
// character and quest marks, without the house's tabs. At step 1 it makes the account:
// script 5002, the choice of a starter among six monsters, the nickname, "/welcome" and
// the first "/login" (the step becomes 2 once that login succeeds), a pending deep-link
// coupon, then the player-info popup. From step 2 on the player takes and hands in the
// home quests here; a successful accept of certain quests moves the step.
#include <string>

#include "basecamp/Basecamp_Home.h"
#include "framework/CommonPopupCallLayer.h"
#include "tutorial/TutorialCircle.h"

namespace engine {
class EditBox;
class Label;
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

class Tutorial_Basecamp_Home : public Basecamp_Home, public CommonPopupCallLayer {
 public:
  static constexpr int kStarterEvent = 5002;
  static constexpr int kStarterCount = 6;
  static constexpr int kStarterIds[kStarterCount] = {27, 114, 161, 208, 339, 342};
  static constexpr int kInfoMarkTagBase = 10000;
  static constexpr int kNicknameMinLetters = 2;
  static constexpr int kNicknameMaxLetters = 10;
  static constexpr int kNicknameMaxCharacters = 64;
  static constexpr int kTextWrongLength = 188;
  static constexpr int kTextNameTaken = 189;
  static constexpr int kTextRefusedWord = 222;
  static constexpr int kArrowTag = -2;
  static constexpr int kFrameTitleTag = -3;
  static constexpr int kFrameZOrder = 30;

  // Public for createAndInit; build it with create().
  Tutorial_Basecamp_Home() = default;
  ~Tutorial_Basecamp_Home() override;
  bool init() override;
  static Tutorial_Basecamp_Home* create();

  // The UI text that refuses `nickname`: 188 outside 2 to 10 letters, 222 when the input
  // check fails; 0 when it may be sent.
  static int nicknameRefusal(const std::string& nickname);

  void callback_network(int requestId, int subId) override;
  void questButtonTouch(const engine::Vec2& point) override;
  void notifyEventEnd(int eventId) override;
  void callback_allTouchEnable(bool enabled) override;
  void callback_PopupButton(int kind, int tag) override;
  void onEnter() override;
  bool onTouchBegan(engine::Touch* touch) override;
  bool keyBackClicked() override;

  void createMonsterSelectFrame();
  void createNickNameInputFrame();
  void selectClicked(engine::Ref* sender);
  void monsterInfo(engine::Sprite* mark);
  void addTutorialCircle();

  // --- what tests read
  engine::Sprite* getStarterFrame() const { return m_starterFrame; }
  engine::MenuItemSprite* getSelectButton() const { return m_selectButton; }
  engine::Sprite* getSelectionBox() const { return m_selectionBox; }
  int getChosenMonster() const { return m_chosenMonster; }
  engine::Sprite* getNicknameFrame() const { return m_nicknameFrame; }
  engine::MenuItemSprite* getCheckButton() const { return m_checkButton; }
  engine::EditBox* getNicknameBox() const { return m_nicknameBox; }
  engine::Label* getMessageLabel() const { return m_messageLabel; }
  const TutorialCircle& getCircle() const { return m_circle; }

 private:
  void showQuestGivers();
  void pointAtFirstQuest();
  void welcomed();
  void loggedIn();
  void openPlayerInfo();
  // A frame centred in the window with its title picture (language variant) `titleDrop`
  // below its top, tagged kFrameTitleTag.
  engine::Sprite* addFrame(const char* picture, const char* titlePicture, float titleDrop);
  engine::MenuItemSprite* makeButton(engine::Node* frame, const char* caption,
                                     const engine::Vec2& position);

  engine::Sprite* m_starterFrame = nullptr;
  engine::MenuItemSprite* m_selectButton = nullptr;
  engine::Sprite* m_selectionBox = nullptr;
  int m_chosenMonster = 0;
  engine::Sprite* m_nicknameFrame = nullptr;
  engine::MenuItemSprite* m_checkButton = nullptr;
  engine::EditBox* m_nicknameBox = nullptr;
  engine::Label* m_messageLabel = nullptr;
  TutorialCircle m_circle;
  // "/login" went out after a successful "/welcome": its success moves the step to 2.
  bool m_loginAfterWelcome = false;
};
