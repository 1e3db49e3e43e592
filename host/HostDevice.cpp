#include "HostDevice.h"

#include "HostActivity.h"
#include "engine/base/Clock.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/FileUtils.h"

bool setUpHostDevice(const HostOptions& options, std::string& error) {
  auto* files = engine::FileUtils::getInstance();
  if (!options.writableDir.empty()) files->setWritablePath(options.writableDir);
  if (!options.assetsDir.empty()) files->setAssetsRoot(options.assetsDir);
  if (!files->createDirectory(files->getWritablePath())) {
    error = "cannot make the writable directory " + files->getWritablePath();
    return false;
  }
  // Receipt times, countdowns and the signed URLs' expiry read this clock; the
  // frames still run the game's own waits fast.
  engine::Clock::getInstance()->setReal();
  installHostActivity(options.activity);
  // The downloads take the HTTP client's trust anchors too.
  engine::HttpClient::getInstance()->setCaFile(options.caFile);
  return true;
}
