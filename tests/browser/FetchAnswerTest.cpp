// The browser's fetch back end shapes what the browser reports with the same
// caps and errors as the desktop's (tests/platform/web/WebClientTest.cpp).
#include <gtest/gtest.h>

#include <string>

#include "platform/app/web/FetchAnswer.hpp"
#include "platform/app/web/WebResult.hpp"

namespace {

using cc::FetchAnswer;
using cc::WebBody;
using cc::WebError;
using cc::WebResult;

// "/long" of the desktop's fixture server: 16 bytes 8192 times.
std::string longBody() {
    // 16 × 8192 = 131072 bytes, the declared length the cases below give along with this body, and
    // twice the 64 KiB that a text keeps.
    std::string b;
    for (int i = 0; i < 8192; ++i) b += "0123456789abcdef";
    return b;
}

// Puts one answer through applyFetchAnswer() on a fresh job, so no case inherits state from
// another. The body kind has to be set before the call because it decides how an over-long answer
// ends: bytes fail, a text is cut.
WebResult shaped(WebBody body, FetchAnswer answer, cc::WebLimits limits = {}) {
    cc::WebJob job;
    job.body = body;
    job.limits = limits;
    cc::applyFetchAnswer(job, std::move(answer));
    return job.result;
}

TEST(FetchAnswer, AnAnswerCarriesItsStatusBodyAndLengthAnErrorStatusIsNoNetworkError) {
    const WebResult ok = shaped(WebBody::Text, {200, "hello", 5});
    EXPECT_TRUE(ok.done);
    EXPECT_EQ(ok.error, WebError::None);
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "hello");
    EXPECT_EQ(ok.contentLength, 5u);
    EXPECT_TRUE(ok.succeeded());

    // An error status is still a finished transfer: the page's text stays readable and
    // networkError() is false, yet succeeded() is false as well.
    const WebResult missing = shaped(WebBody::Text, {404, "no such page", 12});
    EXPECT_TRUE(missing.done);
    EXPECT_FALSE(missing.networkError());
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "no such page");
    EXPECT_FALSE(missing.succeeded());
    EXPECT_EQ(cc::describeFailure(missing), "HTTP 404");
}

TEST(FetchAnswer, TransportFailuresAreNamed) {
    cc::WebLimits small;
    // Only maxBytes is lowered, to 65536, so the 131072 bytes of longBody() exceed it. The caps
    // for texts keep their defaults.
    small.maxBytes = 64 * 1024;
    struct Case {
        const char* what;
        WebBody body;
        FetchAnswer answer;
        WebError error;
    };
    // The timeout row sets the last flag just as the plain failure does, so the timeout has to
    // take precedence over NoAnswer.
    const Case cases[] = {
        {"nobody listens (the browser does not say more)",
         WebBody::Text,
         {0, "", std::nullopt, false, false, true},
         WebError::NoAnswer},
        {"slower than the total timeout",
         WebBody::Text,
         {0, "", std::nullopt, false, true, true},
         WebError::Timeout},
        {"bytes above their cap", WebBody::Bytes, {200, longBody(), 131072}, WebError::TooLarge},
        {"bytes stopped on the way above their cap",
         WebBody::Bytes,
         {200, "", std::nullopt, true},
         WebError::TooLarge},
        {"a text declared above what is read at all",
         WebBody::Text,
         {200, "", 2u * 1024 * 1024, true},
         WebError::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WebResult r = shaped(c.body, c.answer, small);
        EXPECT_EQ(r.error, c.error) << cc::describeFailure(r);
        EXPECT_TRUE(r.done);
        // A failed answer hands over no partial body, even where 131072 bytes had arrived.
        EXPECT_TRUE(r.body.empty());
        EXPECT_FALSE(r.succeeded());
    }
}

TEST(FetchAnswer, AnOverLongTextKeepsItsStartUpToTheCap) {
    // The same length that fails as bytes succeeds as a text: 65536 of the 131072 bytes are kept
    // and cut is set.
    const WebResult r = shaped(WebBody::Text, {200, longBody(), 131072});
    EXPECT_TRUE(r.succeeded());
    EXPECT_TRUE(r.cut);
    ASSERT_EQ(r.body.size(), 64u * 1024u);
    EXPECT_EQ(r.body.substr(0, 20), "0123456789abcdef0123");
}

TEST(FetchAnswer, ATransferIsStoppedOnceItPassesWhatMayBeRead) {
    cc::WebJob text;
    cc::WebJob bytes;
    bytes.body = WebBody::Bytes;
    // A text has a transfer cap of its own, apart from the length that is kept of it.
    const std::uint64_t textCap = text.limits.maxTextTransferBytes;
    const std::uint64_t byteCap = bytes.limits.maxBytes;
    struct Case {
        const char* what;
        const cc::WebJob& job;
        std::uint64_t received;
        std::optional<std::uint64_t> declared;
        bool over;
    };
    // The caps are inclusive: a transfer exactly at the cap goes on and one byte more stops it. A
    // declared length above the cap is enough by itself, even with 0 bytes received.
    const Case cases[] = {
        {"a text within its transfer cap", text, textCap, std::nullopt, false},
        {"a text past it", text, textCap + 1, std::nullopt, true},
        {"a text declared past it", text, 0, textCap + 1, true},
        {"bytes within their cap", bytes, byteCap, byteCap, false},
        {"bytes past it", bytes, byteCap + 1, std::nullopt, true},
        {"bytes declared past it", bytes, 10, byteCap + 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cc::fetchOverCap(c.job, c.received, c.declared), c.over) << c.what;
}

}  // namespace
