/*
 * Serves prepared answers over HTTP on the loopback address and records what was asked for. One
 * thread accepts connections and gives each its own thread, which collects bytes until a request
 * is complete and then answers it. The test changes answers and reads counts while those threads
 * run, so the answers, counts, key and clock skew are shared under one mutex. For each request the
 * order is: note whether it is signed, count it, pick the answer, drop or refuse it, then send.
 */
#include "support/FileServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <ctime>
#include <sstream>

#include "ContentDelivery.h"

namespace test {

FileServer::FileServer() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  int yes = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  // The port stays 0, so the system picks a free one and servers can run side by side; getsockname
  // then tells which. The thread starts last because it uses the listener.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  listen(listener_, 128);
  socklen_t length = sizeof(address);
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

FileServer::~FileServer() {
  // The order matters: the accepting thread is the one that adds conversations, so it must have
  // ended before they are joined, and the listener may close only when nobody polls it.
  stop_ = true;
  thread_.join();
  for (std::thread& conversation : conversations_) conversation.join();
  close(listener_);
}

void FileServer::set(const std::string& path, Answer answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_[path] = std::move(answer);
}

// An empty key turns the check off. A positive skew sets the clock ahead, so signatures expire
// sooner.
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
    // Waits 20 milliseconds at most, so that stop_ is noticed soon even when nobody connects.
    if (poll(&waiting, 1, 20) <= 0) continue;
    int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    ++connections_;
    int yes = 1;
    setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
    conversations_.emplace_back([this, connection] { converse(connection); });
  }
}

void FileServer::converse(int connection) {
  // Keeps bytes between reads, since a request may come in pieces or several may come together.
  std::string pending;
  while (!stop_) {
    pollfd waiting{connection, POLLIN, 0};
    int ready = poll(&waiting, 1, 20);
    if (ready < 0) break;
    if (ready == 0) continue;
    char buffer[4096];
    ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
    if (got <= 0) break;
    pending.append(buffer, static_cast<size_t>(got));
    bool open = true;
    while (open && pending.find("\r\n\r\n") != std::string::npos)
      open = answer(connection, pending);
    if (!open) break;
  }
  close(connection);
}

bool FileServer::signatureValid(const std::string& path, const std::string& query,
                                const std::string& publicPem, long long skewSeconds) const {
  // The network's clock is the wall clock, whatever clock the game runs on.
  long long now = static_cast<long long>(std::time(nullptr)) + skewSeconds;
  // The query arrives with its question mark, which is cut off here. An empty query starts at 0,
  // as substr(1) on it would throw.
  return ContentDelivery::signatureValid(address() + path, query.substr(query.empty() ? 0 : 1),
                                         publicPem, now);
}

bool FileServer::answer(int connection, std::string& pending) {
  size_t end = pending.find("\r\n\r\n");
  std::string request = pending.substr(0, end);
  pending.erase(0, end + 4);
  std::istringstream line(request.substr(0, request.find("\r\n")));
  std::string method, target;
  line >> method >> target;
  std::string path = target.substr(0, target.find('?'));
  std::string query = target.size() > path.size() ? target.substr(path.size()) : "";
  // Looks only for the parameters, with Expires first; a single request without them clears the
  // flag for good.
  if (query.find("?Expires=") != 0 || query.find("&Signature=") == std::string::npos ||
      query.find("&Key-Pair-Id=") == std::string::npos) {
    allSigned_ = false;
  }
  Answer reply{404, "not found"};
  std::string publicPem;
  long long skewSeconds = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Counted before the drop and the signature check, so refused and dropped requests are
    // included.
    ++counts_[path];
    publicPem = publicPem_;
    skewSeconds = skewSeconds_;
    auto at = answers_.find(path);
    if (at != answers_.end()) {
      reply = at->second;
      if (at->second.failuresFirst > 0) {
        // Lowers the stored answer's counter, not the copy's: with 2, the first two requests get
        // 500 and the third the real answer.
        --at->second.failuresFirst;
        reply = Answer{500, "busy"};
      }
    }
  }
  if (drop_) return false;
  if (!publicPem.empty() && !signatureValid(path, query, publicPem, skewSeconds)) {
    ++refused_;
    reply = Answer{403, "bad signature"};
  }
  // A body cut short ends the connection; any other answer keeps it open.
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) +
                     " X\r\nContent-Length: " + std::to_string(reply.body.size()) +
                     (reply.truncate ? "\r\nConnection: close\r\n\r\n" : "\r\n\r\n");
  // The header still names the full length, so a 13-byte body announces 13 and delivers 6.
  std::string body = reply.truncate ? reply.body.substr(0, reply.body.size() / 2) : reply.body;
  std::string all = head + body;
  // MSG_NOSIGNAL turns a connection closed by the client into an error result; otherwise the
  // signal would end the test process.
  return send(connection, all.data(), all.size(), MSG_NOSIGNAL) ==
             static_cast<ssize_t>(all.size()) &&
         !reply.truncate;
}

}  // namespace test
