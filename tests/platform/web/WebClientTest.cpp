/*
 * Drives the web client through an engine and a local HTTP server, from a request made in a
 * routine to the result or named error it ends with. The Fetcher component awaits one fetch and
 * stores the outcome, and the tests step the engine until it is there. The fixture's server has a
 * path for each kind of answer, good or broken, and low limits let the oversized and late ones
 * fail quickly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/app/App.hpp"
#include "platform/app/web/WebClient.hpp"
#include "platform/app/web/WebGet.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/engine/Engine.hpp"
#include "tests/platform/web/FixtureServer.hpp"

namespace {

using cc::WebBody;
using cc::WebError;
using cc::WebResult;

// Fetches one URL in a routine and keeps what came back.
class Fetcher : public cc::Component {
public:
    static constexpr std::string_view typeName = "Fetcher";
    static void reflect(cc::Reflect<Fetcher>&) {}

    std::optional<WebResult> result;
    bool resumed = false;

    void fetch(std::string url, WebBody body) { startRoutine(run(std::move(url), body), "fetch"); }

private:
    // Takes the URL by value: the coroutine keeps its own copy, while a reference could dangle
    // once fetch() has returned.
    cc::Routine run(std::string url, WebBody body) {
        WebResult r = co_await cc::webGet(core(), url, body);
        // Nothing suspends between the two writes, so a test that sees resumed set between steps
        // finds the result as well.
        resumed = true;
        result = std::move(r);
    }
};

class WebClientTest : public ::testing::Test {
protected:
    WebClientTest()
        : engine([](cc::TypeRegistry& r) { r.add<Fetcher>(); }),
          server({
              {"/hello", {{"body", "hello"}}},
              {"/missing", {{"status", 404}, {"body", "no such page"}}},
              {"/long", {{"repeat", "0123456789abcdef"}, {"times", 8192}}},
              {"/slow", {{"delay", 3}, {"body", "late"}}},
              {"/close", {{"close", true}}},
              {"/short", {{"body", "abc"}, {"length", 10}}},
              {"/nine", {{"raw", "<html>an answer of the first HTTP, no status line</html>"}}},
              {"/garbled", {{"raw", "HTTP/1.1 two hundred\r\n\r\nhello"}}},
              {"/elsewhere", {{"redirect", "ftp://127.0.0.1/x"}}},
          }) {
        engine.log().setEcho(false);
        // The limits are matched to the routes: 400 ms is shorter than the delay of /slow, and
        // 1000 bytes is far less than the 16 * 8192 = 131072 that /long sends.
        cc::WebLimits limits;
        limits.connectTimeoutMs = 2000;
        limits.totalTimeoutMs = 400;
        limits.maxBytes = 1000;
        engine.web().setLimits(limits);
    }

    void SetUp() override {
        if (!server.available()) GTEST_SKIP() << server.whyUnavailable();
    }

    Fetcher& fetcher() {
        if (!m_fetcher) m_fetcher = &engine.graph().create("Fetcher").add<Fetcher>();
        return *m_fetcher;
    }

    // Makes a new Fetcher for each call, since resumed is not cleared and a used one would end the
    // wait at once. If no answer comes in time, the failure is recorded and an empty result
    // returned; ASSERT_TRUE cannot stand in a function that returns a value.
    WebResult get(const std::string& url, WebBody body = WebBody::Text) {
        Fetcher& f = engine.graph().create("Fetcher").add<Fetcher>();
        f.fetch(url, body);
        EXPECT_TRUE(cc::testing::stepUntil(engine, [&] { return f.resumed; }));
        return f.result.value_or(WebResult{});
    }

    cc::Engine engine;
    cc::testing::FixtureServer server;
    Fetcher* m_fetcher = nullptr;
};

TEST_F(WebClientTest, AnAnswerCarriesItsStatusBodyAndLengthAnErrorStatusIsNoNetworkError) {
    const WebResult ok = get(server.url("/hello"));
    EXPECT_TRUE(ok.done);
    EXPECT_EQ(ok.error, WebError::None);
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "hello");
    EXPECT_EQ(ok.contentLength, 5u);
    EXPECT_TRUE(ok.succeeded());

    const WebResult missing = get(server.url("/missing"));
    EXPECT_TRUE(missing.done);
    EXPECT_FALSE(missing.networkError());
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "no such page");
    EXPECT_FALSE(missing.succeeded());
    EXPECT_EQ(cc::describeFailure(missing), "HTTP 404");
}

TEST_F(WebClientTest, TransportFailuresAreNamed) {
    struct Case {
        const char* what;
        std::string url;
        WebBody body;
        WebError error;
    };
    const Case cases[] = {
        {"nobody listens", "http://127.0.0.1:" + std::to_string(cc::testing::closedPort()) + "/",
         WebBody::Text, WebError::Refused},
        {"slower than the total timeout", server.url("/slow"), WebBody::Text, WebError::Timeout},
        {"closed without an answer", server.url("/close"), WebBody::Text, WebError::NoAnswer},
        {"shorter than declared", server.url("/short"), WebBody::Text, WebError::NoAnswer},
        {"bytes above their cap", server.url("/long"), WebBody::Bytes, WebError::TooLarge},
        {"no status line", server.url("/nine"), WebBody::Text, WebError::NotHttp},
        {"a garbled status line", server.url("/garbled"), WebBody::Text, WebError::NotHttp},
        {"a redirect to another scheme", server.url("/elsewhere"), WebBody::Text, WebError::BadUrl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WebResult r = get(c.url, c.body);
        EXPECT_EQ(r.error, c.error) << cc::describeFailure(r);
        EXPECT_TRUE(r.done);
        // Nothing partial is handed over: /short sends 3 of its 10 declared bytes, and those are
        // dropped too.
        EXPECT_TRUE(r.body.empty());
        EXPECT_FALSE(r.succeeded());
    }
    const std::string nine = cc::describeFailure(get(server.url("/nine")));
    // rfind from position 0 compares the beginning alone; what follows the bracket is left open.
    EXPECT_EQ(nine.rfind("the server's answer is not HTTP (", 0), 0u) << nine;
}

TEST_F(WebClientTest, AnOverLongTextKeepsItsStartUpToTheCap) {
    const WebResult r = get(server.url("/long"));
    EXPECT_TRUE(r.succeeded());
    EXPECT_TRUE(r.cut);
    // Text has a cap of its own, 65536 bytes, and is cut there instead of failing as
    // WebBody::Bytes does above its limit.
    ASSERT_EQ(r.body.size(), 64u * 1024u);
    EXPECT_EQ(r.body.substr(0, 20), "0123456789abcdef0123");
    EXPECT_EQ(cc::bodyForLog(r.body).size(), 203u);  // 200 and "..."
}

TEST_F(WebClientTest, OnlyHttpAndHttpsAreFetchedAndOfflineSendsNothing) {
    for (const std::string url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/x",
                                  "market://details?id=x", "", "http://a b/"}) {
        SCOPED_TRACE(url);
        const WebResult r = get(url);
        EXPECT_EQ(r.error, WebError::BadUrl);
        EXPECT_TRUE(r.done);
    }
    engine.app().setReachability(cc::Reachability::NotReachable);
    EXPECT_EQ(get(server.url("/hello")).error, WebError::NoConnection);
    // Covers the six bad URLs and the offline fetch together, as one engine made them all. The
    // server was up, so a request that got through would be counted here.
    EXPECT_EQ(engine.web().requestsSent(), 0u);
}

TEST_F(WebClientTest, ARoutineResumesInTheFrameAfterTheAnswerIsPumped) {
    Fetcher& f = fetcher();
    f.fetch(server.url("/hello"), WebBody::Text);
    // Waits for the client to have nothing pending rather than for resumed, so that the check
    // below shows the routine ran within that same step.
    ASSERT_TRUE(cc::testing::stepUntil(engine, [&] { return engine.web().pending() == 0; }));
    // The step that delivered the answer also ran the routine.
    EXPECT_TRUE(f.resumed);
    EXPECT_EQ(f.result->body, "hello");
}

TEST_F(WebClientTest, AResultForADestroyedComponentIsDropped) {
    Fetcher& f = fetcher();
    f.fetch(server.url("/hello"), WebBody::Text);
    // From here on f must not be used, so the waits below go by the engine's own counts. The
    // routine ends with its component, while the request may still be under way.
    f.object().destroy();
    engine.step();
    EXPECT_EQ(engine.timeline().runningRoutines(), 0u);
    EXPECT_TRUE(cc::testing::stepUntil(engine, [&] { return engine.web().pending() == 0; }));
    engine.step();
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

// Stands outside the fixture because the engine has to be destroyed in the middle of the test,
// hence the unique_ptr. The server is declared first, so it is still running, its answer held
// back, when the engine goes.
TEST(WebClientShutdown, AnEngineGoesAwayWithARequestStillRunning) {
    cc::testing::FixtureServer server(nlohmann::json{{"/slow", {{"delay", 2}, {"body", "late"}}}});
    if (!server.available()) GTEST_SKIP() << server.whyUnavailable();
    auto engine = std::make_unique<cc::Engine>([](cc::TypeRegistry& r) { r.add<Fetcher>(); });
    engine->log().setEcho(false);
    Fetcher& f = engine->graph().create("Fetcher").add<Fetcher>();
    f.fetch(server.url("/slow"), WebBody::Text);
    engine->step();
    engine.reset();  // must neither hang for the answer nor touch the routine
    SUCCEED();
}

}  // namespace
