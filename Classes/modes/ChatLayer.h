#pragma once
// The shared chat window. Destroying it also closes the chat socket for good, so
// a reload starts without a connection.
#include "core/SharedWindow.h"
#include "framework/CommonLayer.h"

class ChatLayer : public CommonLayer, public SharedWindow<ChatLayer> {
 public:
  void destroy();

 private:
  friend class SharedWindow<ChatLayer>;
  ChatLayer() = default;
};
