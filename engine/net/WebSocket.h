#pragma once
// The engine's websocket client (ws and wss). Connecting, reading and writing run on
// one network thread shared by every socket; the delegate hears of each socket on the
// main thread, through the main-thread queue, in a later frame. TLS peers are always
// verified, against the system's trust store or the HTTP client's CA file, and the
// connection time-out is the HTTP client's too.
//
// What a delegate hears, in order: onOpen once the handshake is done, onMessage for
// every frame, onError when something failed, and last, always exactly once, onClose
// (also after a failed connection or an error), so a dead socket is never kept open.
// Nothing is heard of a socket after it has been destroyed.
#include <memory>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class WebSocket : public Ref {
 public:
  enum class State { Connecting, Open, Closing, Closed };
  enum class ErrorCode { ConnectionFailure, TlsFailure, HandshakeFailure, ConnectionLost };

  class Delegate {
   public:
    virtual ~Delegate() = default;
    virtual void onOpen(WebSocket* socket) = 0;
    virtual void onMessage(WebSocket* socket, const std::string& data, bool isBinary) = 0;
    virtual void onClose(WebSocket* socket) = 0;
    virtual void onError(WebSocket* socket, ErrorCode error) = 0;
  };

  // Starts connecting to a "ws://" or "wss://" URL; null for any other URL. The
  // delegate must outlive the socket or be cleared with setDelegate(nullptr).
  static WebSocket* create(const std::string& url, Delegate* delegate);
  ~WebSocket() override;

  void setDelegate(Delegate* delegate) { delegate_ = delegate; }
  State getReadyState() const { return state_; }
  const std::string& getUrl() const { return url_; }

  // Sends one text frame; false (and nothing sent) unless the socket is open.
  bool send(const std::string& text);
  // Starts the closing handshake (or abandons the connection while connecting);
  // onClose follows.
  void close();

  // The network side of a socket (defined with the client).
  class Connection;

 private:
  WebSocket(std::string url, Delegate* delegate);
  // Main thread, from the connection's notifications.
  void deliverOpen();
  void deliverMessage(const std::string& data, bool isBinary);
  void deliverError(ErrorCode error);
  void deliverClose();

  std::string url_;
  Delegate* delegate_ = nullptr;
  State state_ = State::Connecting;
  std::shared_ptr<Connection> connection_;
  // Lets notifications still in the main-thread queue find out that the socket is gone.
  std::shared_ptr<WebSocket*> self_;
};

}  // namespace engine
