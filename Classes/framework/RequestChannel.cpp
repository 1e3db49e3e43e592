/*
 * Forwards requests to one sender shared by the whole program; installing another replaces it.
 */
#include "framework/RequestChannel.h"

#include "engine/base/Log.h"

namespace {

// A plain pointer: its owner must uninstall it with null before destroying the sender.
RequestChannel::Sender* installed = nullptr;

}  // namespace

void RequestChannel::install(Sender* sender) { installed = sender; }

void RequestChannel::send(int requestId, int subId, const Json::Value& parameters) {
  if (!installed) {
    engine::logWarning("RequestChannel: no server link for request %d", requestId);
    return;
  }
  installed->send(requestId, subId, parameters);
}

void RequestChannel::retry() {
  if (!installed) {
    engine::logWarning("RequestChannel: no server link to retry");
    return;
  }
  installed->retry();
}
