#pragma once
// The shared chat window: world chat on a numbered channel and guild chat, each a
// scrolling list of at most 100 lines, a text box for sending or for a channel
// number, and a notice line. It hears every chat message while it exists, shown or
// not. Destroying it also closes the chat socket for good, so a reload starts
// without a connection.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "core/SharedWindow.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/EditBoxDelegate.h"
#include "framework/CommonFrame2Layer.h"
#include "framework/CommonPopupCallLayer.h"
#include "modes/ChatLabel.h"
#include "network/ChatWindow.h"

namespace engine {
class EditBox;
class Label;
}  // namespace engine
class ChatPopup;
class ScrollLayer;

class ChatLayer : public CommonFrame2Layer,
                  public engine::EditBoxDelegate,
                  public CommonPopupCallLayer,
                  public ChatWindow,
                  public SharedWindow<ChatLayer> {
 public:
  enum Tab { Tab_None = -1, Tab_World = 0, Tab_Guild = 1 };
  static constexpr int kLineLimit = 100;
  static constexpr int kSenderPopupTag = 1000;
  static constexpr int kMinimumChatLevel = 5;
  static constexpr float kErrorReconnectSeconds = 5.0f;
  // Tags on the board: "on" tab pictures 0 and 1, "off" 2 and 3, captions 4 and 5.
  static constexpr int kTabOnTag = 0;
  static constexpr int kTabOffTag = 2;
  static constexpr int kCaptionTag = 4;

  void destroy();

  bool init() override;
  void drawFrame() override;
  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void setTouchEnabled(bool enabled) override;
  void callback_network(int requestId, int subId) override;

  // ChatWindow
  void writeMessage(const ReceivedData& message) override;
  void updateChannel() override;

  void selectButton(int tab);
  // A channel number the player may change to: 1 to 99 in digits, not the current one.
  bool checkValidChangeChannel(const std::string& text) const;
  void editBoxReturn(engine::EditBox* box) override;
  void callback_allTouchEnable(bool enabled) override;

  int getTab() const { return m_tab; }
  bool isChannelEntry() const { return m_channelEntry; }
  engine::EditBox* getEditBox() const { return m_editBox; }
  engine::Label* getNotice() const { return m_notice; }
  ScrollLayer* getList(int tab) const { return m_lists[tab == Tab_Guild ? 1 : 0]; }
  const std::vector<engine::RefPtr<ChatLabel>>& getLines(int tab) const {
    return m_lines[tab == Tab_Guild ? 1 : 0];
  }
  ChatPopup* getSenderPopup() const;

 private:
  friend class SharedWindow<ChatLayer>;
  ChatLayer() = default;

  static int guildId();
  void drawTabs();
  void setCaption(int tab, const std::string& text);
  void showNotice();
  void appendLine(int tab, ChatLabel* line);
  void layOutLines(int tab);
  void clearLines(int tab);
  ChatLabel* lineAt(const engine::Vec2& point) const;
  void touchLine(const ChatLabel* line);
  void openSenderPopup(const ChatLabel* line);

  int m_tab = Tab_None;
  engine::EditBox* m_editBox = nullptr;
  std::array<ScrollLayer*, 2> m_lists{};
  std::array<std::vector<engine::RefPtr<ChatLabel>>, 2> m_lines;
  engine::Label* m_notice = nullptr;
  bool m_channelEntry = false;
  bool m_dragging = false;
  std::set<int> m_requestedFriends;  // this visit's friend requests, by account
  int m_lastSender = 0;
  int m_seenGuildId = 0;
  bool m_guildSeen = false;
};
