#include "StartFlowFileServer.h"

#include <arpa/inet.h>
#include <mbedtls/pk.h>
#include <mbedtls/sha1.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>
#include <vector>

#include "core/GameUtil.h"
#include "engine/base/Clock.h"

namespace starttest {

namespace {

std::string queryValue(const std::string& query, const std::string& name) {
  size_t at = query.find(name + "=");
  if (at == std::string::npos) return "";
  at += name.size() + 1;
  return query.substr(at, query.find('&', at) - at);
}

std::vector<unsigned char> decodeUrlSafeBase64(const std::string& text) {
  static const std::string alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-~";
  std::vector<unsigned char> out;
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    if (c == '_') break;
    size_t at = alphabet.find(c);
    if (at == std::string::npos) return {};
    bits = (bits << 6) | static_cast<unsigned>(at);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<unsigned char>((bits >> count) & 0xff));
    }
  }
  return out;
}

}  // namespace

FileServer::FileServer() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  int yes = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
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
  stop_ = true;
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

bool FileServer::signatureValid(const std::string& path, const std::string& query) const {
  std::string expires = queryValue(query, "Expires");
  if (expires.empty() || expires.find_first_not_of("0123456789") != std::string::npos) return false;
  long long now = static_cast<long long>(engine::Clock::getInstance()->nowSeconds()) + skewSeconds_;
  if (std::stoll(expires) <= now) return false;
  std::string policy = GameUtil::getSignedURLPolicy(address() + path, std::stoll(expires));
  unsigned char digest[20];
  mbedtls_sha1_ret(reinterpret_cast<const unsigned char*>(policy.data()), policy.size(), digest);
  std::vector<unsigned char> signature = decodeUrlSafeBase64(queryValue(query, "Signature"));
  mbedtls_pk_context key;
  mbedtls_pk_init(&key);
  bool valid =
      mbedtls_pk_parse_public_key(&key, reinterpret_cast<const unsigned char*>(publicPem_.c_str()),
                                  publicPem_.size() + 1) == 0 &&
      !signature.empty() &&
      mbedtls_pk_verify(&key, MBEDTLS_MD_SHA1, digest, sizeof(digest), signature.data(),
                        signature.size()) == 0;
  mbedtls_pk_free(&key);
  return valid;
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
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++counts_[path];
    publicPem = publicPem_;
    auto at = answers_.find(path);
    if (at != answers_.end()) {
      reply = at->second;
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
  if (!publicPem.empty() && !signatureValid(path, query)) {
    ++refused_;
    reply = Answer{403, "bad signature"};
  }
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Length: " +
                     std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
  std::string body = reply.truncate ? reply.body.substr(0, reply.body.size() / 2) : reply.body;
  std::string all = head + body;
  send(connection, all.data(), all.size(), MSG_NOSIGNAL);
  close(connection);
}

}  // namespace starttest
