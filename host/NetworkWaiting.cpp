/*
 * Compares counts kept by the HTTP client and the download pool, storing nothing itself.
 */
#include "NetworkWaiting.h"

#include "engine/net/HttpClient.h"
#include "network/downLoadManager.h"

bool networkWaiting() {
  if (engine::HttpClient::getInstance()->pendingCount() > 0) return true;
  const downLoadManager* pool = downLoadManager::getInstance();
  const size_t accepted = pool->getRequestList().size();
  // Failed jobs count as finished: 5 accepted, 3 complete and 1 failed still waits, a second
  // failure ends it.
  return accepted > pool->getCompleteList().size() + pool->getErrorList().size();
}

std::string downloadFailures() {
  const std::vector<RequestDownloadInfo> failed = downLoadManager::getInstance()->getErrorList();
  if (failed.empty()) return std::string();
  return std::to_string(failed.size()) + (failed.size() == 1 ? " file" : " files") +
         " could not be downloaded (last: " + failed.back().remotePath + ")";
}
