#include "network/WebsocketManager.h"

WebsocketManager* WebsocketManager::getInstance() {
  static WebsocketManager instance;
  return &instance;
}

void WebsocketManager::close(bool /*reconnect*/) { open_ = false; }
