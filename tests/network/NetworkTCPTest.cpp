// The raw TCP client against a peer on loopback: messages cut at "$" across reads,
// reconnection when the peer ends the connection, whole and failed writes, and the
// threads of connecting and disconnecting (the delegate included).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "network/NetworkTCP.h"
#include "network/TcpMessageSplitter.h"

namespace {

using Batches = std::vector<std::vector<std::string>>;
constexpr auto kWireLimit = std::chrono::seconds(5);

// A listening socket on 127.0.0.1 that takes the client's connections one by one.
class LoopbackPeer {
 public:
  LoopbackPeer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 4);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~LoopbackPeer() {
    closeConnection();
    ::close(listener_);
  }
  int port() const { return port_; }

  // The next connection of the client; false when none comes in time.
  bool accept() {
    pollfd ready{listener_, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(std::chrono::milliseconds(kWireLimit).count())) != 1) {
      return false;
    }
    closeConnection();
    connection_ = ::accept(listener_, nullptr, nullptr);
    return connection_ >= 0;
  }
  void send(const std::string& bytes) {
    ASSERT_EQ(::send(connection_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
  }
  // An orderly end (FIN), or a reset that makes the client's next read fail.
  void closeConnection(bool reset = false) {
    if (connection_ < 0) return;
    if (reset) {
      linger abort{1, 0};
      setsockopt(connection_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }
    ::close(connection_);
    connection_ = -1;
  }
  // Everything up to the client's end of the connection.
  std::string readToEnd() {
    std::string all;
    char buffer[65536];
    for (;;) {
      pollfd ready{connection_, POLLIN, 0};
      if (poll(&ready, 1, static_cast<int>(std::chrono::milliseconds(kWireLimit).count())) != 1) {
        ADD_FAILURE() << "the client did not end the connection";
        return all;
      }
      ssize_t got = ::recv(connection_, buffer, sizeof buffer, 0);
      if (got <= 0) return all;
      all.append(buffer, static_cast<size_t>(got));
    }
  }
  std::string readExactly(size_t size) {
    std::string all;
    char buffer[65536];
    while (all.size() < size) {
      ssize_t got = ::recv(connection_, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      all.append(buffer, static_cast<size_t>(got));
    }
    return all;
  }

 private:
  int listener_ = -1;
  int connection_ = -1;
  int port_ = 0;
};

// Keeps every batch the receive thread hands over; optionally acts on it there.
class RecordingDelegate : public NetworkTCPDelegate {
 public:
  void receiveMessages(const std::vector<std::string>& messages) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      batches_.push_back(messages);
    }
    changed_.notify_all();
    if (onBatch) onBatch();
  }
  // The batches once there are `count` of them; what there is when time runs out.
  Batches waitForBatches(size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, kWireLimit, [&] { return batches_.size() >= count; });
    return batches_;
  }
  std::function<void()> onBatch;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  Batches batches_;
};

class NetworkTCPTest : public ::testing::Test {
 protected:
  void SetUp() override { client()->setDelegate(&delegate); }
  void TearDown() override {
    client()->disconnectServer();
    client()->setDelegate(nullptr);
    client()->setSendTimeout(std::chrono::seconds(3));
  }
  static NetworkTCP* client() { return NetworkTCP::getInstance(); }
  void connect() {
    ASSERT_EQ(client()->connectServer("127.0.0.1", peer.port()), NetworkTCP::kConnected);
    ASSERT_TRUE(peer.accept());
  }

  LoopbackPeer peer;
  RecordingDelegate delegate;
};

TEST_F(NetworkTCPTest, MessagesAreCutAtTheTerminatorAcrossReads) {
  connect();
  peer.send("a$b$c");
  ASSERT_EQ(delegate.waitForBatches(1), (Batches{{"a", "b"}}));
  peer.send("d$");
  EXPECT_EQ(delegate.waitForBatches(2), (Batches{{"a", "b"}, {"cd"}}));
}

TEST_F(NetworkTCPTest, AnEndedConnectionIsOpenedAgainToTheSamePlace) {
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "orderly close");
    connect();
    peer.closeConnection(reset);
    ASSERT_TRUE(peer.accept()) << "no new connection";
    EXPECT_EQ(client()->getPort(), peer.port());
    EXPECT_EQ(client()->getHost(), "127.0.0.1");
    client()->disconnectServer();
  }
  // The new connection serves messages as the first did.
  connect();
  peer.closeConnection();
  ASSERT_TRUE(peer.accept());
  peer.send("again$");
  EXPECT_EQ(delegate.waitForBatches(1), (Batches{{"again"}}));
}

TEST_F(NetworkTCPTest, WithoutAConnectionASendWritesNothing) {
  EXPECT_EQ(client()->sendMasage("early"), 0);
  connect();
  client()->disconnectServer();
  EXPECT_FALSE(client()->isConnected());
  EXPECT_EQ(client()->sendMasage("late"), 0);
  EXPECT_EQ(peer.readToEnd(), "");
}

TEST_F(NetworkTCPTest, ALongTextIsWrittenWholeOrReported) {
  connect();
  // Far more than the socket buffers hold: the client must wait for the peer.
  std::string text(8 << 20, 'x');
  for (size_t i = 0; i < text.size(); i += 4096) text[i] = static_cast<char>('a' + i / 4096 % 26);
  std::string received;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    received = peer.readExactly(text.size());
  });
  EXPECT_EQ(client()->sendMasage(text), 0);
  reader.join();
  EXPECT_TRUE(received == text) << received.size() << " of " << text.size() << " bytes arrived";

  // A peer that takes nothing: the send gives up after its time-out and says so.
  client()->setSendTimeout(std::chrono::milliseconds(100));
  EXPECT_EQ(client()->sendMasage(std::string(64 << 20, 'y')), NetworkTCP::kSendIncomplete);
}

TEST_F(NetworkTCPTest, ConnectionFailuresLeaveNoConnection) {
  int closedPort;
  {
    LoopbackPeer gone;
    closedPort = gone.port();
  }
  EXPECT_EQ(client()->connectServer("127.0.0.1", closedPort), NetworkTCP::kConnectFailed);
  EXPECT_EQ(client()->connectServer("localhost", peer.port()), NetworkTCP::kConnectFailed);
  EXPECT_EQ(client()->connectServer("127.0.0.1", 70000), NetworkTCP::kConnectFailed);
  EXPECT_FALSE(client()->isConnected());
  // Connecting again goes to the last place asked for.
  EXPECT_EQ(client()->getPort(), 70000);
}

TEST_F(NetworkTCPTest, TheDelegateMayEndOrReplaceTheConnection) {
  // Ending it from the receive thread: that thread cannot wait for itself.
  delegate.onBatch = [] { client()->disconnectServer(); };
  connect();
  peer.send("bye$");
  ASSERT_EQ(delegate.waitForBatches(1), (Batches{{"bye"}}));
  EXPECT_EQ(peer.readToEnd(), "");
  EXPECT_FALSE(client()->isConnected());

  // Replacing it from there: a new receive thread serves the new connection.
  delegate.onBatch = [this] {
    delegate.onBatch = nullptr;
    client()->connectServer();
  };
  connect();
  peer.send("switch$");
  ASSERT_TRUE(peer.accept());
  peer.send("after$");
  EXPECT_EQ(delegate.waitForBatches(3), (Batches{{"bye"}, {"switch"}, {"after"}}));
}

TEST_F(NetworkTCPTest, HostNamesResolveToDottedAddresses) {
  EXPECT_EQ(NetworkTCP::getHostIP("localhost"), "127.0.0.1");
  EXPECT_EQ(NetworkTCP::getHostIP(""), "");
}

TEST(TcpMessageSplitterTest, CutsCompleteMessagesAndDropsBadOnes) {
  const std::string limit(TcpMessageSplitter::kMaxMessageBytes, 'm');
  const struct {
    const char* name;
    std::vector<std::string> reads;
    std::vector<std::string> messages;
    std::string pending;
  } cases[] = {
      {"one message", {"x$"}, {"x"}, ""},
      {"empty messages count", {"$$"}, {"", ""}, ""},
      {"a start waits for its end", {"ab", "c"}, {}, "abc"},
      {"not UTF-8", {"\xff\xfe$ok$"}, {"ok"}, ""},
      {"UTF-8 across reads", {"\xec\x95", "\x88$"}, {"\xec\x95\x88"}, ""},
      {"at the limit", {limit + "$"}, {limit}, ""},
      {"over the limit", {limit, "m", "mm$next$"}, {"next"}, ""},
      {"over the limit in one read", {limit + "m$after"}, {}, "after"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TcpMessageSplitter splitter;
    std::vector<std::string> messages;
    for (const std::string& read : c.reads) {
      for (std::string& message : splitter.append(read.data(), read.size())) {
        messages.push_back(std::move(message));
      }
    }
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(splitter.pending(), c.pending);
  }
}

}  // namespace
