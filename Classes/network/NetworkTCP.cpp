/*
 * Runs one TCP connection at a time, with a receive thread that polls the socket, splits the bytes
 * into messages and passes them to the delegate. Connecting and disconnecting go through
 * stopLocked and startLocked under m_controlMutex; the descriptor, generation, host and port are
 * guarded by m_socketMutex, which is taken second when both are needed. The generation number ties
 * a thread to its connection: stopLocked raises it, and the old thread finds the mismatch in
 * readOnce and leaves. When the peer ends the stream, the receive thread itself opens the next
 * connection and then finishes.
 */
#include "network/NetworkTCP.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/base/Log.h"
#include "network/TcpMessageSplitter.h"

namespace {

// An interrupted call counts as "nothing yet" as well: readOnce tries again on its next turn, and
// sendMasage waits in poll and repeats the send.
bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

// A blocking connect to a dotted IPv4 address; the descriptor, or -1 with errno set.
int connectTo(int socket, const std::string& host, int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The cast would turn 65536 into port 0; the range test below refuses such a port before the
  // address is used.
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (port < 0 || port > 65535 || inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
    errno = EINVAL;
    return -1;
  }
  int result;
  do {
    result = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (result != 0 && errno == EINTR);
  return result;
}

}  // namespace

NetworkTCP* NetworkTCP::pNetworkTCP = nullptr;

NetworkTCP* NetworkTCP::getInstance() {
  // The initializer runs once even if several threads arrive together, and it fills the public
  // pointer on the way. Until the first call pNetworkTCP is null.
  static NetworkTCP* instance = pNetworkTCP = new NetworkTCP();
  return instance;
}

int NetworkTCP::connectServer(const std::string& host, int port) {
  // Declared outside the block so that the join comes after m_controlMutex is released. The old
  // thread may be waiting for that mutex in reconnect, and joining it with the mutex held would
  // deadlock.
  std::thread previous;
  int result;
  {
    std::lock_guard<std::mutex> control(m_controlMutex);
    previous = stopLocked();
    result = startLocked(host, port);
  }
  if (previous.joinable()) previous.join();
  return result;
}

int NetworkTCP::connectServer() {
  std::string host;
  int port;
  {
    // Copied and released before the call below, because startLocked takes this non-recursive
    // mutex again. Before any first connection the host is empty, which inet_pton refuses, so the
    // call fails.
    std::lock_guard<std::mutex> lock(m_socketMutex);
    host = m_host;
    port = m_port;
  }
  return connectServer(host, port);
}

void NetworkTCP::disconnectServer() {
  std::thread previous;
  {
    std::lock_guard<std::mutex> control(m_controlMutex);
    previous = stopLocked();
  }
  if (previous.joinable()) previous.join();
}

std::thread NetworkTCP::stopLocked() {
  {
    std::lock_guard<std::mutex> lock(m_socketMutex);
    // Closing under the lock keeps a running recv or send from meeting a descriptor number the
    // system has already given to something else.
    if (m_socket >= 0) ::close(m_socket);
    m_socket = -1;
    // With generation 4 running, this makes it 5: the old thread's next readOnce reports Closed,
    // and its reconnect sees 5 instead of 4 and does nothing.
    ++m_generation;
  }
  // Moving leaves m_receiver empty, which startLocked relies on: assigning over a joinable
  // std::thread ends the program.
  std::thread previous = std::move(m_receiver);
  // Asked from the delegate: the thread cannot wait for itself, and ends on return.
  if (previous.joinable() && previous.get_id() == std::this_thread::get_id()) previous.detach();
  return previous;
}

int NetworkTCP::startLocked(const std::string& host, int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    engine::logError("Error: %s", std::strerror(errno));
    return kNoSocket;
  }
  {
    // Stored before the attempt, so connectServer() without arguments can retry a place that
    // refused the connection.
    std::lock_guard<std::mutex> lock(m_socketMutex);
    m_host = host;
    m_port = port;
  }
  // This may block for long. Just m_controlMutex is held meanwhile, so sending and isConnected
  // still answer, while other connects and disconnects wait.
  if (connectTo(fd, host, port) != 0) {
    ::close(fd);
    engine::logError("connection fail");
    return kConnectFailed;
  }
  const int noDelay = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
  // Set after the blocking connect. From here recv must return at once, because readOnce calls it
  // with m_socketMutex held and would otherwise stall senders.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
  unsigned generation;
  {
    std::lock_guard<std::mutex> lock(m_socketMutex);
    m_socket = fd;
    generation = m_generation;
  }
  try {
    m_receiver = std::thread(&NetworkTCP::recieveMasage, this, generation);
  } catch (const std::system_error& error) {
    engine::logError("NetworkTCP: no receive thread: %s", error.what());
    std::lock_guard<std::mutex> lock(m_socketMutex);
    ::close(m_socket);
    m_socket = -1;
    ++m_generation;
    return kConnectFailed;
  }
  return kConnected;
}

void NetworkTCP::recieveMasage(unsigned generation) {
  // Each connection starts its message stream afresh.
  TcpMessageSplitter splitter;
  std::vector<char> buffer(kReadBytes);
  for (;;) {
    // Sleeping outside the lock gives senders and disconnects their chance. A turn reads at most
    // 4096 bytes, so a larger burst takes several turns.
    std::this_thread::sleep_for(kPollInterval);
    size_t size = 0;
    switch (readOnce(generation, buffer.data(), size)) {
      case ReadResult::Nothing:
        continue;
      case ReadResult::Closed:
        reconnect(generation);
        return;
      case ReadResult::Bytes:
        break;
    }
    std::vector<std::string> messages = splitter.append(buffer.data(), size);
    if (!messages.empty()) deliver(messages);
  }
}

NetworkTCP::ReadResult NetworkTCP::readOnce(unsigned generation, char* buffer, size_t& size) {
  std::lock_guard<std::mutex> lock(m_socketMutex);
  // Checked under the same lock as the read, so a thread of an older connection never takes bytes
  // from its successor's socket.
  if (m_generation != generation || m_socket < 0) return ReadResult::Closed;
  int waiting = 0;
  if (ioctl(m_socket, FIONREAD, &waiting) == 0 && waiting > 0) {
    engine::logDebug("count  %d", waiting);
  }
  const ssize_t got = ::recv(m_socket, buffer, kReadBytes, 0);
  if (got > 0) {
    size = static_cast<size_t>(got);
    return ReadResult::Bytes;
  }
  if (got < 0 && wouldBlock(errno)) return ReadResult::Nothing;
  // The end of the stream, or a read that will not succeed again (a reset).
  if (got < 0) engine::logWarning("NetworkTCP: read failed: %s", std::strerror(errno));
  engine::logInfo("dis connected");
  return ReadResult::Closed;
}

void NetworkTCP::deliver(const std::vector<std::string>& messages) {
  // The mutex is recursive so that a delegate may call setDelegate from inside receiveMessages.
  std::lock_guard<std::recursive_mutex> lock(m_delegateMutex);
  if (m_delegate) m_delegate->receiveMessages(messages);
}

void NetworkTCP::reconnect(unsigned generation) {
  std::thread previous;
  {
    std::lock_guard<std::mutex> control(m_controlMutex);
    std::string host;
    int port;
    {
      std::lock_guard<std::mutex> lock(m_socketMutex);
      // Closed or replaced meanwhile: whoever did it decides what comes next.
      if (m_generation != generation) return;
      host = m_host;
      port = m_port;
    }
    previous = stopLocked();
    // Tried once: if it fails, m_socket stays -1 and no receive thread runs until connectServer is
    // called.
    startLocked(host, port);
  }
  // Normally none: the thread of this connection is the caller.
  if (previous.joinable()) previous.join();
}

int NetworkTCP::sendMasage(const std::string& text) {
  // Held for the whole text, so texts from different threads cannot mix on the wire; reading
  // pauses meanwhile.
  std::lock_guard<std::mutex> lock(m_socketMutex);
  if (m_socket < 0) return 0;
  // One deadline for the whole text, 3 seconds by default; partial progress does not extend it. It
  // is looked at when the socket takes no more.
  const auto deadline = std::chrono::steady_clock::now() + m_sendTimeout.load();
  size_t sent = 0;
  while (sent < text.size()) {
    // MSG_NOSIGNAL makes a connection closed by the peer an error here instead of a SIGPIPE that
    // would end the process.
    const ssize_t wrote = ::send(m_socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (wrote > 0) {
      sent += static_cast<size_t>(wrote);
      continue;
    }
    if (wrote < 0 && wouldBlock(errno)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd writable{m_socket, POLLOUT, 0};
      poll(&writable, 1, static_cast<int>(left.count()));
      continue;
    }
    engine::logError("NetworkTCP: send failed: %s", std::strerror(errno));
    break;
  }
  if (sent == text.size()) return 0;
  engine::logError("NetworkTCP: %zu of %zu bytes were not sent", text.size() - sent, text.size());
  return kSendIncomplete;
}

std::string NetworkTCP::getHostIP(const std::string& hostName) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const int error = getaddrinfo(hostName.c_str(), nullptr, &hints, &found);
  if (error != 0 || !found) {
    engine::logError("Error in gethostbyname(), error code = %d", error);
    return "";
  }
  char text[INET_ADDRSTRLEN] = {};
  const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
  // Freed after inet_ntop, since address points into this list.
  freeaddrinfo(found);
  engine::logInfo("%s", text);
  return text;
}

void NetworkTCP::setDelegate(NetworkTCPDelegate* delegate) {
  std::lock_guard<std::recursive_mutex> lock(m_delegateMutex);
  m_delegate = delegate;
}

bool NetworkTCP::isConnected() const {
  std::lock_guard<std::mutex> lock(m_socketMutex);
  return m_socket >= 0;
}

std::string NetworkTCP::getHost() const {
  std::lock_guard<std::mutex> lock(m_socketMutex);
  return m_host;
}

int NetworkTCP::getPort() const {
  std::lock_guard<std::mutex> lock(m_socketMutex);
  return m_port;
}
