#pragma once
// The engine's HTTP client on libcurl. Any number of requests may be on their way at
// once; one worker thread carries them all, and each response is handed to its
// request's callback on the main thread, through the main-thread queue, in a later
// frame. Only http and https are spoken; TLS peers are always verified (against the
// system's trust store, or a CA file set for tests and private servers). Redirects
// are not followed.
//
// Time-outs are client-wide settings read when a request is sent: the connect
// time-out bounds the connection (TLS included); after it, the read time-out bounds
// every stretch in which no byte moves (the reply awaited or stalled), while a reply
// that keeps arriving is taken however long it takes.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class HttpRequest;

class HttpClient {
 public:
  static HttpClient* getInstance();

  void setTimeoutForConnect(int seconds);
  int getTimeoutForConnect() const;
  void setTimeoutForRead(int seconds);
  int getTimeoutForRead() const;
  // A PEM file of extra trust anchors; empty (the default) uses the system's.
  void setCaFile(const std::string& path);
  std::string getCaFile() const;

  // Main thread. The client keeps a reference to `request` until its callback ran.
  void send(HttpRequest* request);
  // Requests sent whose callback has not run yet.
  int pendingCount() const;

  ~HttpClient();

 private:
  struct Transfer;
  HttpClient();
  void startWorker();
  void runWorker();
  void finish(Transfer* transfer, int curlResult);
  void postCompletion(RefPtr<HttpRequest> request, bool succeeded, long statusCode,
                      std::string body, std::string errorText);

  mutable std::mutex mutex_;
  int connectTimeout_ = 30;
  int readTimeout_ = 60;
  std::string caFile_;
  void* multi_ = nullptr;  // CURLM*
  std::thread worker_;
  bool stopping_ = false;
  std::vector<std::unique_ptr<Transfer>> incoming_;
  std::map<void*, std::unique_ptr<Transfer>> active_;  // by CURL*
  int pending_ = 0;                                    // main thread only
};

}  // namespace engine
