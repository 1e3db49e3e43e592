#pragma once
// Cuts the byte stream of the raw TCP client into its messages, each ended by "$".
// The bytes come from the peer, so a message must be valid UTF-8 and may not grow
// beyond kMaxMessageBytes: a bad one is dropped with a log line and the messages
// after it still arrive.
#include <cstddef>
#include <string>
#include <vector>

class TcpMessageSplitter {
 public:
  static constexpr char kTerminator = '$';
  static constexpr size_t kMaxMessageBytes = 64 * 1024;

  // The messages that these bytes complete, in order; the rest stays pending.
  std::vector<std::string> append(const char* bytes, size_t size);
  // The start of the next message, not yet ended.
  const std::string& pending() const { return m_pending; }
  void clear();

 private:
  std::string m_pending;
  // The pending message outgrew the limit: its bytes are dropped up to its end.
  bool m_discarding = false;
};
