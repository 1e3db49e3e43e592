// The HTTP client against real local servers (plain and TLS) on loopback.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/director/FrameLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "support/LoopbackServer.h"
#include "support/TestCertificate.h"

namespace {

using namespace std::chrono_literals;

// A copy of what the response said, which can still be read after the callback has returned. The
// defaults stand for a callback that did not come: not succeeded, status -1.
struct Outcome {
  bool succeeded = false;
  long statusCode = -1;
  std::string body;
  std::string errorText;
  // The thread the callback ran on, to be compared with the test's own.
  std::thread::id thread;
};

// The client is one shared instance, so limits and the CA file set in one test would still hold in
// the next. SetUp therefore sets them anew for each test, and TearDown lets requests under way
// finish before the engine goes down.
class HttpClientTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    client()->setTimeoutForConnect(5);
    client()->setTimeoutForRead(5);
    client()->setCaFile("");
  }
  void TearDown() override {
    // Nothing of a test may reach the next one.
    pumpUntil([] { return client()->pendingCount() == 0; }, 15s);
    client()->setCaFile("");
    EngineTest::TearDown();
  }

  static engine::HttpClient* client() { return engine::HttpClient::getInstance(); }

  // Sends and records the outcome into `outcome` when the callback runs.
  static void post(const std::string& url, const std::string& body,
                   std::shared_ptr<std::optional<Outcome>> outcome,
                   std::vector<std::string> headers = {}) {
    // The reference that comes with new is given up once send has returned. From then on the
    // request lives on the references the client holds.
    auto* request = new engine::HttpRequest();
    request->setRequestType(engine::HttpRequest::Type::Post);
    request->setUrl(url);
    request->setRequestData(body.data(), body.size());
    request->setHeaders(headers);
    // The shared pointer is captured by value, so a callback that comes after postAndWait has
    // given up still writes to a live object.
    request->setResponseCallback(
        [outcome](engine::HttpClient*, const engine::HttpResponse& response) {
          *outcome = Outcome{response.isSucceeded(), response.getStatusCode(), response.getBody(),
                             response.getErrorText(), std::this_thread::get_id()};
        });
    client()->send(request);
    request->release();
  }

  // Turns the asynchronous call into a blocking one by pumping until the callback has filled the
  // outcome. After 20 s without an answer it records a test failure and returns a default Outcome,
  // so the caller's checks run on defined values.
  static Outcome postAndWait(const std::string& url, const std::string& body = "data=1",
                             std::vector<std::string> headers = {}) {
    auto outcome = std::make_shared<std::optional<Outcome>>();
    post(url, body, outcome, std::move(headers));
    EXPECT_TRUE(pumpUntil([&] { return outcome->has_value(); }, 20s)) << url;
    return outcome->value_or(Outcome{});
  }

  static std::string base(int port) { return "http://127.0.0.1:" + std::to_string(port); }
};

TEST_F(HttpClientTest, PostsTheBodyAndCallsBackOnTheMainThreadWithTheWholeResponse) {
  test::LoopbackServer<httplib::Server> server;
  // The handler fills these on a server thread before it answers. The test reads them after the
  // response has come, when the handler no longer touches them.
  std::string received;
  std::string receivedHeader;
  server.server().Post("/echo", [&](const httplib::Request& request, httplib::Response& response) {
    received = request.body;
    receivedHeader = request.get_header_value("X-Trace");
    // The length is given because the text holds a zero byte: 8 bytes of JSON, the zero and the 4
    // of "tail" make 13. Without it the string would end after the JSON, and the test could not
    // tell whether the client cuts a body at a zero.
    response.set_content(std::string("{\"ok\":1}\0tail", 13), "application/json");
  });
  ASSERT_TRUE(server.start());

  // Line breaks, a tab, quotes and a ready-made %20 would show at once if the client encoded,
  // decoded or trimmed the body on its way out.
  const std::string body = "data={\n\t\"nickname\" : \"a%20b\"\n}\n";
  const Outcome outcome = postAndWait(base(server.port()) + "/echo", body, {"X-Trace: 7"});

  EXPECT_TRUE(outcome.succeeded);
  EXPECT_EQ(outcome.statusCode, 200);
  EXPECT_EQ(outcome.body, std::string("{\"ok\":1}\0tail", 13));  // bytes kept as they came
  EXPECT_TRUE(outcome.errorText.empty());
  EXPECT_EQ(outcome.thread, std::this_thread::get_id());
  EXPECT_EQ(received, body);
  EXPECT_EQ(receivedHeader, "7");
}

// Success means that a whole response arrived, not that the server agreed: a 404 or 500 succeeds
// too. Code that uses the client has to look at the status code as well.
TEST_F(HttpClientTest, AnyWholeResponseSucceedsWithItsStatus) {
  test::LoopbackServer<httplib::Server> server;
  server.server().Post(R"(/status/(\d+))",
                       [](const httplib::Request& request, httplib::Response& response) {
                         // The route's group captures the digits, so a post to /status/404 is
                         // answered with 404.
                         response.status = std::stoi(request.matches[1]);
                         response.set_content("<html>status page</html>", "text/html");
                       });
  ASSERT_TRUE(server.start());

  for (int status : {200, 404, 500, 503}) {
    const Outcome outcome = postAndWait(base(server.port()) + "/status/" + std::to_string(status));
    EXPECT_TRUE(outcome.succeeded) << status;
    EXPECT_EQ(outcome.statusCode, status);
    EXPECT_EQ(outcome.body, "<html>status page</html>");
  }
}

TEST_F(HttpClientTest, SeveralRequestsAreOnTheirWayAtOnce) {
  constexpr int kRequests = 3;
  std::mutex mutex;
  std::condition_variable allArrived;
  int arrived = 0;
  test::LoopbackServer<httplib::Server> server;
  // Three handlers block at the same time, so the server needs at least three workers. With fewer,
  // the server itself would hold requests back and the test would say nothing about the client.
  server.server().new_task_queue = [] { return new httplib::ThreadPool(8); };
  // Each answer waits until every request is in: only parallel transfers get through.
  server.server().Post("/gather", [&](const httplib::Request&, httplib::Response& response) {
    std::unique_lock<std::mutex> lock(mutex);
    ++arrived;
    allArrived.notify_all();
    // Waiting gives up the lock, so the next handler can enter and count itself. The third arrival
    // makes the condition true and wakes the others. If the client sent one request at a time, the
    // first would wait 5 s and answer "alone".
    const bool together = allArrived.wait_for(lock, 5s, [&] { return arrived >= kRequests; });
    response.set_content(together ? "together" : "alone", "text/plain");
  });
  ASSERT_TRUE(server.start());

  std::vector<std::shared_ptr<std::optional<Outcome>>> outcomes;
  for (int i = 0; i < kRequests; ++i) {
    outcomes.push_back(std::make_shared<std::optional<Outcome>>());
    post(base(server.port()) + "/gather", "data=" + std::to_string(i), outcomes.back());
  }
  // Nothing has been pumped since the posts, so no callback has run yet and all three requests
  // still count as pending.
  EXPECT_EQ(client()->pendingCount(), kRequests);
  ASSERT_TRUE(pumpUntil(
      [&] {
        for (auto& outcome : outcomes) {
          if (!outcome->has_value()) return false;
        }
        return true;
      },
      20s));
  for (auto& outcome : outcomes) EXPECT_EQ((*outcome)->body, "together");
  EXPECT_EQ(client()->pendingCount(), 0);
}

// Each way in which no whole response arrives must end in a callback with succeeded false and an
// error text, so that callers are neither left waiting nor given a partial body as a good one.
TEST_F(HttpClientTest, TransportFailuresNeverSucceed) {
  test::LoopbackServer<httplib::Server> server;
  std::mutex mutex;
  std::condition_variable released;
  bool stopWaiting = false;
  server.server().Post("/silent", [&](const httplib::Request&, httplib::Response& response) {
    std::unique_lock<std::mutex> lock(mutex);
    // Up to 10 s of silence is far more than the 1 s read time-out set below, so the client gives
    // up first. The flag lets the test end the wait early.
    released.wait_for(lock, 10s, [&] { return stopWaiting; });
    response.set_content("late", "text/plain");
  });
  // The status line and headers promise more than the body brings.
  server.server().Post("/cut", [](const httplib::Request&, httplib::Response& response) {
    // The headers announce 100 bytes, but the provider writes 10 and then returns false, which
    // breaks off the transfer.
    response.set_content_provider(100, "application/json",
                                  [](size_t, size_t, httplib::DataSink& sink) {
                                    sink.write("{\"RESULT\":", 10);
                                    return false;
                                  });
  });
  ASSERT_TRUE(server.start());
  // Starting a server and stopping it again yields a port number on which nothing listens any
  // more, so connecting to it is refused.
  test::LoopbackServer<httplib::Server> closed;
  ASSERT_TRUE(closed.start());
  const int closedPort = closed.port();
  closed.stop();

  client()->setTimeoutForConnect(1);
  client()->setTimeoutForRead(1);
  struct Case {
    const char* name;
    std::string url;
  };
  // The ftp address points at the server that is running, so a refused connection cannot be what
  // makes that case fail. The file address would bring back local text if the client took any
  // scheme its transport knows.
  const Case cases[] = {
      {"read time-out", base(server.port()) + "/silent"},
      {"cut-off body", base(server.port()) + "/cut"},
      {"refused connection", base(closedPort) + "/x"},
      {"other protocol", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/x"},
      {"local file", "file:///etc/hostname"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = postAndWait(c.url);
    EXPECT_FALSE(outcome.succeeded) << c.name;
    EXPECT_FALSE(outcome.errorText.empty()) << c.name;
  }
  {
    // The flag changes under the handler's mutex. Otherwise the handler could test it, miss the
    // notification and sleep on for the rest of its 10 s.
    std::lock_guard<std::mutex> lock(mutex);
    stopWaiting = true;
  }
  released.notify_all();
}

// The read time-out bounds a stall after the connection on its own: a reply that stalls
// longer than it fails even though the stall is shorter than both limits together,
// while a reply that keeps arriving may take longer than the read time-out.
TEST_F(HttpClientTest, TheReadTimeOutBoundsAStallNotTheWholeReply) {
  test::LoopbackServer<httplib::Server> server;
  server.server().Post("/stalled", [](const httplib::Request&, httplib::Response& response) {
    // Four seconds lie between the read time-out of 2 s and the sum of both limits, 5 + 2 = 7 s. A
    // client that only limited the total time would accept this reply.
    std::this_thread::sleep_for(4s);
    response.set_content("late", "text/plain");
  });
  // Ten parts 300 ms apart: 3 s in all, never 2 s without a byte.
  server.server().Post("/trickle", [](const httplib::Request&, httplib::Response& response) {
    // The counter lives in the closure, hence mutable. Calls with part 0 to 9 write 10 bytes each,
    // 100 in all, and the eleventh call ends the body. The first call does not sleep but the other
    // ten do, which makes the 3 s.
    response.set_chunked_content_provider("text/plain",
                                          [part = 0](size_t, httplib::DataSink& sink) mutable {
                                            if (part > 0) std::this_thread::sleep_for(300ms);
                                            if (part++ == 10) {
                                              sink.done();
                                              return true;
                                            }
                                            sink.write("0123456789", 10);
                                            return true;
                                          });
  });
  ASSERT_TRUE(server.start());
  client()->setTimeoutForConnect(5);
  client()->setTimeoutForRead(2);

  const Outcome stalled = postAndWait(base(server.port()) + "/stalled");
  EXPECT_FALSE(stalled.succeeded);
  EXPECT_NE(stalled.body, "late");
  EXPECT_FALSE(stalled.errorText.empty());

  const Outcome trickled = postAndWait(base(server.port()) + "/trickle");
  EXPECT_TRUE(trickled.succeeded) << trickled.errorText;
  EXPECT_EQ(trickled.body.size(), 100u);
}

// The same address is asked twice, and between the two only the CA file changes. The first failure
// therefore comes from missing trust, and the second answer shows that a newly set file counts for
// later requests of the same client.
TEST_F(HttpClientTest, TlsPeersAreVerifiedAgainstTheSystemOrTheGivenCaFile) {
  test::TestCertificate certificate;
  test::LoopbackServer<httplib::SSLServer> server(certificate.cert(), certificate.key());
  // A server that could not load its certificate or key would also make the first request fail,
  // and the test would take that for a refusal by the client.
  ASSERT_TRUE(server.server().is_valid());
  server.server().Post("/secure", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("{\"secure\":true}", "application/json");
  });
  ASSERT_TRUE(server.start());
  const std::string url = "https://127.0.0.1:" + std::to_string(server.port()) + "/secure";

  const Outcome untrusted = postAndWait(url);
  EXPECT_FALSE(untrusted.succeeded);
  EXPECT_NE(untrusted.body, "{\"secure\":true}");

  client()->setCaFile(certificate.path());
  const Outcome trusted = postAndWait(url);
  EXPECT_TRUE(trusted.succeeded) << trusted.errorText;
  EXPECT_EQ(trusted.statusCode, 200);
  EXPECT_EQ(trusted.body, "{\"secure\":true}");
}

}  // namespace
