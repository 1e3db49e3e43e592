/*
 * Splits received bytes at the terminator and keeps the unfinished tail in m_pending, so one
 * message may span several calls and one call may complete several messages.
 */
#include "network/TcpMessageSplitter.h"

#include <utf8.h>

#include <cstring>

#include "engine/base/Log.h"

std::vector<std::string> TcpMessageSplitter::append(const char* bytes, size_t size) {
  std::vector<std::string> messages;
  const char* at = bytes;
  const char* end = bytes + size;
  while (at < end) {
    const char* mark = static_cast<const char*>(std::memchr(at, kTerminator, end - at));
    const char* stop = mark ? mark : end;
    const size_t length = static_cast<size_t>(stop - at);
    // Tested before appending, so m_pending never outgrows the limit; exactly 65536 bytes still
    // pass.
    if (!m_discarding && m_pending.size() + length > kMaxMessageBytes) {
      engine::logWarning("NetworkTCP: a message longer than %zu bytes is dropped",
                         kMaxMessageBytes);
      m_pending.clear();
      m_discarding = true;
    }
    if (!m_discarding) m_pending.append(at, length);
    if (!mark) break;
    if (m_discarding) {
      m_discarding = false;
    } else if (utf8::is_valid(m_pending.begin(), m_pending.end())) {
      messages.push_back(std::move(m_pending));
    } else {
      engine::logWarning("NetworkTCP: a message that is not UTF-8 text is dropped");
    }
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    m_pending.clear();
    at = mark + 1;
  }
  return messages;
}

void TcpMessageSplitter::clear() {
  m_pending.clear();
  m_discarding = false;
}
