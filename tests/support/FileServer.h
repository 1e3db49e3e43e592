#pragma once
// A small content-delivery server on loopback for the tests and the download
// benchmark: files by path, with faults on demand (any status, a transfer cut
// short, a path that fails a number of times, the connection dropped), and, given
// the public key, the signed-URL check of the real network: a forged or expired
// signature gets 403. It does not stall under many clients: a deep accept queue,
// connections kept open for further requests (each served on a thread of its own,
// without Nagle's delay), and counted.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

class FileServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    bool truncate = false;  // announce the whole body, send half, close
    int failuresFirst = 0;  // answer 500 this many times first
  };

  FileServer();
  ~FileServer();
  FileServer(const FileServer&) = delete;
  FileServer& operator=(const FileServer&) = delete;

  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void set(const std::string& path, Answer answer);
  // From now on every signature is checked with this key; the clock of the check
  // runs `skewSeconds` ahead of the wall clock.
  void requireSignatures(const std::string& publicPem, long long skewSeconds = 0);
  // Every later request is answered by closing the connection.
  void dropConnections(bool drop) { drop_ = drop; }

  int requestCount(const std::string& path) const;
  int totalRequests() const;
  // Connections accepted so far.
  int connectionCount() const { return connections_; }
  int refusedSignatures() const { return refused_; }
  // Whether every request carried the three query members of a signed URL.
  bool allSigned() const { return allSigned_; }

 private:
  void serve();
  // Answers the requests of one connection until it closes.
  void converse(int connection);
  // False when the connection must be closed.
  bool answer(int connection, std::string& pending);
  bool signatureValid(const std::string& path, const std::string& query,
                      const std::string& publicPem, long long skewSeconds) const;

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> drop_{false};
  std::atomic<bool> allSigned_{true};
  std::atomic<int> refused_{0};
  std::atomic<int> connections_{0};
  std::thread thread_;
  std::vector<std::thread> conversations_;  // the accept thread's own
  mutable std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::map<std::string, int> counts_;
  std::string publicPem_;
  long long skewSeconds_ = 0;
};

}  // namespace test
