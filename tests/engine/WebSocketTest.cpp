// The websocket client against real websocket servers (ws and wss) on loopback.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EngineTestFixture.h"
#include "WebsocketServer.h"
#include "engine/base/RefPtr.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WebSocket.h"
#include "support/TestCertificate.h"

namespace {

using namespace std::chrono_literals;
using engine::WebSocket;

// Writes down what the socket told, in order, and on which thread.
class RecordingDelegate : public WebSocket::Delegate {
 public:
  void onOpen(WebSocket*) override { note("open"); }
  void onMessage(WebSocket*, const std::string& data, bool isBinary) override {
    // The payload is appended as a std::string, so zero bytes inside a binary message survive and
    // can be compared later.
    note((isBinary ? "binary:" : "text:") + data);
  }
  void onClose(WebSocket*) override { note("close"); }
  void onError(WebSocket*, WebSocket::ErrorCode error) override {
    note("error:" + std::to_string(static_cast<int>(error)));
  }

  bool has(const std::string& event) const {
    // Events match as whole strings, payload included. The wait helpers use this as their
    // condition, so an event left over from an earlier socket satisfies them at once.
    for (const std::string& seen : events) {
      if (seen == event) return true;
    }
    return false;
  }

  std::vector<std::string> events;
  bool offMainThread = false;

 private:
  void note(std::string event) {
    // The flag is set on a mismatch and is not reset here, so one notification from another thread
    // still shows at the end of the test.
    if (std::this_thread::get_id() != mainThread_) offMainThread = true;
    events.push_back(std::move(event));
  }
  // Taken when the delegate is constructed. The delegate is a member of the fixture, so this is
  // the thread that runs the test.
  std::thread::id mainThread_ = std::this_thread::get_id();
};

// Must build the same string as RecordingDelegate::onError, because the tests compare the two
// literally.
std::string error(WebSocket::ErrorCode code) {
  return "error:" + std::to_string(static_cast<int>(code));
}

class WebSocketTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The CA file belongs to the shared HttpClient, which the sockets also consult. It is emptied
    // before and after a test so that a certificate set by one test is not accepted in the next.
    engine::HttpClient::getInstance()->setCaFile("");
    engine::HttpClient::getInstance()->setTimeoutForConnect(5);
  }
  void TearDown() override {
    engine::HttpClient::getInstance()->setCaFile("");
    EngineTest::TearDown();
  }

  // Starts an echo server (over TLS with `certificate`) and gives its address: every
  // frame goes back as it came; "bye" is answered with the closing handshake and "cut"
  // by cutting the connection.
  std::string startEcho(const test::TestCertificate* certificate = nullptr) {
    WebsocketServer::Events events;
    // The handler captures the fixture, not the server, because the server does not exist yet.
    // echo_ is assigned before the server is started, so it is set by the time a frame can arrive.
    events.received = [this](int client, const std::string& data, bool binary) {
      if (data == "bye") return echo_->close(client);
      if (data == "cut") return echo_->drop(client);
      echo_->send(client, data, binary);
    };
    echo_ = std::make_unique<WebsocketServer>(std::move(events));
    const bool started =
        certificate ? echo_->startSecure(certificate->certificatePem(), certificate->keyPem())
                    : echo_->start();
    // An ASSERT would not compile here, since it returns without a value and this function returns
    // a string.
    EXPECT_TRUE(started);
    return std::string(certificate ? "wss" : "ws") +
           "://127.0.0.1:" + std::to_string(echo_->port());
  }

  // Opens a socket and runs frames until it is open; the test holds the reference.
  engine::RefPtr<WebSocket> openTo(const std::string& url) {
    engine::RefPtr<WebSocket> socket(WebSocket::create(url, &delegate_));
    EXPECT_TRUE(socket) << url;
    if (socket) {
      // The wait looks for "open" anywhere in the list. A test that opens a second socket must
      // clear delegate_.events first, or this returns before the new socket is open.
      EXPECT_TRUE(pumpUntil([&] { return delegate_.has("open"); }, 10s)) << url;
    }
    return socket;
  }

  bool waitForClose() {
    // The same rule holds here: an old "close" in the list ends the wait immediately.
    return pumpUntil([&] { return delegate_.has("close"); }, 10s);
  }

  // Declared before echo_, so it is destroyed after the server. The sockets are locals of the test
  // bodies and let go of their references before either.
  RecordingDelegate delegate_;
  std::unique_ptr<WebsocketServer> echo_;
};

TEST_F(WebSocketTest, TextGoesBothWaysAndEveryNotificationComesOnTheMainThreadInOrder) {
  const std::string url = startEcho() + "/chat";

  engine::RefPtr<WebSocket> socket = openTo(url);
  ASSERT_TRUE(socket);
  EXPECT_EQ(socket->getReadyState(), WebSocket::State::Open);
  EXPECT_TRUE(socket->send("{\"msg\":\"한글 text\"}"));
  EXPECT_TRUE(socket->send("second"));
  // Waiting for the second echo is enough, because the final comparison of the whole list also
  // proves that the first one came before it.
  ASSERT_TRUE(pumpUntil([&] { return delegate_.has("text:second"); }, 10s));
  // A frame that is no text reaches the delegate marked as such.
  ASSERT_EQ(echo_->clients().size(), 1u);
  // The length is given because the payload has a zero in the middle; without it the string would
  // end after the first byte.
  echo_->send(echo_->clients()[0], std::string("\x01\x00\x02", 3), true);
  // "open" and the two texts are three events, so the fourth is the binary frame.
  ASSERT_TRUE(pumpUntil([&] { return delegate_.events.size() >= 4; }, 10s));

  EXPECT_TRUE(socket->send("bye"));  // the server ends the session
  ASSERT_TRUE(waitForClose());
  // A few more frames give a repeated close or a late message the chance to appear before the list
  // is compared.
  engine::runFrames(3);
  // The length 10 is the 7 characters of "binary:" plus the 3 payload bytes.
  const std::vector<std::string> expected = {"open", "text:{\"msg\":\"한글 text\"}", "text:second",
                                             std::string("binary:\x01\x00\x02", 10), "close"};
  EXPECT_EQ(delegate_.events, expected);
  EXPECT_FALSE(delegate_.offMainThread);
  EXPECT_EQ(socket->getReadyState(), WebSocket::State::Closed);
  EXPECT_FALSE(socket->send("too late"));
}

TEST_F(WebSocketTest, AFailureIsAnErrorFollowedByExactlyOneClose) {
  const std::string live = startEcho();

  // The connection is cut under an open socket.
  {
    engine::RefPtr<WebSocket> socket = openTo(live);
    ASSERT_TRUE(socket);
    // The server drops the connection without a closing handshake, which is what makes this
    // ConnectionLost and not a plain close.
    socket->send("cut");
    ASSERT_TRUE(waitForClose());
    engine::runFrames(3);
    EXPECT_EQ(delegate_.events, (std::vector<std::string>{
                                    "open", error(WebSocket::ErrorCode::ConnectionLost), "close"}));
    EXPECT_EQ(socket->getReadyState(), WebSocket::State::Closed);
  }

  // Nobody listens.
  int closedPort = 0;
  {
    // A server is started just to learn a port that was free, and is destroyed at the end of the
    // block so that the port has no listener.
    WebsocketServer gone{WebsocketServer::Events()};
    ASSERT_TRUE(gone.start());
    closedPort = gone.port();
  }
  delegate_.events.clear();
  // openTo is not used, because it would wait for an "open" that does not come.
  engine::RefPtr<WebSocket> refused(
      WebSocket::create("ws://127.0.0.1:" + std::to_string(closedPort), &delegate_));
  ASSERT_TRUE(refused);
  ASSERT_TRUE(waitForClose());
  EXPECT_EQ(delegate_.events,
            (std::vector<std::string>{error(WebSocket::ErrorCode::ConnectionFailure), "close"}));
}

TEST_F(WebSocketTest, OnlyWsAndWssAddressesMakeASocket) {
  // The list covers a wrong scheme, a missing host, ports just outside 1 to 65535, letters after
  // the port, an unclosed bracket, text after a closed one and an empty address.
  for (const char* url :
       {"http://127.0.0.1:80/", "ws://", "ws://:80", "ws://127.0.0.1:0", "ws://127.0.0.1:65536",
        "ws://127.0.0.1:8x", "wss://[::1", "wss://[::1]x", "file:///etc/hostname", ""}) {
    EXPECT_EQ(WebSocket::create(url, &delegate_), nullptr) << url;
  }
  engine::RefPtr<WebSocket> ipv6(WebSocket::create("ws://[::1]:9/path?q=1", &delegate_));
  EXPECT_TRUE(ipv6);
}

TEST_F(WebSocketTest, ClosingFromThisSideEndsWithOneCloseAndNoError) {
  const std::string url = startEcho();

  engine::RefPtr<WebSocket> socket = openTo(url);
  ASSERT_TRUE(socket);
  socket->close();
  // The state changes inside close() itself, while the "close" notification arrives later, when
  // frames run.
  EXPECT_EQ(socket->getReadyState(), WebSocket::State::Closing);
  EXPECT_FALSE(socket->send("after close"));
  ASSERT_TRUE(waitForClose());
  engine::runFrames(3);
  EXPECT_EQ(delegate_.events, (std::vector<std::string>{"open", "close"}));

  // Closed while it connects: never opened for its owner.
  delegate_.events.clear();
  engine::RefPtr<WebSocket> early(WebSocket::create(url, &delegate_));
  ASSERT_TRUE(early);
  // No frame has run since create, so the close request comes before any notification could be
  // delivered.
  early->close();
  ASSERT_TRUE(waitForClose());
  engine::runFrames(3);
  EXPECT_EQ(delegate_.events, (std::vector<std::string>{"close"}));

  // Destroyed with frames still on their way: nothing more is heard of it.
  delegate_.events.clear();
  {
    engine::RefPtr<WebSocket> dropped = openTo(url);
    ASSERT_TRUE(dropped);
    dropped->send("unheard");
    // Sleeping without running frames lets the echo come back while nothing delivers it. The
    // reference is then dropped with that message still undelivered.
    std::this_thread::sleep_for(100ms);
  }
  // Removes the "open" that openTo waited for, so anything recorded from here on came after the
  // socket was let go.
  delegate_.events.clear();
  // Waits until the server has seen the client leave, which shows that dropping the reference also
  // ends the connection.
  EXPECT_TRUE(pumpUntil([&] { return echo_->clients().empty(); }, 10s));
  engine::runFrames(3);
  EXPECT_TRUE(delegate_.events.empty());
}

TEST_F(WebSocketTest, TlsPeersAreVerifiedAgainstTheSystemOrTheHttpClientsCaFile) {
  test::TestCertificate certificate;
  const std::string url = startEcho(&certificate) + "/chat";

  // No CA file is set at this point, so the test's own certificate has no known issuer and the
  // handshake must fail.
  engine::RefPtr<WebSocket> untrusted(WebSocket::create(url, &delegate_));
  ASSERT_TRUE(untrusted);
  ASSERT_TRUE(waitForClose());
  EXPECT_EQ(delegate_.events,
            (std::vector<std::string>{error(WebSocket::ErrorCode::TlsFailure), "close"}));

  delegate_.events.clear();
  // Set before the next socket is created, so that its handshake can use the file.
  engine::HttpClient::getInstance()->setCaFile(certificate.path());
  engine::RefPtr<WebSocket> trusted = openTo(url);
  ASSERT_TRUE(trusted);
  trusted->send("over tls");
  ASSERT_TRUE(pumpUntil([&] { return delegate_.has("text:over tls"); }, 10s));

  // The certificate names 127.0.0.1, not another name of this machine.
  delegate_.events.clear();
  engine::RefPtr<WebSocket> misnamed(
      WebSocket::create("wss://localhost:" + std::to_string(echo_->port()), &delegate_));
  ASSERT_TRUE(misnamed);
  ASSERT_TRUE(waitForClose());
  EXPECT_FALSE(delegate_.has("open"));
  // Two errors are accepted because localhost may resolve to an address on which the server does
  // not listen, and then the connection fails before TLS begins.
  EXPECT_TRUE(delegate_.has(error(WebSocket::ErrorCode::TlsFailure)) ||
              delegate_.has(error(WebSocket::ErrorCode::ConnectionFailure)));
}

}  // namespace
