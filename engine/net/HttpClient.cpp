#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

// One request on its way: the curl handle and what has arrived so far. Made on the
// main thread, carried by the worker, and its request reference handed back to the
// main thread in one piece.
struct HttpClient::Transfer {
  RefPtr<HttpRequest> request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  char error[CURL_ERROR_SIZE] = {};
  // The read time-out (none when not above zero) and when the bytes sent and
  // received last grew.
  std::chrono::seconds readTimeout{0};
  curl_off_t bytesMoved = -1;
  std::chrono::steady_clock::time_point lastMoved;
  bool stalled = false;

  static int watchForStall(void* userData, curl_off_t, curl_off_t received, curl_off_t,
                           curl_off_t sent);

  ~Transfer() {
    curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }
};

namespace {

constexpr int kWorkerPollMilliseconds = 1000;

size_t appendBody(char* data, size_t size, size_t count, void* userData) {
  static_cast<std::string*>(userData)->append(data, size * count);
  return size * count;
}

// The reference and the response travel to the main thread together; the shared
// pointer makes sure the reference is dropped there and nowhere else.
struct Completion {
  RefPtr<HttpRequest> request;
  bool succeeded;
  long statusCode;
  std::string body;
  std::string errorText;
};

}  // namespace

// libcurl's progress callback, called on the worker at every pass of its loop (at
// least once a second). Once the connection stands (the connect time-out's part is
// over), a transfer whose bytes have not grown for the read time-out is ended; one
// that keeps moving may take longer, as a large reply on a slow link does.
int HttpClient::Transfer::watchForStall(void* userData, curl_off_t, curl_off_t received, curl_off_t,
                                        curl_off_t sent) {
  auto* transfer = static_cast<Transfer*>(userData);
  if (transfer->readTimeout.count() <= 0) return 0;
  curl_off_t connected = 0;
  curl_easy_getinfo(transfer->easy, CURLINFO_PRETRANSFER_TIME_T, &connected);
  if (connected == 0) return 0;
  const auto now = std::chrono::steady_clock::now();
  if (received + sent != transfer->bytesMoved) {
    transfer->bytesMoved = received + sent;
    transfer->lastMoved = now;
    return 0;
  }
  transfer->stalled = now - transfer->lastMoved >= transfer->readTimeout;
  return transfer->stalled ? 1 : 0;
}

HttpClient* HttpClient::getInstance() {
  // Destroyed at exit, which stops the worker before the TLS library is torn down.
  static HttpClient client;
  return &client;
}

HttpClient::HttpClient() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  if (worker_.joinable()) {
    curl_multi_wakeup(multi_);
    worker_.join();
  }
  for (auto& [easy, transfer] : active_) curl_multi_remove_handle(multi_, easy);
  active_.clear();
  incoming_.clear();
  curl_multi_cleanup(multi_);
}

void HttpClient::setTimeoutForConnect(int seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  connectTimeout_ = seconds;
}

int HttpClient::getTimeoutForConnect() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return connectTimeout_;
}

void HttpClient::setTimeoutForRead(int seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  readTimeout_ = seconds;
}

int HttpClient::getTimeoutForRead() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return readTimeout_;
}

void HttpClient::setCaFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  caFile_ = path;
}

std::string HttpClient::getCaFile() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return caFile_;
}

int HttpClient::pendingCount() const { return pending_; }

void HttpClient::send(HttpRequest* request) {
  if (!request) return;
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->easy = curl_easy_init();
  ++pending_;
  if (!transfer->easy) {
    logError("HttpClient: no transfer handle for %s", request->getUrl().c_str());
    postCompletion(std::move(transfer->request), false, 0, {}, "no transfer handle");
    return;
  }
  CURL* easy = transfer->easy;
  int connectSeconds = 0;
  int readSeconds = 0;
  std::string caFile;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    connectSeconds = connectTimeout_;
    readSeconds = readTimeout_;
    caFile = caFile_;
  }
  curl_easy_setopt(easy, CURLOPT_URL, request->getUrl().c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectSeconds * 1000L);
  transfer->readTimeout = std::chrono::seconds(readSeconds);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, Transfer::watchForStall);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->body);
  if (request->getRequestType() == HttpRequest::Type::Post) {
    const std::string& data = request->getRequestData();
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(data.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, data.data());
  }
  // No "Expect: 100-continue" round trip before a larger body.
  transfer->headers = curl_slist_append(transfer->headers, "Expect:");
  for (const std::string& header : request->getHeaders()) {
    transfer->headers = curl_slist_append(transfer->headers, header.c_str());
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

  {
    std::lock_guard<std::mutex> lock(mutex_);
    incoming_.push_back(std::move(transfer));
  }
  startWorker();
  curl_multi_wakeup(multi_);
}

void HttpClient::startWorker() {
  if (!worker_.joinable()) worker_ = std::thread([this] { runWorker(); });
}

void HttpClient::runWorker() {
  for (;;) {
    std::vector<std::unique_ptr<Transfer>> arrived;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) return;
      arrived.swap(incoming_);
    }
    for (auto& transfer : arrived) {
      CURL* easy = transfer->easy;
      curl_multi_add_handle(multi_, easy);
      active_[easy] = std::move(transfer);
    }
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto found = active_.find(message->easy_handle);
      if (found == active_.end()) continue;
      std::unique_ptr<Transfer> transfer = std::move(found->second);
      active_.erase(found);
      curl_multi_remove_handle(multi_, transfer->easy);
      finish(transfer.get(), message->data.result);
    }
    curl_multi_poll(multi_, nullptr, 0, kWorkerPollMilliseconds, nullptr);
  }
}

// Worker thread.
void HttpClient::finish(Transfer* transfer, int curlResult) {
  long statusCode = 0;
  curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &statusCode);
  const bool succeeded = curlResult == CURLE_OK;
  std::string errorText;
  if (transfer->stalled) {
    errorText =
        "no data for " + std::to_string(transfer->readTimeout.count()) + " s (read time-out)";
  } else if (!succeeded) {
    errorText = transfer->error[0] ? transfer->error
                                   : curl_easy_strerror(static_cast<CURLcode>(curlResult));
  }
  postCompletion(std::move(transfer->request), succeeded, statusCode, std::move(transfer->body),
                 std::move(errorText));
}

// Any thread: the request reference moves into the completion untouched and is
// dropped on the main thread.
void HttpClient::postCompletion(RefPtr<HttpRequest> request, bool succeeded, long statusCode,
                                std::string body, std::string errorText) {
  auto completion = std::make_shared<Completion>(
      Completion{std::move(request), succeeded, statusCode, std::move(body), std::move(errorText)});
  MainThreadQueue::getInstance()->post([this, completion = std::move(completion)] {
    HttpRequest* finished = completion->request.get();
    HttpResponse response(finished, completion->succeeded, completion->statusCode,
                          std::move(completion->body), std::move(completion->errorText));
    --pending_;
    if (const auto& callback = finished->getResponseCallback()) callback(this, response);
  });
}

}  // namespace engine
