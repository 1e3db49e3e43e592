#pragma once
// A cpp-httplib server of a test's own (plain or TLS) on a free loopback port,
// served from a thread and stopped when it goes out of scope.
#include <httplib.h>

#include <chrono>
#include <thread>
#include <utility>

namespace test {

template <class Server>
class LoopbackServer {
 public:
  template <class... Args>
  explicit LoopbackServer(Args&&... args) : server_(std::forward<Args>(args)...) {}
  ~LoopbackServer() { stop(); }

  Server& server() { return server_; }
  // Serves one request per connection, so that stopping never waits on an idle one.
  bool start() {
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only reaches a server that runs.
    for (int i = 0; i < 1000 && !server_.is_running(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return server_.is_running();
  }
  void stop() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  int port() const { return port_; }

 private:
  Server server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace test
