#pragma once
// A full-screen window of two panels that slide in from the left and the right when it
// opens and out when it closes (home team, sell and box pages, laboratory pages, arena
// lists, tower, guild battle and rank). While it is open it sets the top bar's layout
// by its panel type; when it is destroyed the top bar gets back the layout it had (or
// is hidden again when it was hidden).
#include "framework/CommonFrameLayer.h"

class CommonTwoFrameLayer : public CommonFrameLayer {
 public:
  static constexpr float kSlideSeconds = 0.2f;
  // Panel type 6 opens without sliding.
  static constexpr int kNoSlideType = 6;

  CommonTwoFrameLayer();
  ~CommonTwoFrameLayer() override;

  using CommonFrameLayer::init;
  virtual bool init(const char* picture, const engine::Color3B& tint, int panelType);
  // Lists held in the panels report here (op, value, node); the base does nothing.
  virtual void callback_twoFrameLayer(int op, int value, engine::Node* node);
  virtual void comeInEnd();
  virtual void moveOut();
  virtual void moveOutEnd();

  // Onto the running scene at z-order 0 whatever is asked, sliding in.
  void activity(int zOrder) override;
  void close() override;
  void setTouchEnabled(bool enabled) override;

  int getPanelType() const { return m_panelType; }
  // Set by the shared monster list when a long press opened the summary popup: the
  // owner ignores the list's reports until it clears the flag.
  void setLongTouch(bool on) { m_longTouch = on; }
  bool isLongTouch() const { return m_longTouch; }
  engine::Layer* getLeftPanel() const { return m_leftPanel; }
  engine::Layer* getRightPanel() const { return m_rightPanel; }
  engine::Menu* getPanelMenu() const { return m_panelMenu; }

 protected:
  float m_leftX = 0.0f;
  engine::Menu* m_panelMenu = nullptr;
  engine::Layer* m_spareLayer = nullptr;
  engine::Layer* m_rightPanel = nullptr;
  engine::Layer* m_leftPanel = nullptr;
  engine::Node* m_leftPicture = nullptr;
  engine::Node* m_leftFrame = nullptr;
  float m_halfWidth = 0.0f;
  int m_panelType = 0;
  // The top bar's layout when this window was made, -1 when the bar was hidden.
  int m_savedTopBarType = -1;
  bool m_longTouch = false;

 private:
  void addPanelPictures();
  void slidePanels(float direction);
};
