/*
 * Downloads one file at a time to a local path through libcurl's multi interface, which lets
 * start() return while the transfer is still under way. start() opens the file, sets the options
 * and makes the first step, poll() makes further steps without blocking, and finish() loops to the
 * end and turns the outcome into a result code. running_ marks the span between a successful
 * start() and its finish(), which must come before the next start().
 */
#include "network/DownloadTransfer.h"

#include <utility>

#include "engine/base/Log.h"

namespace {

// How long one wait for socket activity may last before the transfer is looked at
// again (its own time-outs are libcurl's).
constexpr int kWaitMilliseconds = 100;

}  // namespace

DownloadTransfer::DownloadTransfer(std::string caFile)
    : easy_(curl_easy_init()), multi_(curl_multi_init()), caFile_(std::move(caFile)) {}

// A transfer still under way is driven to its end first, so destruction can block until it
// completes or times out.
DownloadTransfer::~DownloadTransfer() {
  if (running_) finish();
  if (multi_) curl_multi_cleanup(multi_);
  if (easy_) curl_easy_cleanup(easy_);
}

// libcurl passes a size of 1, so fwrite's item count is the byte count it expects back; a lower
// count ends the transfer with a write error.
size_t DownloadTransfer::write_bytes(void* data, size_t size, size_t count, void* file) {
  return std::fwrite(data, size, count, static_cast<FILE*>(file));
}

int DownloadTransfer::start(const std::string& path, const std::string& url,
                            const std::vector<std::string>& headers) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    // The signature in the query is a credential for a while: the log names only
    // the resource.
    engine::logError("can not create file %s, %s", path.c_str(),
                     url.substr(0, url.find('?')).c_str());
    return kCannotCreateFile;
  }
  path_ = path;
  if (!easy_ || !multi_) {
    releaseRequest();
    std::remove(path_.c_str());
    return CURLE_FAILED_INIT;
  }
  for (const std::string& line : headers)
    headerList_ = curl_slist_append(headerList_, line.c_str());
  // Every option of a file is set again for each; the handle keeps its connection.
  curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &DownloadTransfer::write_bytes);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, file_);
  curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(easy_, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile_.empty()) curl_easy_setopt(easy_, CURLOPT_CAINFO, caFile_.c_str());
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  // libcurl keeps this pointer and makes no copy, so the list must live until finish() has removed
  // the handle.
  curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
  CURLMcode added = curl_multi_add_handle(multi_, easy_);
  if (added != CURLM_OK) {
    releaseRequest();
    std::remove(path_.c_str());
    return CURLE_FAILED_INIT;
  }
  running_ = true;
  poll();
  return 0;
}

void DownloadTransfer::poll() {
  int active = 0;
  if (running_) curl_multi_perform(multi_, &active);
}

int DownloadTransfer::finish() {
  if (!running_) return CURLE_FAILED_INIT;
  CURLcode result = CURLE_OK;
  bool done = false;
  while (!done) {
    int active = 0;
    if (curl_multi_perform(multi_, &active) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == easy_) {
        result = message->data.result;
        done = true;
      }
    }
    if (!done) curl_multi_poll(multi_, nullptr, 0, kWaitMilliseconds, nullptr);
  }
  long status = 0;
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
  curl_multi_remove_handle(multi_, easy_);
  running_ = false;
  int outcome = result;
  // Closing writes out buffered bytes, so it can fail after a complete download; an earlier
  // transfer error is kept.
  if (std::fclose(file_) != 0 && outcome == CURLE_OK) outcome = CURLE_WRITE_ERROR;
  file_ = nullptr;
  releaseRequest();
  // libcurl reports a fully received 404 page as CURLE_OK, so the status turns it into
  // kHttpStatusError and the saved page is deleted.
  if (outcome == CURLE_OK && (status < 200 || status > 299)) outcome = kHttpStatusError;
  if (outcome != CURLE_OK) std::remove(path_.c_str());
  return outcome;
}

void DownloadTransfer::releaseRequest() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  curl_slist_free_all(headerList_);
  headerList_ = nullptr;
}
