#pragma once
// The guild information board, opened by the guild window over itself after a
// successful "/guildInfo". It shows the stored guild record (notice, name, master,
// rank and points, match record) and offers the day's attendance; the master changes
// the notice through a hidden text-entry box and may disband the guild, any other
// member may leave it. Disbanding and leaving are confirmed first.
#include "engine/scene/EditBoxDelegate.h"
#include "framework/CommonFrame2Layer.h"
#include "framework/CommonPopupCallLayer.h"

namespace engine {
class EditBox;
class Label;
class MenuItemSprite;
class Ref;
}  // namespace engine

class Basecamp_guild_info : public CommonFrame2Layer,
                            public CommonPopupCallLayer,
                            public engine::EditBoxDelegate {
 public:
  enum Button {
    Button_Attend = 1,
    Button_Disband = 2,
    Button_Leave = 3,
    Button_Notice = 4,
  };
  static constexpr int kNoticeMaxLength = 130;

  // Public for createAndInit; build it with create().
  Basecamp_guild_info() = default;
  static Basecamp_guild_info* create();

  bool init() override;
  void drawFrame() override;
  void callback_allTouchEnable(bool enabled) override;
  void callback_PopupButton(int kind, int tag) override;
  void editBoxTextChanged(engine::EditBox* editBox, const std::string& text) override;
  void editBoxReturn(engine::EditBox* editBox) override;
  void callback_network(int requestId, int subId) override;

  void menuButtonClicked(engine::Ref* sender);

  engine::Label* getNoticeLabel() const { return m_noticeLabel; }
  engine::EditBox* getNoticeBox() const { return m_noticeBox; }
  // The board's button of that tag; null when the player's role does not show it.
  engine::MenuItemSprite* getButton(int tag) const;
  int getPendingAction() const { return m_pendingAction; }

 private:
  void drawInformation();
  void addButton(int tag, const char* textPicture, const engine::Vec2& position);

  engine::Label* m_noticeLabel = nullptr;
  engine::EditBox* m_noticeBox = nullptr;
  int m_pendingAction = -1;
};
