#pragma once
// The hub's mailbox: messages from the game or from other players, each with its
// reward, its remaining lifetime and a receive button while the reward waits, and a
// button that receives every reward at once. Receiving one mail goes out directly;
// while it is out the board takes no second press.
#include "framework/CommonFrame2Layer.h"
#include "modes/BoardRowList.h"

struct MailListInfo;
namespace engine {
class LayerColor;
class MenuItemSprite;
class Node;
class Touch;
}  // namespace engine

class MailPopup : public CommonFrame2Layer {
 public:
  enum ButtonTag { Tag_Receive = 0, Tag_ReceiveAll = 1 };
  static constexpr float kRowHeight = 90.0f;
  static constexpr float kRowWidth = 480.0f;

  // Public for createAndInit; build it with create().
  MailPopup() = default;
  static MailPopup* create();
  void drawFrame() override;
  void onEnter() override;
  void callback_network(int requestId, int subId) override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  void setMsgList();
  engine::Node* getMailBox(int index);
  void menuButtonClicked(engine::Ref* sender);

  // The lifetime line of a mail: hours below a day, else days.
  static std::string lifetimeText(int remainSeconds);

  // --- what tests read ---------------------------------------------------------------
  engine::MenuItemSprite* getReceiveAllButton() const { return m_receiveAll; }
  const BoardRowList& getList() const { return m_list; }
  bool isRequestOut() const { return m_requestOut; }

 private:
  engine::Node* rewardPicture(const MailListInfo& mail) const;

  BoardRowList m_list;
  engine::LayerColor* m_black = nullptr;
  engine::MenuItemSprite* m_receiveAll = nullptr;
  bool m_requestOut = false;
};
