#pragma once
// What the fuzz targets share: no log output (a run tries millions of inputs, most
// of them logged as refused), and a writable directory of their own for the targets
// that read stored files. Each target is one file that includes this once.
#include <stdlib.h>  // mkdtemp

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/GameUtil.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace fuzzsupport {

inline void silenceLogs() {
  engine::setLogSink([](engine::LogLevel, const std::string&) {});
}

// A temporary directory made on the first call as the engine's and the game's
// writable path, removed when the run ends; ends in '/'.
inline const std::string& temporaryWritablePath() {
  static const std::string path = [] {
    char pattern[] = "/tmp/trovask-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) abort();
    return std::string(pattern) + "/";
  }();
  static const bool made = [] {
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    });
    engine::FileUtils::getInstance()->setWritablePath(path);
    GameUtil::init();
    return true;
  }();
  (void)made;
  return path;
}

// The bytes as the whole file at `path`, as a device would have stored them.
inline void writeFile(const std::string& path, const char* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(data, static_cast<std::streamsize>(size));
}

}  // namespace fuzzsupport

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::silenceLogs();
  return 0;
}
