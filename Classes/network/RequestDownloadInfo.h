#pragma once
// One job of the download pool.
#include <string>
#include <vector>

#include "core/SignedUrlTarget.h"

enum eDownloadKind {
  DownloadKind_Data = 0,      // a table file or the resource hash list
  DownloadKind_Resource = 1,  // a resource file
  DownloadKind_Delete = 2,    // a resource file that is no longer listed
};

struct RequestDownloadInfo {
  int kind = DownloadKind_Data;
  // The data file's name, or a resource path relative to the resource root.
  std::string fileName;
  // The path on the content-delivery network; empty for a delete.
  std::string remotePath;
  // The stored-settings key index of the file's version (17-40); 0 for resources.
  int dataKeyIndex = 0;
  // The version stored once a data file has arrived.
  int version = 0;
  // Extra request header lines.
  std::vector<std::string> headers;
  // Set by the pool when it accepts the job (main thread): where its URL points and
  // until when it is valid.
  SignedUrlTarget target;
  // Set by the pool when the job fails for good: the last try's result.
  int result = 0;
};
