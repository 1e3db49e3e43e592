/*
 * Runs a small HTTP server on the loopback address that gives prepared answers by path. One thread
 * accepts and answers a single connection at a time, with one request on each. Tests change
 * answers and read counts from their own thread, so answers_, counts_ and the signature settings
 * are guarded by mutex_. A request is counted first, then dropped, refused for its signature or
 * given its stored answer; a path that was not set gets 404.
 */
#include "StartFlowFileServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>

#include "ContentDelivery.h"
#include "engine/base/Clock.h"

namespace starttest {

FileServer::FileServer() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  int yes = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  listen(listener_, 128);
  // The address was bound with port 0, so the system chose a free port, and getsockname reads back
  // which one.
  socklen_t length = sizeof(address);
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

FileServer::~FileServer() {
  stop_ = true;
  // The thread sees stop_ after its current poll of at most 20 ms or its current answer. It must
  // end before the listener it polls is closed.
  thread_.join();
  close(listener_);
}

void FileServer::set(const std::string& path, Answer answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_[path] = std::move(answer);
}

void FileServer::requireSignatures(const std::string& publicPem, long long skewSeconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  publicPem_ = publicPem;
  skewSeconds_ = skewSeconds;
}

int FileServer::requestCount(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto at = counts_.find(path);
  return at == counts_.end() ? 0 : at->second;
}

int FileServer::totalRequests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int total = 0;
  for (const auto& entry : counts_) total += entry.second;
  return total;
}

void FileServer::serve() {
  while (!stop_) {
    pollfd waiting{listener_, POLLIN, 0};
    if (poll(&waiting, 1, 20) <= 0) continue;
    int connection = accept(listener_, nullptr, nullptr);
    if (connection >= 0) answer(connection);
  }
}

bool FileServer::signatureValid(const std::string& path, const std::string& query,
                                const std::string& publicPem, long long skewSeconds) const {
  long long now = static_cast<long long>(engine::Clock::getInstance()->nowSeconds()) + skewSeconds;
  // The query comes with its leading '?', which is cut off here. An empty query starts at 0,
  // because substr(1) on an empty string throws.
  return ContentDelivery::signatureValid(address() + path, query.substr(query.empty() ? 0 : 1),
                                         publicPem, now);
}

void FileServer::answer(int connection) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
    if (got <= 0) break;
    request.append(buffer, static_cast<size_t>(got));
  }
  std::istringstream line(request.substr(0, request.find("\r\n")));
  std::string method, target;
  line >> method >> target;
  std::string path = target.substr(0, target.find('?'));
  std::string query = target.size() > path.size() ? target.substr(path.size()) : "";
  if (query.find("?Expires=") != 0 || query.find("&Signature=") == std::string::npos ||
      query.find("&Key-Pair-Id=") == std::string::npos) {
    allSigned_ = false;
  }
  Answer reply{404, "not found"};
  std::string publicPem;
  long long skewSeconds = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++counts_[path];
    publicPem = publicPem_;
    skewSeconds = skewSeconds_;
    auto at = answers_.find(path);
    if (at != answers_.end()) {
      reply = at->second;
      // Counts down in the stored answer, not in the copy: with failuresFirst at 2, two requests
      // get 500 and the third gets the real reply.
      if (at->second.failuresFirst > 0) {
        --at->second.failuresFirst;
        reply = Answer{500, "busy"};
      }
    }
  }
  if (drop_) {
    close(connection);
    return;
  }
  if (!publicPem.empty() && !signatureValid(path, query, publicPem, skewSeconds)) {
    ++refused_;
    reply = Answer{403, "bad signature"};
  }
  // The length is that of the full body even when the body is cut: 4000 bytes are announced, 2000
  // are sent, and the close shows the client a short transfer.
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Length: " +
                     std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
  std::string body = reply.truncate ? reply.body.substr(0, reply.body.size() / 2) : reply.body;
  std::string all = head + body;
  // Without MSG_NOSIGNAL, a client that has already hung up would raise SIGPIPE and end the test
  // process.
  send(connection, all.data(), all.size(), MSG_NOSIGNAL);
  close(connection);
}

}  // namespace starttest
