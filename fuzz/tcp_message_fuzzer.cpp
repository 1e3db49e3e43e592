// Arbitrary bytes from the raw TCP peer: every message handed on is UTF-8 text
// within the length limit and without the terminator, and how the bytes are cut
// into reads changes nothing.
#include <utf8.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "network/TcpMessageSplitter.h"

namespace {

std::vector<std::string> splitInReads(const char* bytes, size_t size, size_t readSize) {
  TcpMessageSplitter splitter;
  std::vector<std::string> all;
  for (size_t at = 0; at < size; at += readSize) {
    size_t length = size - at < readSize ? size - at : readSize;
    for (std::string& message : splitter.append(bytes + at, length)) all.push_back(message);
  }
  if (splitter.pending().size() > TcpMessageSplitter::kMaxMessageBytes) std::abort();
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the size of the reads.
  const size_t readSize = 1 + data[0] % 64;
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  std::vector<std::string> whole = splitInReads(bytes, size - 1, size);
  for (const std::string& message : whole) {
    if (message.size() > TcpMessageSplitter::kMaxMessageBytes) std::abort();
    if (message.find(TcpMessageSplitter::kTerminator) != std::string::npos) std::abort();
    if (!utf8::is_valid(message.begin(), message.end())) std::abort();
  }
  if (splitInReads(bytes, size - 1, readSize) != whole) std::abort();
  return 0;
}
