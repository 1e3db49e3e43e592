/*
 * Runs a websocket server on loopback, plain or over TLS, with one thread of its own driving an
 * io_context. Calls that act on a client are posted to that thread, which owns the sessions; the
 * list of connected ids is shared under the mutex. A socket passes from accept() to begin(),
 * through a TLS handshake if secure, to the websocket upgrade and opened(), then is read until an
 * error leads to ended(). Events are called on the server thread.
 */
#include "WebsocketServer.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <type_traits>

#include "engine/base/Log.h"

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;

using PlainStream = websocket::stream<beast::tcp_stream>;
using SecureStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// A common base lets the session map hold plain and TLS connections alike. Its methods run on the
// server thread and take no lock.
class Session {
 public:
  virtual ~Session() = default;
  virtual void send(std::string data, bool binary) = 0;
  virtual void close() = 0;
  virtual void drop() = 0;
};

}  // namespace

// Shared ownership keeps this alive for the sessions and pending handlers that hold it.
struct WebsocketServer::State : std::enable_shared_from_this<WebsocketServer::State> {
  explicit State(Events given) : events(std::move(given)) {}

  Events events;
  // Declared before the acceptor and the sessions, which use it, so that it is destroyed after
  // them.
  net::io_context context;
  // Keeps run() from returning when no operation is pending; stop() releases it.
  std::unique_ptr<net::executor_work_guard<net::io_context::executor_type>> work;
  tcp::acceptor acceptor{context};
  std::unique_ptr<ssl::context> tls;
  std::thread thread;
  int port = 0;

  mutable std::mutex mutex;
  std::map<int, std::shared_ptr<Session>> sessions;  // server thread only
  std::vector<int> connected;                        // under the mutex
  // Not reset by stop(), so an id is not given out again after a restart.
  int nextClient = 1;

  bool listen(int wantedPort);
  void accept();
  template <class Stream>
  void begin(tcp::socket socket);
  void opened(int client);
  void ended(int client);
  void withSession(int client, std::function<void(Session&)> action);
};

namespace {

template <class Stream>
class ServerSession : public Session, public std::enable_shared_from_this<ServerSession<Stream>> {
  static constexpr bool kSecure = std::is_same_v<Stream, SecureStream>;

 public:
  // makeStream reads server_->tls, so server_ must stay declared before stream_. The handshake
  // waits for start(), since shared_from_this() does not work in a constructor.
  ServerSession(std::shared_ptr<WebsocketServer::State> server, int client, tcp::socket socket)
      : server_(std::move(server)), client_(client), stream_(makeStream(std::move(socket))) {}

  void start() {
    if constexpr (kSecure) {
      stream_.next_layer().async_handshake(
          ssl::stream_base::server, [self = this->shared_from_this()](beast::error_code error) {
            if (error) return self->server_->ended(self->client_);
            self->upgrade();
          });
    } else {
      upgrade();
    }
  }

  void send(std::string data, bool binary) override {
    outgoing_.push_back({std::move(data), binary});
    // Beast allows one write at a time. The message being written stays at the front, so a size of
    // 1 means that none was under way; later ones wait for writeNext to reach them.
    if (outgoing_.size() == 1) writeNext();
  }

  void close() override {
    // The result can be ignored: the pending read fails once the connection closes, and that leads
    // to ended().
    stream_.async_close(websocket::close_code::normal,
                        [self = this->shared_from_this()](beast::error_code) {});
  }

  // Cuts the TCP connection without a websocket or TLS goodbye; the operation under way then
  // completes with an error.
  void drop() override {
    beast::error_code ignored;
    beast::get_lowest_layer(stream_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(stream_).socket().close(ignored);
  }

 private:
  Stream makeStream(tcp::socket socket) {
    // The branches must be chosen at compile time, as the two stream types take different
    // constructor arguments.
    if constexpr (kSecure) {
      return Stream(std::move(socket), *server_->tls);
    } else {
      return Stream(std::move(socket));
    }
  }

  void upgrade() {
    stream_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    stream_.async_accept([self = this->shared_from_this()](beast::error_code error) {
      if (error) return self->server_->ended(self->client_);
      // Reading starts after opened(), so the connected event comes before the first received one.
      self->server_->opened(self->client_);
      self->readNext();
    });
  }

  void readNext() {
    stream_.async_read(
        incoming_, [self = this->shared_from_this()](beast::error_code error, std::size_t) {
          if (error) return self->server_->ended(self->client_);
          const std::string data = beast::buffers_to_string(self->incoming_.data());
          // Reads append to this buffer; without emptying it the next message would arrive joined
          // to this one.
          self->incoming_.consume(self->incoming_.size());
          if (self->server_->events.received) {
            self->server_->events.received(self->client_, data, !self->stream_.got_text());
          }
          self->readNext();
        });
  }

  void writeNext() {
    stream_.binary(outgoing_.front().second);
    // The buffer points into the queue's front, which stays put until the handler pops it:
    // push_back on a deque does not move existing elements.
    stream_.async_write(net::buffer(outgoing_.front().first),
                        [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                          // The failed message stays at the front, so send() starts no further
                          // write; the read side reports the end.
                          if (error) return;
                          self->outgoing_.pop_front();
                          if (!self->outgoing_.empty()) self->writeNext();
                        });
  }

  std::shared_ptr<WebsocketServer::State> server_;
  int client_;
  Stream stream_;
  beast::flat_buffer incoming_;
  std::deque<std::pair<std::string, bool>> outgoing_;
};

}  // namespace

bool WebsocketServer::State::listen(int wantedPort) {
  beast::error_code error;
  const tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"),
                               static_cast<unsigned short>(wantedPort));
  acceptor.open(endpoint.protocol(), error);
  if (!error) acceptor.set_option(net::socket_base::reuse_address(true), error);
  if (!error) acceptor.bind(endpoint, error);
  if (!error) acceptor.listen(net::socket_base::max_listen_connections, error);
  if (error) {
    engine::logError("websocket server: no port on 127.0.0.1: %s", error.message().c_str());
    return false;
  }
  // Read back from the socket, because a wanted port of 0 lets the system choose one.
  port = acceptor.local_endpoint().port();
  // After an earlier stop() the context counts as stopped, and run() would return at once without
  // this.
  context.restart();
  work = std::make_unique<net::executor_work_guard<net::io_context::executor_type>>(
      net::make_work_guard(context));
  accept();
  thread = std::thread([this] { context.run(); });
  return true;
}

void WebsocketServer::State::accept() {
  acceptor.async_accept([self = shared_from_this()](beast::error_code error, tcp::socket socket) {
    // Closing the acceptor in stop() ends up here, and with no new accept() the chain ends.
    if (error) return;
    if (self->tls) {
      self->begin<SecureStream>(std::move(socket));
    } else {
      self->begin<PlainStream>(std::move(socket));
    }
    self->accept();
  });
}

template <class Stream>
void WebsocketServer::State::begin(tcp::socket socket) {
  const int client = nextClient++;
  auto session =
      std::make_shared<ServerSession<Stream>>(shared_from_this(), client, std::move(socket));
  // Kept from the start, so that stopping also ends the handshakes under way.
  sessions[client] = session;
  session->start();
}

void WebsocketServer::State::opened(int client) {
  {
    // The id is listed before the event, so a handler sees it in clients(). The lock is released
    // first because clients() takes the same mutex.
    std::lock_guard<std::mutex> lock(mutex);
    connected.push_back(client);
  }
  if (events.connected) events.connected(client);
}

void WebsocketServer::State::ended(int client) {
  // Makes the end count once. Sessions cleared by stop() are gone already, so they give no
  // disconnected event.
  if (sessions.erase(client) == 0) return;
  bool wasConnected = false;
  {
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = std::find(connected.begin(), connected.end(), client);
    wasConnected = found != connected.end();
    if (wasConnected) connected.erase(found);
  }
  // A client that failed during a handshake was never listed, so it ends without an event.
  if (wasConnected && events.disconnected) events.disconnected(client);
}

void WebsocketServer::State::withSession(int client, std::function<void(Session&)> action) {
  // The session is looked up when the action runs, so an action for a client gone by then does
  // nothing.
  net::post(context, [self = shared_from_this(), client, action = std::move(action)] {
    const auto found = self->sessions.find(client);
    if (found != self->sessions.end()) action(*found->second);
  });
}

WebsocketServer::WebsocketServer(Events events)
    : state_(std::make_shared<State>(std::move(events))) {}

WebsocketServer::~WebsocketServer() { stop(); }

bool WebsocketServer::start(int port) {
  // A running server keeps its port, and the one asked for is ignored.
  if (state_->thread.joinable()) return true;
  return state_->listen(port);
}

bool WebsocketServer::startSecure(const std::string& certificatePem, const std::string& keyPem,
                                  int port) {
  if (state_->thread.joinable()) return true;
  auto tls = std::make_unique<ssl::context>(ssl::context::tls_server);
  beast::error_code error;
  tls->use_certificate_chain(net::buffer(certificatePem), error);
  if (!error) tls->use_private_key(net::buffer(keyPem), ssl::context::pem, error);
  if (error) {
    engine::logError("websocket server: certificate or key not loaded: %s",
                     error.message().c_str());
    return false;
  }
  // Set before listen() starts the thread, since accept() picks the stream type by it.
  state_->tls = std::move(tls);
  return state_->listen(port);
}

void WebsocketServer::stop() {
  State& state = *state_;
  if (!state.thread.joinable()) return;
  // Posted because the sessions belong to the server thread. Capturing a reference is enough, as
  // the join below outlasts the handler.
  net::post(state.context, [&state] {
    beast::error_code ignored;
    state.acceptor.close(ignored);
    for (auto& [client, session] : state.sessions) session->drop();
    state.sessions.clear();
  });
  // Lets run() return once the handlers of the dropped connections have finished; otherwise the
  // join would wait forever.
  state.work.reset();
  // stop() must not be called from an event: the server thread would be joining itself.
  state.thread.join();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.connected.clear();
}

int WebsocketServer::port() const { return state_->port; }

void WebsocketServer::send(int client, const std::string& data, bool binary) {
  // The data is copied into the action, which may run after the caller's string is gone.
  state_->withSession(client, [data, binary](Session& session) { session.send(data, binary); });
}

void WebsocketServer::close(int client) {
  state_->withSession(client, [](Session& session) { session.close(); });
}

void WebsocketServer::drop(int client) {
  state_->withSession(client, [](Session& session) { session.drop(); });
}

std::vector<int> WebsocketServer::clients() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->connected;
}
