#include "modes/ChatLayer.h"

#include "network/WebsocketManager.h"

void ChatLayer::destroy() {
  WebsocketManager::getInstance()->close(false);
  SharedWindow<ChatLayer>::destroy();
}
