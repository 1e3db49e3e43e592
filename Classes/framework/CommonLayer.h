#pragma once
// The base of every screen of the game. A CommonLayer sends server requests and hears
// of their replies, closes itself on the back key, and takes part in the current-layer
// chain of the running CommonScene: entering the stage it hides the scene's current
// layer and becomes the current layer; leaving, it hands control back to the layer it
// covered.
#include <json/value.h>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

class CommonScene;
class DataSheet;
class GameData;

class CommonLayer : public engine::Layer {
 public:
  CommonLayer();
  ~CommonLayer() override;

  // Caches the game state and tables and turns back-key handling on.
  bool init() override;
  void onEnter() override;
  void onExit() override;
  // Closes this layer when the back-key gate allows it.
  bool keyBackClicked() override;

  // Turns this layer's touch off and hands the request to the server link; touch
  // comes back with callback_network.
  virtual void send_network(int requestId, int subId, Json::Value parameters);
  // A reply has been stored: touch comes back unless an event script plays.
  virtual void callback_network(int requestId, int subId);
  // A child layer reports to the layer that opened it.
  virtual void callback_childLayer(engine::Ref* sender);
  // Shows this layer on the running CommonScene at `zOrder`; without one, nothing.
  virtual void activity(int zOrder);
  virtual void close();
  // This layer is the current layer again: the layer above it left.
  virtual void reActivity();

  // The director's running scene when it is a CommonScene, else the incoming scene of a
  // running transition when that is one, else null.
  static CommonScene* getRunningScene();

  CommonLayer* getPreviousLayer() const { return m_pPreLayer.get(); }

 protected:
  GameData* m_pGameData = nullptr;
  DataSheet* m_pDataSheet = nullptr;

 private:
  void enterChain(CommonScene* scene);
  void leaveChain(CommonScene* scene);

  // Held so that a layer removed below this one never leaves a dangling link.
  engine::RefPtr<CommonLayer> m_pPreLayer;
};
