/*
 * Checks which URLs the app passes to its opener and what it logs either way. A call to openUrl
 * first has its text checked; an accepted URL reaches the installed opener, which in a plain
 * engine records it, while a refused one ends in a single error line. Later tests swap in an
 * opener that fails, then pass null to get the recording one back. The fixture's engine supplies
 * both the record and the log that the assertions read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/App.hpp"
#include "platform/app/UrlCheck.hpp"
#include "platform/engine/Engine.hpp"

namespace {

class OpenUrlTest : public ::testing::Test {
protected:
    OpenUrlTest() { engine.log().setEcho(false); }

    // Valid only while the recording opener is installed: recordingUrlOpener() is null once
    // another one has been set, and this dereferences it unchecked.
    const std::vector<std::string>& opened() { return engine.app().recordingUrlOpener()->opened(); }

    cc::Engine engine;
};

TEST_F(OpenUrlTest, HttpHttpsAndTheStoreAreHandedOverAsOneUntouchedArgument) {
    const std::string accepted[] = {
        "http://example.com",
        "https://example.com/path?a=1&b=2#top",
        "market://details?id=com.example.cookies",
        "HTTPS://Example.COM/",  // the scheme is case-insensitive
        // Characters a shell would act on are legal in a URL: passed on as they are.
        "https://example.com/a;b$c(d)'e'*f!g",
        "http://[::1]:8080/x%20y",
    };
    for (const std::string& url : accepted) {
        SCOPED_TRACE(url);
        // The record grows over the whole loop, so each URL is checked against the size before its
        // own call.
        const std::size_t before = opened().size();
        EXPECT_TRUE(engine.app().openUrl(url));
        ASSERT_EQ(opened().size(), before + 1);
        EXPECT_EQ(opened().back(), url);
        // A headless run names what it would open, on one line.
        ASSERT_GT(engine.log().size(), 0u);
        EXPECT_EQ(engine.log().lines().back().text, "openUrl: would open " + url);
    }
    // The log is not cleared between URLs, so six accepted URLs must leave exactly six lines, none
    // of them an error.
    EXPECT_EQ(engine.log().size(), std::size(accepted));
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

TEST_F(OpenUrlTest, AnythingElseIsRefusedWithOneLogLine) {
    // Two entries need care. The one with a NUL gives its length, 20 characters of prefix plus NUL
    // and x, because a plain literal would stop at the NUL and become an acceptable URL. The last
    // is the same 20-character prefix plus kMaxUrlLength letters, so it exceeds the limit by 20.
    const std::string refused[] = {
        "",
        "http",
        "http:",
        "http:example.com",
        "http://",
        "http:///etc/passwd",
        "https://?q=1",
        "market://",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com",
        "mailto:someone@example.com",
        "intent://details#Intent;end",
        "example.com",
        " https://example.com",
        "https://example.com/a b",
        "https://example.com/\nrm -rf ~",
        "https://example.com/\r\nfake log line",
        "https://example.com/\tx",
        std::string("https://example.com/\0x", 22),
        "https://example.com/`id`",
        "https://example.com/\"quoted\"",
        "https://example.com/<script>",
        "https://example.com/a\\b",
        "https://example.com/a|cat",
        "https://example.com/{x}^",
        "https://example.com/caf\xc3\xa9",
        "https://example.com/" + std::string(cc::kMaxUrlLength, 'a'),
    };
    for (const std::string& url : refused) {
        // The trace uses the printable form because some of these URLs hold line breaks, a NUL or
        // non-ASCII bytes.
        SCOPED_TRACE(cc::printableUrl(url));
        // Cleared for each URL so that the count of one below belongs to this call alone.
        engine.log().clear();
        EXPECT_FALSE(engine.app().openUrl(url));
        // The record is shared by the whole loop, so staying empty means no refused URL so far has
        // reached the opener.
        EXPECT_TRUE(opened().empty());
        ASSERT_EQ(engine.log().size(), 1u);
        const auto line = engine.log().lines()[0];
        EXPECT_TRUE(line.error);
        // rfind with start position 0 can match only at the beginning, which makes this a prefix
        // test.
        EXPECT_EQ(line.text.rfind("openUrl: refused \"", 0), 0u) << line.text;
        // A URL can not forge a log line of its own.
        EXPECT_EQ(line.text.find_first_of("\r\n"), std::string::npos) << line.text;
    }
}

TEST_F(OpenUrlTest, ARefusalSaysWhy) {
    struct Case {
        const char* url;
        const char* line;
    };
    // One case for each reason: scheme not on the list, no scheme at all, scheme without its
    // slashes, and a forbidden character, which is named by its hex code, as \x20 for the space.
    const Case cases[] = {
        {"ftp://x",
         "openUrl: refused \"ftp://x\": the scheme \"ftp\" is not allowed (only http, https and "
         "market)"},
        {"http", "openUrl: refused \"http\": the URL has no scheme"},
        {"http:x", "openUrl: refused \"http:x\": expected \"http://\""},
        {"https://a b",
         "openUrl: refused \"https://a b\": the URL holds a character not allowed in a URL "
         "(\\x20)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        engine.log().clear();
        engine.app().openUrl(c.url);
        EXPECT_TRUE(engine.log().contains(c.line)) << engine.log().lines().at(0).text;
    }
}

// Stands in for a platform opener that cannot do its job, either by returning false or by
// throwing, so that both routes can be held to the same result.
class FailingOpener : public cc::UrlOpener {
public:
    explicit FailingOpener(bool throws) : m_throws(throws) {}
    bool open(const std::string&) override {
        if (m_throws) throw std::runtime_error("no browser");
        return false;
    }

private:
    bool m_throws;
};

TEST_F(OpenUrlTest, AnOpenerThatFailsOrThrowsCostsOneErrorLineAndNothingElse) {
    for (bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "throws" : "returns false");
        // A new engine for each round starts with an empty log, so the error count is 1 both
        // times.
        cc::Engine e;
        e.log().setEcho(false);
        e.app().setUrlOpener(std::make_unique<FailingOpener>(throws));
        EXPECT_FALSE(e.app().openUrl("https://example.com"));
        EXPECT_EQ(e.log().errorCount(), 1u);
    }
}

TEST_F(OpenUrlTest, ANullOpenerPutsTheRecordingOneBack) {
    engine.app().setUrlOpener(std::make_unique<FailingOpener>(false));
    // The getter gives null here because the opener now installed is not the recording kind.
    EXPECT_EQ(engine.app().recordingUrlOpener(), nullptr);
    engine.app().setUrlOpener(nullptr);
    ASSERT_NE(engine.app().recordingUrlOpener(), nullptr);
    EXPECT_TRUE(engine.app().openUrl("https://example.com"));
}

}  // namespace
