#pragma once
// The chat socket's owner.
class WebsocketManager {
 public:
  static WebsocketManager* getInstance();
  // Closes the chat socket; `reconnect` false keeps it closed until it is opened again.
  void close(bool reconnect);
  bool isOpen() const { return open_; }

 private:
  WebsocketManager() = default;
  bool open_ = false;
};
