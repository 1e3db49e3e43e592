#pragma once
// The full-screen window of the hub's buildings and shared screens: a 640-point-wide
// design space scaled to the window with a background picture, a close button in the
// top-left corner, the window's character (EnterEventLayer) and the quest marks of its
// quest giver, whose tap accepts a quest, shows its details or collects its reward.
#include <json/value.h>

#include "engine/base/Types.h"
#include "framework/CommonLayer.h"
#include "world/EventLayerDelegate.h"

class EnterEventLayer;

namespace engine {
class Menu;
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
}  // namespace engine

class CommonFrameLayer : public CommonLayer, public EventLayerDelegate {
 public:
  static constexpr float kDesignWidth = 640.0f;
  static constexpr int kQuestMarkCount = 4;
  static constexpr float kQuestMarkStep = 60.0f;
  static constexpr int kQuestAcceptRequest = 55;
  static constexpr int kQuestRewardRequest = 54;

  using CommonLayer::init;
  // Builds the frame with `picture` tinted by `tint`, or the plain frame background
  // without a picture.
  virtual bool init(const char* picture, const engine::Color3B& tint);
  // Closes this window and every window of the chain below it.
  virtual void closeButtonClick(engine::Ref* sender);
  // Where the marks stand, in window points.
  virtual void questMarkPos(const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3,
                            const engine::Vec2& p4);
  // The subclass's touch handler hands its touch points here (window points).
  virtual void questButtonTouch(const engine::Vec2& point);
  void notifyEventEnd(int eventId) override;

  // Touch switches refresh the quest marks.
  void setTouchEnabled(bool enabled) override;
  void callback_network(int requestId, int subId) override;

  void setCommonCloseButton(bool visible);
  // The character and the quest marks show and hide together.
  void setEnterEventVisible(bool visible);
  // The inventory's back panel over the design space less the top bar.
  void addBackBox(int unused);
  void updateQuest();
  void setQuestLocation(int location) { m_questLocation = location; }

  const engine::Size& getDesignSize() const { return m_designSize; }
  engine::Layer* getBackgroundLayer() const { return m_backgroundLayer; }
  engine::Layer* getContentLayer() const { return m_contentLayer; }
  engine::MenuItemSprite* getCloseButton() const { return m_closeButton; }
  EnterEventLayer* getEnterEvent() const { return m_enterEvent; }
  engine::Layer* getQuestMarkLayer() const { return m_questMarkLayer; }
  int getSelectedQuestId() const { return m_selectedQuestId; }
  int getFinishedQuestId() const { return m_finishedQuestId; }

 protected:
  engine::Size m_designSize;
  float m_scale = 1.0f;
  engine::Layer* m_backgroundLayer = nullptr;
  engine::Layer* m_contentLayer = nullptr;
  engine::Menu* m_menu = nullptr;
  engine::Sprite* m_background = nullptr;
  EnterEventLayer* m_enterEvent = nullptr;
  engine::MenuItemSprite* m_closeButton = nullptr;
  int m_selectedQuestId = 0;
  engine::Vec2 m_questMarkPos[kQuestMarkCount];
  engine::Layer* m_questMarkLayer = nullptr;
  int m_questLocation = -1;
  int m_finishedQuestId = 0;
  bool m_skipQuestRefresh = false;

  // Slides `toRight` half the window to the right (`out`) or back, and `toLeft` and the
  // character the other way, so a window can open between them. The slide out eases
  // out, the way back eases in.
  void slideAside(engine::Node* toRight, engine::Node* toLeft, bool out, float seconds);

 private:
  // Plays the selected quest's start or finish script; false when it has none.
  bool playQuestScript(bool finish);
  // What follows a quest's script: the marks again, then the pending banner or details.
  void afterQuestScript();
  void openQuestDetail(int questId);
};
