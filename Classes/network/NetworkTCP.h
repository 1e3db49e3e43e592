#pragma once
// A small client for a text protocol over a plain TCP connection: it connects to an
// IPv4 host and port, sends texts, and on a receive thread of its own cuts what
// arrives into messages ended by "$" and hands each batch to its delegate, on that
// thread. A connection the peer ends (or that fails while reading) is opened again
// to the same host and port by a new receive thread. What arrives is outside
// input: a message that is too long or not UTF-8 is dropped (TcpMessageSplitter).
//
// Connecting, disconnecting and sending may be asked from any thread, the delegate
// included. The descriptor is closed only under the lock that reads and writes
// take, and each receive thread belongs to one connection: a thread whose
// connection was replaced or closed ends at its next turn without reading.
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class NetworkTCPDelegate {
 public:
  virtual ~NetworkTCPDelegate() = default;
  // The messages of one read, in order. Runs on the receive thread: a delegate that
  // touches the game hands them to the main thread.
  virtual void receiveMessages(const std::vector<std::string>& messages) = 0;
};

class NetworkTCP {
 public:
  static constexpr int kConnected = 0;
  static constexpr int kNoSocket = 1;
  static constexpr int kConnectFailed = -1;
  static constexpr int kSendIncomplete = -1;
  static constexpr size_t kReadBytes = 4096;
  static constexpr std::chrono::milliseconds kPollInterval{10};

  static NetworkTCP* getInstance();
  static NetworkTCP* pNetworkTCP;

  // kConnected, kNoSocket, or kConnectFailed (also for a host that is not a dotted
  // IPv4 address). Any earlier connection is closed first.
  int connectServer(const std::string& host, int port);
  // Again to the host and port of the last connection.
  int connectServer();
  void disconnectServer();
  // Writes the whole text when connected, waiting up to the send time-out while the
  // socket takes no more (a disconnect asked meanwhile waits for it); 0 when written
  // or when there is no connection, kSendIncomplete (and a log line) when the text
  // could not be written whole.
  int sendMasage(const std::string& text);
  // The dotted IPv4 text of the name's first address, or empty when it does not
  // resolve.
  static std::string getHostIP(const std::string& hostName);

  // None by default; the pointer must stay valid until replaced. Replacing it waits
  // for a batch being delivered.
  void setDelegate(NetworkTCPDelegate* delegate);
  bool isConnected() const;
  std::string getHost() const;
  int getPort() const;
  void setSendTimeout(std::chrono::milliseconds timeout) { m_sendTimeout = timeout; }

 private:
  NetworkTCP() = default;
  NetworkTCP(const NetworkTCP&) = delete;
  NetworkTCP& operator=(const NetworkTCP&) = delete;

  enum class ReadResult { Nothing, Bytes, Closed };

  // The body of a receive thread, serving connection `generation`.
  void recieveMasage(unsigned generation);
  ReadResult readOnce(unsigned generation, char* buffer, size_t& size);
  void deliver(const std::vector<std::string>& messages);
  // The peer ended connection `generation`: a new connection to the same place,
  // unless the connection was replaced or closed meanwhile.
  void reconnect(unsigned generation);

  // Under m_controlMutex. Closes the socket, ends the receive thread's turn and
  // hands back the thread to join (none when called on that thread).
  std::thread stopLocked();
  // Under m_controlMutex. Opens the socket and starts a receive thread for it.
  int startLocked(const std::string& host, int port);

  std::mutex m_controlMutex;         // connect and disconnect, m_receiver
  mutable std::mutex m_socketMutex;  // m_socket, m_generation, m_host, m_port
  int m_socket = -1;
  // Grows whenever a connection ends; a receive thread runs while it still holds the
  // value of its own connection.
  unsigned m_generation = 0;
  std::string m_host;
  int m_port = 0;
  std::thread m_receiver;
  std::atomic<std::chrono::milliseconds> m_sendTimeout{std::chrono::seconds(3)};

  std::recursive_mutex m_delegateMutex;
  NetworkTCPDelegate* m_delegate = nullptr;
};
