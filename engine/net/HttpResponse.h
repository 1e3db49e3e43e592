#pragma once
// What came back for one HttpRequest. A transfer succeeded when a whole HTTP
// response arrived, whatever its status; a refused connection, a time-out, a failed
// TLS check or a cut-off body do not succeed, even when a status line was read.
#include <string>

namespace engine {

class HttpRequest;

class HttpResponse {
 public:
  HttpResponse(HttpRequest* request, bool succeeded, long statusCode, std::string body,
               std::string errorText)
      : request_(request),
        succeeded_(succeeded),
        statusCode_(statusCode),
        body_(std::move(body)),
        errorText_(std::move(errorText)) {}

  HttpRequest* getRequest() const { return request_; }
  bool isSucceeded() const { return succeeded_; }
  // 0 when no status line was received.
  long getStatusCode() const { return statusCode_; }
  // The bytes received, zero bytes included.
  const std::string& getBody() const { return body_; }
  // Why the transfer failed; empty when it succeeded.
  const std::string& getErrorText() const { return errorText_; }

 private:
  HttpRequest* request_;
  bool succeeded_;
  long statusCode_;
  std::string body_;
  std::string errorText_;
};

}  // namespace engine
