#pragma once
// One HTTP request for HttpClient: method, address, body bytes, extra headers and
// the callback that gets the response on the main thread. Made with `new` (one
// reference, the maker's); the client keeps its own reference while the request
// is on its way, so the maker may release it right after sending.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
 public:
  enum class Type { Get, Post };
  using Callback = std::function<void(HttpClient* client, const HttpResponse& response)>;

  HttpRequest() = default;

  void setRequestType(Type type) { type_ = type; }
  Type getRequestType() const { return type_; }
  void setUrl(const std::string& url) { url_ = url; }
  const std::string& getUrl() const { return url_; }
  // Sent as they are, zero bytes included.
  void setRequestData(const char* data, size_t length) { data_.assign(data, length); }
  const std::string& getRequestData() const { return data_; }
  // Whole header lines, "Name: value".
  void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
  const std::vector<std::string>& getHeaders() const { return headers_; }
  void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
  const Callback& getResponseCallback() const { return callback_; }

 private:
  Type type_ = Type::Get;
  std::string url_;
  std::string data_;
  std::vector<std::string> headers_;
  Callback callback_;
};

}  // namespace engine
