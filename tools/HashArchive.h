#pragma once
// Writes a zip archive of one entry, as the content server ships the resource
// hash list ("download2hash.zip"). Shared by the archive builder and the tests.
#include <minizip/zip.h>

#include <cstdio>
#include <string>

namespace tools {

// Replaces `zipPath` through a temporary file beside it; false when any step fails.
inline bool writeSingleEntryZip(const std::string& zipPath, const std::string& entryName,
                                const std::string& bytes) {
  const std::string temporary = zipPath + ".tmp";
  zipFile zip = zipOpen(temporary.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return false;
  bool ok = zipOpenNewFileInZip(zip, entryName.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                Z_DEFLATED, Z_DEFAULT_COMPRESSION) == ZIP_OK;
  if (ok) {
    ok = zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
    ok = zipCloseFileInZip(zip) == ZIP_OK && ok;
  }
  ok = zipClose(zip, nullptr) == ZIP_OK && ok;
  if (ok) ok = std::rename(temporary.c_str(), zipPath.c_str()) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

}  // namespace tools
