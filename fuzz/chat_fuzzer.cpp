// Arbitrary bytes as the text of a chat frame, through the frame reader and the kind
// lookups the chat service makes of what it read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "network/ReceivedData.h"
#include "network/WebsocketManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ReceivedData message = ReceivedData::fromText(text);
  WebsocketManager::getPtype(message.ptype);
  WebsocketManager::getStype(message.stype);
  for (int language = -1; language <= 5; ++language) message.defaultChannel(language);
  message.hasSender();
  return 0;
}
