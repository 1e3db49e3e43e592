/*
 * Runs WebSocket connections on one background thread for owners that live on the main thread.
 * create() parses the address and starts a Session on a plain or a TLS stream; the session
 * resolves, connects, does the TLS handshake if needed, upgrades and then reads in a loop, each
 * completion handler starting the next step. Calls from the owner are posted to the network
 * thread, and events return through the main-thread queue. Both sides share a cell with the
 * owner's pointer, which the socket's destructor empties so that late events are dropped. A
 * session ends in finish(), which reports the close once.
 */
#include "engine/net/WebSocket.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <thread>
#include <type_traits>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/net/HttpClient.h"

namespace engine {

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;

struct SocketAddress {
  bool secure = false;
  std::string host;        // without the brackets of an IPv6 address
  std::string hostHeader;  // as the URL wrote it, with the port
  std::string port;
  std::string target;
};

// The length limit keeps std::stoi within range (99999 at most), and the digit check keeps out
// signs and spaces. "65536" and "0" are refused, "8080" passes.
bool isPortNumber(const std::string& text) {
  if (text.empty() || text.size() > 5) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  const int value = std::stoi(text);
  return value >= 1 && value <= 65535;
}

bool parseAddress(const std::string& url, SocketAddress& out) {
  std::string rest;
  if (url.rfind("ws://", 0) == 0) {
    rest = url.substr(5);
  } else if (url.rfind("wss://", 0) == 0) {
    out.secure = true;
    rest = url.substr(6);
  } else {
    return false;
  }
  const size_t slash = rest.find('/');
  const std::string authority = rest.substr(0, slash);
  out.target = slash == std::string::npos ? "/" : rest.substr(slash);
  std::string port;
  // An IPv6 address has colons of its own, so the port is looked for only after the closing
  // bracket.
  if (!authority.empty() && authority[0] == '[') {
    const size_t close = authority.find(']');
    if (close == std::string::npos) return false;
    out.host = authority.substr(1, close - 1);
    const std::string after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after[0] != ':') return false;
      port = after.substr(1);
    }
  } else {
    const size_t colon = authority.rfind(':');
    out.host = authority.substr(0, colon);
    if (colon != std::string::npos) port = authority.substr(colon + 1);
  }
  const bool portGiven = !port.empty();
  if (!portGiven) port = out.secure ? "443" : "80";
  if (out.host.empty() || !isPortNumber(port)) return false;
  out.port = port;
  out.hostHeader = portGiven ? authority : authority + ":" + port;
  return true;
}

// Set once the network thread has stopped at exit: sockets that outlive it (held by
// other objects destroyed at exit) have nobody left to tell.
std::atomic<bool> networkStopped{false};

// The one network thread of every socket; stopped at exit.
class NetworkThread {
 public:
  static NetworkThread& get() {
    static NetworkThread thread;
    return thread;
  }
  net::io_context& context() { return context_; }

  ~NetworkThread() {
    // Set before the context stops, so that sockets used from here on no longer post work that
    // nobody would run.
    networkStopped = true;
    work_.reset();
    // Makes run() return without waiting for operations still pending; the join then waits only
    // for a handler in progress.
    context_.stop();
    if (thread_.joinable()) thread_.join();
  }

 private:
  // The work guard keeps run() from returning while no socket has anything to do, so it must exist
  // before the thread starts.
  NetworkThread() : work_(net::make_work_guard(context_)) {
    // Made first, so that it is destroyed after this thread has stopped posting to it.
    MainThreadQueue::getInstance();
    thread_ = std::thread([this] { context_.run(); });
  }

  // Never destroyed: a socket that outlives the thread (held by an object destroyed
  // at exit after it) still takes its stream apart on the context it was made on.
  net::io_context& context_ = *new net::io_context;
  net::executor_work_guard<net::io_context::executor_type> work_;
  std::thread thread_;
};

}  // namespace

// The network side of one socket. Everything it does runs on the network thread;
// what the owner must hear is posted to the main thread, where `owner_` is read.
class WebSocket::Connection {
 public:
  // Lets WebSocket hold a session without knowing its stream type. The static functions below pass
  // events on for Session, which is not itself nested in WebSocket.
  virtual ~Connection() = default;
  virtual void start() = 0;
  virtual void send(std::string text) = 0;
  virtual void close() = 0;

 protected:
  using ErrorCode = WebSocket::ErrorCode;
  static void deliverOpen(WebSocket* socket) { socket->deliverOpen(); }
  static void deliverMessage(WebSocket* socket, const std::string& data, bool isBinary) {
    socket->deliverMessage(data, isBinary);
  }
  static void deliverError(WebSocket* socket, ErrorCode error) { socket->deliverError(error); }
  static void deliverClose(WebSocket* socket) { socket->deliverClose(); }
};

namespace {

using PlainStream = websocket::stream<beast::tcp_stream>;
using SecureStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// Each pending handler holds a shared pointer to the session, so it outlives its WebSocket until
// the last handler has run. It must therefore be owned by a shared_ptr before start() is called.
// Its state is touched on the network thread only, which is why it has no lock.
template <class Stream>
class Session : public WebSocket::Connection, public std::enable_shared_from_this<Session<Stream>> {
  static constexpr bool kSecure = std::is_same_v<Stream, SecureStream>;
  using typename WebSocket::Connection::ErrorCode;

 public:
  Session(SocketAddress address, std::shared_ptr<WebSocket*> owner)
      : address_(std::move(address)),
        owner_(std::move(owner)),
        resolver_(NetworkThread::get().context()),
        tls_(makeTlsContext(tlsError_)),
        stream_(makeStream()) {}

  void start() override {
    net::post(resolver_.get_executor(), [self = this->shared_from_this()] { self->resolve(); });
  }

  void send(std::string text) override {
    net::post(resolver_.get_executor(),
              [self = this->shared_from_this(), text = std::move(text)]() mutable {
                // Checked here because the session may have begun to close after WebSocket::send
                // returned true; such text is dropped.
                if (!self->open_ || self->closing_ || self->finished_) return;
                self->outgoing_.push_back(std::move(text));
                // Beast allows one write at a time. A size of 1 means none is under way; otherwise
                // the running write's handler gets to this text in its turn.
                if (self->outgoing_.size() == 1) self->writeNext();
              });
  }

  void close() override {
    net::post(resolver_.get_executor(), [self = this->shared_from_this()] { self->shutDown(); });
  }

 private:
  // Peers are verified against the system's store or the HTTP client's CA file. Set
  // before the stream is made: the stream takes the context's settings when it is made.
  static ssl::context makeTlsContext(beast::error_code& error) {
    ssl::context tls(ssl::context::tls_client);
    if (!kSecure) return tls;
    tls.set_verify_mode(ssl::verify_peer);
    // Read when the socket is made, so a later setCaFile affects new sockets only.
    const std::string caFile = HttpClient::getInstance()->getCaFile();
    if (caFile.empty()) {
      // A failure does not throw here; it is kept in tlsError_ and reported by prepareTls once the
      // connection stands.
      tls.set_default_verify_paths(error);
    } else {
      tls.load_verify_file(caFile, error);
    }
    return tls;
  }

  Stream makeStream() {
    if constexpr (kSecure) {
      return Stream(NetworkThread::get().context(), tls_);
    } else {
      return Stream(NetworkThread::get().context());
    }
  }

  // Called afresh for each stage: with 30 s set, connecting and the TLS handshake share 30 s, and
  // the upgrade gets another 30 s.
  std::chrono::seconds connectTimeout() const {
    return std::chrono::seconds(HttpClient::getInstance()->getTimeoutForConnect());
  }

  void resolve() {
    if (closeAsked_) return finish();
    resolver_.async_resolve(address_.host, address_.port,
                            [self = this->shared_from_this()](beast::error_code error,
                                                              tcp::resolver::results_type found) {
                              self->onResolved(error, found);
                            });
  }

  void onResolved(beast::error_code error, const tcp::resolver::results_type& found) {
    if (error) return fail(ErrorCode::ConnectionFailure, error);
    // Not renewed before the TLS handshake, so this one deadline covers both steps.
    beast::get_lowest_layer(stream_).expires_after(connectTimeout());
    beast::get_lowest_layer(stream_).async_connect(
        found,
        [self = this->shared_from_this()](beast::error_code connectError, const tcp::endpoint&) {
          self->onConnected(connectError);
        });
  }

  void onConnected(beast::error_code error) {
    if (error) return fail(ErrorCode::ConnectionFailure, error);
    if constexpr (kSecure) {
      // Must come before the handshake, which sends the host name and checks the certificate
      // against it.
      if (!prepareTls(error)) return fail(ErrorCode::TlsFailure, error);
      stream_.next_layer().async_handshake(
          ssl::stream_base::client, [self = this->shared_from_this()](beast::error_code tlsError) {
            if (tlsError) return self->fail(ErrorCode::TlsFailure, tlsError);
            self->upgrade();
          });
    } else {
      upgrade();
    }
  }

  // The peer must be named for the host (or IP address) of the URL.
  bool prepareTls(beast::error_code& error) {
    if (tlsError_) {
      error = tlsError_;
      return false;
    }
    SSL* handle = stream_.next_layer().native_handle();
    beast::error_code notAnAddress;
    net::ip::make_address(address_.host, notAnAddress);
    bool named = false;
    if (!notAnAddress) {
      // An IP address is matched against the certificate's address entries and is not sent as a
      // server name, which TLS reserves for host names.
      named = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(handle), address_.host.c_str()) == 1;
    } else {
      named = SSL_set_tlsext_host_name(handle, address_.host.c_str()) == 1 &&
              SSL_set1_host(handle, address_.host.c_str()) == 1;
    }
    // These OpenSSL calls only return a status, so a general error code is put in for fail() to
    // log.
    if (!named) error = net::error::invalid_argument;
    return named;
  }

  void upgrade() {
    // A close request may come when a lookup or connect has already succeeded and its handler is
    // waiting to run. Cancelling has no effect then, and the request is caught here.
    if (closeAsked_) {
      beast::error_code ignored;
      beast::get_lowest_layer(stream_).socket().close(ignored);
      return finish();
    }
    // The connect deadline would otherwise still be running and cut the open socket. From here the
    // WebSocket layer keeps its own time-outs.
    beast::get_lowest_layer(stream_).expires_never();
    websocket::stream_base::timeout timeouts =
        websocket::stream_base::timeout::suggested(beast::role_type::client);
    // Beast applies this limit to the closing handshake too, so a peer that never answers a close
    // does not hold the session for good.
    timeouts.handshake_timeout = connectTimeout();
    stream_.set_option(timeouts);
    stream_.async_handshake(address_.hostHeader, address_.target,
                            [self = this->shared_from_this()](beast::error_code error) {
                              if (error) return self->fail(ErrorCode::HandshakeFailure, error);
                              self->onOpened();
                            });
  }

  void onOpened() {
    open_ = true;
    notify([](WebSocket* socket) { deliverOpen(socket); });
    // shutDown() may have run while open_ was still false; this second call takes the path for an
    // open stream. The owner is by then Closing, and deliverOpen ignores the event.
    if (closeAsked_) return shutDown();
    readNext();
  }

  void readNext() {
    stream_.async_read(incoming_,
                       [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                         self->onRead(error);
                       });
  }

  void onRead(beast::error_code error) {
    // The closing handshake is complete, whichever side began it.
    if (error == websocket::error::closed) return finish();
    if (error) return fail(ErrorCode::ConnectionLost, error);
    std::string data = beast::buffers_to_string(incoming_.data());
    // async_read appends to the buffer, so without this the next message would begin with this
    // one.
    incoming_.consume(incoming_.size());
    const bool binary = !stream_.got_text();
    notify([data = std::move(data), binary](WebSocket* socket) {
      deliverMessage(socket, data, binary);
    });
    readNext();
  }

  void writeNext() {
    stream_.text(true);
    // The buffer is only a view of the text, so the front element stays in place until the handler
    // runs. Adding to the end of a deque does not move it.
    stream_.async_write(net::buffer(outgoing_.front()),
                        [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                          if (error) return self->fail(ErrorCode::ConnectionLost, error);
                          self->outgoing_.pop_front();
                          // Once closing has begun, texts still queued are not sent.
                          if (!self->outgoing_.empty() && !self->closing_) self->writeNext();
                        });
  }

  // Asked to close: abandons a connection on its way, or starts the closing handshake;
  // the pending read then ends and finishes the socket.
  void shutDown() {
    closeAsked_ = true;
    if (finished_ || closing_) return;
    if (!open_) {
      // Cancelling and closing make the pending step complete with an error, which reaches
      // finish() through fail().
      resolver_.cancel();
      beast::error_code ignored;
      beast::get_lowest_layer(stream_).socket().close(ignored);
      return;
    }
    closing_ = true;
    stream_.async_close(websocket::close_code::normal,
                        [self = this->shared_from_this()](beast::error_code error) {
                          // On success the pending read ends with error::closed and finishes the
                          // session, so only a failure is handled here.
                          if (error) self->finish();
                        });
  }

  // A failure after the owner asked to close is only the end of the socket.
  void fail(ErrorCode code, const beast::error_code& error) {
    // A broken connection can fail both a read and a write; the first one reports it and the other
    // stops here.
    if (finished_) return;
    if (!closeAsked_) {
      logInfo("WebSocket %s: %s", address_.hostHeader.c_str(), error.message().c_str());
      // Posted before finish() posts the close, so the owner hears the error first.
      notify([code](WebSocket* socket) { deliverError(socket, code); });
    }
    beast::error_code ignored;
    beast::get_lowest_layer(stream_).socket().close(ignored);
    finish();
  }

  void finish() {
    if (finished_) return;
    finished_ = true;
    notify([](WebSocket* socket) { deliverClose(socket); });
  }

  void notify(std::function<void(WebSocket*)> deliver) {
    // Captures the cell, not the session, so a queued event does not keep the session alive. The
    // cell is read when the task runs, since the socket may die after the post.
    MainThreadQueue::getInstance()->post([owner = owner_, deliver = std::move(deliver)] {
      if (*owner) deliver(*owner);
    });
  }

  SocketAddress address_;
  std::shared_ptr<WebSocket*> owner_;
  tcp::resolver resolver_;
  // Declared before tls_, whose initializer writes to it.
  beast::error_code tlsError_;
  ssl::context tls_;  // before the stream, which keeps a reference to it
  Stream stream_;
  beast::flat_buffer incoming_;
  // The front text is the one being written; the others wait.
  std::deque<std::string> outgoing_;
  // open_ is set after the upgrade, closeAsked_ by the owner's request, closing_ when the closing
  // handshake starts, and finished_ with the close event. None is ever cleared.
  bool open_ = false;
  bool closeAsked_ = false;
  bool closing_ = false;
  bool finished_ = false;
};

}  // namespace

// Returns null for a bad address. Later failures reach the delegate through the queue, never from
// inside this call.
WebSocket* WebSocket::create(const std::string& url, Delegate* delegate) {
  SocketAddress address;
  if (!parseAddress(url, address)) {
    logError("WebSocket: not a ws or wss address: %s", url.c_str());
    return nullptr;
  }
  auto* socket = new WebSocket(url, delegate);
  if (address.secure) {
    socket->connection_ =
        std::make_shared<Session<SecureStream>>(std::move(address), socket->self_);
  } else {
    socket->connection_ = std::make_shared<Session<PlainStream>>(std::move(address), socket->self_);
  }
  // Not done in Session's constructor, because shared_from_this works only once make_shared has
  // returned.
  socket->connection_->start();
  return autoreleased(socket);
}

WebSocket::WebSocket(std::string url, Delegate* delegate)
    : url_(std::move(url)), delegate_(delegate), self_(std::make_shared<WebSocket*>(this)) {}

// The cell is emptied first, so the delegate hears nothing more, not even the close. The session
// then shuts down on its own.
WebSocket::~WebSocket() {
  *self_ = nullptr;
  if (connection_ && !networkStopped) connection_->close();
}

// True means the text was handed to the network thread, not that it was sent.
bool WebSocket::send(const std::string& text) {
  if (state_ != State::Open || networkStopped) return false;
  connection_->send(text);
  return true;
}

void WebSocket::close() {
  if (state_ == State::Closing || state_ == State::Closed) return;
  // Closing lasts until the session's close event arrives and sets Closed.
  state_ = State::Closing;
  if (!networkStopped) connection_->close();
}

void WebSocket::deliverOpen() {
  // A socket asked to close while it was connecting is not opened for its owner.
  if (state_ != State::Connecting) return;
  // Set before the callback, so that the delegate can send from onOpen.
  state_ = State::Open;
  if (delegate_) delegate_->onOpen(this);
}

// The state is not checked: a message already queued when the owner called close() is still
// delivered.
void WebSocket::deliverMessage(const std::string& data, bool isBinary) {
  if (delegate_) delegate_->onMessage(this, data, isBinary);
}

// Leaves state_ alone; the close event that follows sets it to Closed.
void WebSocket::deliverError(ErrorCode error) {
  if (delegate_) delegate_->onError(this, error);
}

void WebSocket::deliverClose() {
  state_ = State::Closed;
  // The delegate may drop the last reference while it hears of the close.
  RefPtr<WebSocket> keep(this);
  if (delegate_) delegate_->onClose(this);
}

}  // namespace engine
