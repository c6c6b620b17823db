/*
 * Checks that settings and the reached stage survive from one launch to the next, and that trouble
 * with the store ends in a log line and not in a failed run. An in-memory store stands where the
 * files would be; its contents live in a shelf that the test owns, so a test can plant texts, make
 * reads or writes fail, and look at what was written. Making a new object over the same shelf
 * plays the next launch, because both texts are read at construction. Later changes go through the
 * keep calls.
 */
#include "platform/app/Remembered.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Log.hpp"

namespace {

using cc::Kept;
using cc::KeptSettings;

// The texts a store holds, shared with the test after the store is handed over.
struct Shelf {
    // A missing entry means that nothing has been kept yet, which is different from a read that
    // fails.
    std::map<Kept, std::string> texts;
    std::map<Kept, std::string> refusals;  // reads that fail, and why
    bool refuseWrites = false;
    int writes = 0;
};

class ShelfStore final : public cc::KeptStore {
public:
    explicit ShelfStore(Shelf& shelf) : m_shelf(shelf) {}
    std::optional<std::string> read(Kept what) override {
        // A refusal is looked up first, so it wins even when a text is there. It is thrown, while
        // a missing text is an empty optional; the two lead to different log lines.
        if (const auto r = m_shelf.refusals.find(what); r != m_shelf.refusals.end())
            throw cc::KeptStoreError(r->second);
        const auto t = m_shelf.texts.find(what);
        return t == m_shelf.texts.end() ? std::nullopt : std::optional<std::string>(t->second);
    }
    void write(Kept what, std::string_view text) override {
        // Thrown before the count and the text change, so a refused write leaves the shelf as it
        // was.
        if (m_shelf.refuseWrites) throw cc::KeptStoreError("No space left on device");
        ++m_shelf.writes;
        m_shelf.texts[what] = std::string(text);
    }
    std::string place(Kept what) const override {
        return what == Kept::Settings ? "/x/settings.json" : "/x/progress.json";
    }

private:
    // The shelf must outlive the store, and so the object that owns the store.
    Shelf& m_shelf;
};

cc::Remembered rememberedFrom(Shelf& shelf, cc::Log& log) {
    log.setEcho(false);
    return cc::Remembered(std::make_unique<ShelfStore>(shelf), log);
}

TEST(Remembered, WhatIsKeptComesBackAtTheNextLaunch) {
    Shelf shelf;
    cc::Log log;
    {
        // The inner block ends the first object before the second is made, so what comes back can
        // only have come through the shelf.
        cc::Remembered first = rememberedFrom(shelf, log);
        first.keepSettings({false, true, true});
        first.keepReachedStage("House");
    }
    cc::Remembered second = rememberedFrom(shelf, log);
    EXPECT_EQ(second.settings(), (KeptSettings{false, true, true}));
    EXPECT_EQ(second.reachedStage(), "House");
    // Played to the end: nothing to continue at the launch after.
    second.keepReachedStage(std::nullopt);
    EXPECT_EQ(rememberedFrom(shelf, log).reachedStage(), std::nullopt);
    // Finding nothing at the first launch is logged but is no error.
    EXPECT_EQ(log.errorCount(), 0u);
}

// Each text that cannot be taken is one line naming it and why; the run goes
// on from the defaults, and the next change writes the text whole again.
TEST(Remembered, ADamagedOrUnreadableTextIsOneLineAndRewrittenAtTheNextChange) {
    struct Case {
        const char* what;
        std::optional<std::string> settings, progress;
        const char* refusal;  // of the settings' read
        // The start of the expected line. Where it stops at an open bracket, the reason that
        // follows is left unchecked.
        const char* line;
    };
    const Case cases[] = {
        {"cut short", std::string("{\"music\": fal"), std::nullopt, nullptr,
         "settings: /x/settings.json is damaged ("},
        {"not an object", std::string("[true, false]"), std::nullopt, nullptr,
         "settings: /x/settings.json is damaged (not a JSON object); starting from the defaults"},
        {"a switch of the wrong kind", std::string("{\"music\": \"off\"}"), std::nullopt, nullptr,
         "settings: /x/settings.json is damaged (\"music\" is not true or false); starting from "
         "the defaults"},
        {"a key twice", std::string("{\"music\": true, \"music\": false}"), std::nullopt, nullptr,
         "settings: /x/settings.json is damaged ("},
        {"unreadable", std::nullopt, std::nullopt, "Permission denied",
         "settings: /x/settings.json cannot be read (Permission denied); starting from the "
         "defaults"},
        {"a scene that is no name", std::nullopt, std::string("{\"scene\": 6}"), nullptr,
         "progress: /x/progress.json is damaged (\"scene\" is not the name of a scene); starting "
         "at the first kitchen"},
        {"binary", std::nullopt, std::string("\x01\xff\xfe", 3), nullptr,
         "progress: /x/progress.json is damaged ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shelf shelf;
        if (c.settings) shelf.texts[Kept::Settings] = *c.settings;
        if (c.progress) shelf.texts[Kept::Progress] = *c.progress;
        // Only the settings' read can be refused here; the progress is then simply not there.
        if (c.refusal) shelf.refusals[Kept::Settings] = c.refusal;
        cc::Log log;
        cc::Remembered remembered = rememberedFrom(shelf, log);
        EXPECT_EQ(remembered.settings(), KeptSettings{});
        EXPECT_EQ(remembered.reachedStage(), std::nullopt);
        // Each case spoils one of the two texts. The other is missing, which adds a line but no
        // error, so the count is exactly one.
        ASSERT_EQ(log.errorCount(), 1u);
        for (const cc::Log::Line& line : log.lines())
            if (line.error) {
                // Searching backwards from position 0 can only match at the start, so a result of
                // 0 means that the line begins with the expected text.
                EXPECT_EQ(line.text.rfind(c.line, 0), 0u) << line.text;
            }

        shelf.refusals.clear();
        // Changes that give back what is in memory are still written, over the damage.
        remembered.keepSettings(KeptSettings{});
        remembered.keepReachedStage(std::nullopt);
        // The lookup throws if the text was never written, as it would in the unreadable case,
        // where the shelf starts empty. Parsing it then shows that the damage was replaced by a
        // whole text.
        EXPECT_EQ(cc::parseSettings(shelf.texts.at(Kept::Settings)), KeptSettings{});
        EXPECT_EQ(cc::parseProgress(shelf.texts.at(Kept::Progress)), std::nullopt);
    }
}

TEST(Remembered, NothingKeptYetIsOnePlainLineEachAndOnlyChangesAreWritten) {
    Shelf shelf;
    cc::Log log;
    cc::Remembered remembered = rememberedFrom(shelf, log);
    // One line for the settings and one for the progress.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(log.errorCount(), 0u);
    EXPECT_TRUE(
        log.contains("settings: /x/settings.json is not there yet; starting from the defaults"));
    remembered.keepSettings({false, true, false});
    remembered.keepSettings({false, true, false});
    remembered.keepReachedStage("Kitchen2");
    remembered.keepReachedStage("Kitchen2");
    // Four calls make two writes: the second of each pair changes nothing. After a damaged text
    // the same kind of call does write, so the test for equality cannot rest on the value in
    // memory alone.
    EXPECT_EQ(shelf.writes, 2);
}

// A store that cannot write says so once a change; the game plays on with what it chose.
TEST(Remembered, AWriteThatFailsIsOneErrorLineAndTheChoiceHolds) {
    Shelf shelf;
    shelf.refuseWrites = true;
    cc::Log log;
    cc::Remembered remembered = rememberedFrom(shelf, log);
    remembered.keepSettings({false, false, false});
    // The store's exception must not leave the keep call, and the new value must stay in memory
    // although it was not written.
    EXPECT_EQ(remembered.settings(), (KeptSettings{false, false, false}));
    ASSERT_EQ(log.errorCount(), 1u);
    EXPECT_EQ(log.lines().back().text,
              "settings: /x/settings.json could not be written (No space left on device)");
}

}  // namespace
