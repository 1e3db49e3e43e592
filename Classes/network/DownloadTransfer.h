#pragma once
// One download worker's HTTP client: a single libcurl handle kept for the worker's
// life, so its connection (and over HTTPS its TLS session) serves every file the
// worker fetches. A transfer is started, runs while the worker does other work (it
// signs the next URL), and is then driven to its end.
#include <curl/curl.h>

#include <cstdio>
#include <string>
#include <vector>

class DownloadTransfer {
 public:
  static constexpr long kConnectTimeoutSeconds = 15;
  static constexpr long kTransferTimeoutSeconds = 60;
  // The result when the server answered with a status outside 2xx.
  static constexpr int kHttpStatusError = 22;
  // The result when the local file cannot be made.
  static constexpr int kCannotCreateFile = -1;

  // `caFile`: the certificate authorities to trust; empty for the system's.
  explicit DownloadTransfer(std::string caFile);
  ~DownloadTransfer();
  DownloadTransfer(const DownloadTransfer&) = delete;
  DownloadTransfer& operator=(const DownloadTransfer&) = delete;

  // Opens `path` for writing and starts the GET of `url`; 0, or the result of the
  // failed start (kCannotCreateFile, or the client's code).
  int start(const std::string& path, const std::string& url,
            const std::vector<std::string>& headers);
  // Lets the transfer progress without waiting.
  void poll();
  // Waits for the started transfer's end: 0, kHttpStatusError or the client's code.
  // A failed transfer removes what it wrote. Any completed transfer with a 2xx
  // status counts as success.
  int finish();

  // The client's write callback: appends to the open file.
  static size_t write_bytes(void* data, size_t size, size_t count, void* file);

 private:
  void releaseRequest();

  CURL* easy_ = nullptr;
  CURLM* multi_ = nullptr;
  curl_slist* headerList_ = nullptr;
  FILE* file_ = nullptr;
  std::string caFile_;
  std::string path_;
  bool running_ = false;
};
