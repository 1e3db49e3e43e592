#pragma once
// A websocket server on loopback (ws, or wss with a given certificate), for the local
// game server's chat endpoint and the engine's client tests. Clients are numbered from
// 1 in the order they connected. The events run on the server's own thread; the other
// calls may come from any thread and take effect on that thread soon after.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class WebsocketServer {
 public:
  struct Events {
    std::function<void(int client)> connected;  // after the websocket handshake
    std::function<void(int client, const std::string& data, bool binary)> received;
    std::function<void(int client)> disconnected;
  };

  explicit WebsocketServer(Events events);
  ~WebsocketServer();
  WebsocketServer(const WebsocketServer&) = delete;
  WebsocketServer& operator=(const WebsocketServer&) = delete;

  // Listens on 127.0.0.1 (port 0: a free port), once; false when the port cannot be had.
  bool start(int port = 0);
  // The same over TLS with a PEM certificate chain and key; false when they do not load.
  bool startSecure(const std::string& certificatePem, const std::string& keyPem, int port = 0);
  void stop();
  int port() const;

  void send(int client, const std::string& data, bool binary = false);
  // The closing handshake, as a server that ends a session.
  void close(int client);
  // Cuts the connection without a closing handshake, as a network that fails.
  void drop(int client);
  // The clients connected now.
  std::vector<int> clients() const;

  // The listening side and its sessions (named here so that the sessions can reach it).
  struct State;

 private:
  std::shared_ptr<State> state_;
};
