#pragma once
// What the chat service asks of the chat window while one exists.
struct ReceivedData;

class ChatWindow {
 public:
  virtual ~ChatWindow() = default;
  // One received (or locally made) message for the window's lists.
  virtual void writeMessage(const ReceivedData& message) = 0;
  // The kept chat channel changed.
  virtual void updateChannel() = 0;
};
