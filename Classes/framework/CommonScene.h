#pragma once
// The base of every scene root. A CommonScene is a CommonLayer handed to the director
// as a scene (the director takes any node as a scene). It keeps the current layer (the
// full-screen window on top of it), forwards its touch switch and server replies to
// that layer, opens popups for itself, changes scenes through the loading scene,
// reacts to the application's background and foreground, to platform logins, lost
// connections and outdated tables, attaches the shared busy indicator and popup stack
// on entering, and shows the chat ticker of the main scenes.
#include <string>

#include "engine/base/RefPtr.h"
#include "framework/CommonLayer.h"
#include "framework/CommonPopupCallLayer.h"
#include "network/ReceivedData.h"

class MultiColorLabel2;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class CommonScene : public CommonLayer, public CommonPopupCallLayer {
 public:
  static constexpr int kBusyIndicatorZOrder = 50;
  static constexpr int kPopupStackZOrder = 30;
  static constexpr float kFadeIntoLoadingSeconds = 0.4f;

  CommonScene();
  ~CommonScene() override;

  void onEnter() override;
  // The fade-in has ended: the music of the current scene id starts.
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  // Every concrete scene has its own back-key behaviour.
  bool keyBackClicked() override = 0;

  // The scene's own touch and that of its current layer.
  void setTouchEnabled(bool enabled) override;
  void callback_network(int requestId, int subId) override;

  // The single-file download finished; the base does nothing.
  virtual void callback_downloadComplete(const std::string& fileName);
  void callback_allTouchEnable(bool enabled) override;
  // One chat message from the chat service, or a made "error" one when its socket
  // closed unexpectedly (the service reconnects by itself). The base shows it on the
  // chat ticker, when the scene built one.
  virtual void callback_network_websocket(const ReceivedData& message);
  virtual void applicationDidEnterBackground();
  // A platform login asked for before leaving is answered now.
  virtual void applicationWillEnterForeground();
  // A platform login has answered; the base does nothing.
  virtual void callback_account();
  // A request failed in transport or the version record blocks: opens the fitting popup.
  virtual void network_error();
  // 0 all current, 1 a table outdated, 2 update needed, 3 maintenance; the popup for
  // the answer opens only with `showPopup`.
  virtual int version_check(bool showPopup);
  virtual void setCurrentLayer(CommonLayer* layer);
  CommonLayer* getCurrentLayer() const { return m_pCurrentLayer.get(); }

  // Builds the one-line chat ticker on `parent` at `position`, `width` wide, connects
  // the chat service and checks its connection once a second while the scene runs.
  void setChattingSimpleLabel(engine::Node* parent, const engine::Vec2& position, float width);
  void chattingConnectCheckTick(float dt);
  // Whether a touch at `worldPoint` is on the ticker's text while it is shown.
  bool isChattingTickerTouched(const engine::Vec2& worldPoint) const;
  MultiColorLabel2* getChattingLabel() const { return m_pChattingLabel.get(); }
  engine::Sprite* getChattingBackground() const { return m_pChattingBackground.get(); }

  // Stops this scene's actions, timers and music, records the ids in GameData and fades
  // into the loading scene, which builds the scene of `sceneId`.
  void replaceScene(int sceneId);
  // replaceScene with the node's tag; a null node does nothing.
  void replaceScene2(engine::Node* node);

 private:
  void playSceneMusic();
  void showChattingText();
  float measureChattingText(const std::string& text);

  engine::RefPtr<CommonLayer> m_pCurrentLayer;
  engine::RefPtr<MultiColorLabel2> m_pChattingLabel;
  engine::RefPtr<engine::Sprite> m_pChattingBackground;
  // The strip's width less its margins.
  float m_chattingWidthLimit = 0;
  // Invisible; only measures candidate ticker texts.
  engine::RefPtr<engine::Label> m_pChattingMeasureLabel;
};
