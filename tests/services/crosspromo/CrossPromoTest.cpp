/*
 * Runs the cross-promotion manager and its tiles against a local web server whose routes give
 * sound, broken and hostile answers. A test builds entries, hands them to `manager()`, which sets
 * the shared `cpManager::instance`, and often adds tiles that read the same entries by index.
 * Downloads advance only as the engine steps, so `settle()` comes between starting work and
 * checking its outcome. The outcome is read from the entries, the tile's components, the log, the
 * count of requests sent and the list of opened links.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameTypes.hpp"
#include "platform/app/App.hpp"
#include "platform/app/web/WebClient.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/sdl/PictureDecoder.hpp"
#include "platform/render/ui/Button.hpp"
#include "platform/render/ui/RawImage.hpp"
#include "services/crosspromo/CrossPromotion.hpp"
#include "services/crosspromo/LoadCp.hpp"
#include "services/crosspromo/cpManager.hpp"
#include "services/parentgate/ParentGate.hpp"
#include "tests/game/FreshGameState.hpp"
#include "tests/platform/web/FixtureServer.hpp"
#include "tests/platform/web/PictureFixtures.hpp"

namespace {

using game::cpManager;
using game::LoadCp;
using Links = cpManager::Links;
namespace t = cc::testing;

// A server with every fixture body the tiles can meet, and an engine with the
// game's types, the SDL picture decoder and short timeouts.
class CrossPromoTest : public ::testing::Test {
protected:
    // The sides of the PNG differ, 6 by 4, so a test that checks both would notice width and
    // height being swapped.
    CrossPromoTest() : png(t::makePng(6, 4)), server(routes()), engine(game::registerGameTypes) {
        engine.log().setEcho(false);
        engine.render().pictures().setDecoder(std::make_unique<cc::SdlPictureDecoder>());
        // These limits bound how long a bad address can hold up a test. The trickled picture, 200
        // pieces at 0.05 s, would need about 10 seconds, well past the 3 second total.
        cc::WebLimits limits;
        limits.connectTimeoutMs = 1000;
        limits.totalTimeoutMs = 3000;
        engine.web().setLimits(limits);
    }

    // Runs while the constructor is still initialising `server`, so it may use only `dir` and
    // `png`, which are declared earlier. Binary bodies go through files because a JSON string has
    // to be valid UTF-8 to be written out.
    nlohmann::json routes() {
        // `/short.jpg` sends the first half of these bytes but announces the full length, so the
        // transfer itself falls short. `/cut.png` is also half a picture, but with no length given
        // that contradicts it.
        const std::string jpeg = t::makeJpeg(8, 8);
        // Nested pairs whose first item is a string become JSON objects: the outer one maps a path
        // to its answer, the inner one an option to its value. An entry that is not such a pair
        // would turn the whole table into an array.
        return {
            {"/status", {{"body", "show"}}},
            {"/link", {{"body", "https://store.example/app?id=7\n"}}},
            {"/picture", {{"file", dir.write("p.png", png).string()}}},
            {"/error", {{"status", 404}, {"body", "<html>not found</html>"}}},
            {"/servererror", {{"status", 500}, {"body", "oops"}}},
            {"/cut.png", {{"file", dir.write("cut.png", png.substr(0, png.size() / 2)).string()}}},
            {"/huge.png",
             {{"file", dir.write("huge.png", t::withPngSize(png, 14000, 14000)).string()}}},
            {"/pic.svg", {{"body", t::kSvg}}},
            {"/pic.gif", {{"file", dir.write("p.gif", t::kGif).string()}}},
            {"/short.jpg",
             {{"file", dir.write("s.jpg", jpeg.substr(0, jpeg.size() / 2)).string()},
              {"length", jpeg.size()}}},
            {"/file-link", {{"body", "file:///etc/passwd"}}},
            {"/js-link", {{"body", "javascript:alert(1)"}}},
            {"/space-link", {{"body", "https://store.example/a b"}}},
            {"/dash-link", {{"body", "-https://store.example/"}}},
            {"/long", {{"repeat", "abcdefgh"}, {"times", 20000}}},
            {"/loop", {{"redirect", "/loop"}}},
            {"/to-file", {{"redirect", "file:///etc/passwd"}}},
            {"/to-gopher", {{"redirect", "gopher://127.0.0.1:{port}/status"}}},
            {"/to-ftp", {{"redirect", "ftp://127.0.0.1:{port}/picture"}}},
            {"/slow.png", {{"trickle", 200}, {"every", 0.05}}},
            {"/bomb", {{"repeat", "0123456789abcdef"}, {"times", 1 << 20}}},
            {"/lying.png", {{"file", dir.write("lie.png", png).string()}, {"length", 1 << 24}}},
            {"/forged-link", {{"body", "https://store.example/\nerror: forged"}}},
            {"/intent-link", {{"body", "intent://scan/#Intent;scheme=zxing;end"}}},
        };
    }

    // A skip here leaves out the test body, but `TearDown` still runs; with no manager made, both
    // sides of its comparison are then true.
    void SetUp() override {
        if (!server.available()) GTEST_SKIP() << server.whyUnavailable();
    }
    // The instance must be set exactly when `manager()` was called. The engine is still alive at
    // this point, so a test that destroys its manager has to make another through `manager()` or
    // this fails.
    void TearDown() override { EXPECT_EQ(cpManager::instance == nullptr, !m_manager); }

    std::string url(const std::string& path) { return server.url(path); }
    // Nothing listens on the port, so the connection itself fails, unlike `/error`, where a server
    // answers with a status.
    std::string refusedUrl(const std::string& path) {
        return "http://127.0.0.1:" + std::to_string(t::closedPort()) + path;
    }
    // An empty address means there is nothing to fetch for that part. `text` is the address the
    // link is read from, not the link; `Link`, `shouldShow` and `CpTexture` keep their defaults
    // unless a test presets them.
    Links entry(std::string name, std::string status, std::string image, std::string text) {
        Links e;
        e.name = std::move(name);
        e.statusUrl = std::move(status);
        e.ImageUrl = std::move(image);
        e.TextUrl = std::move(text);
        return e;
    }

    // The object stays inactive until `_links` is filled, because activation is what starts the
    // manager on its list. The graph owns the manager, so the returned reference lasts only as
    // long as its object.
    cpManager& manager(std::vector<Links> links) {
        cc::GameObject& o = engine.graph().create("cpManager");
        o.setActive(false);
        auto& m = o.add<cpManager>();
        m._links = std::move(links);
        o.setActive(true);
        m_manager = &m;
        return m;
    }

    // Plain pointers into objects that the engine's graph owns; they must not be used after those
    // objects are destroyed.
    struct Tile {
        LoadCp* tile;
        cc::RawImage* image;
        cc::Button* button;
        cc::GameObject* overlay;
    };
    // The link opens directly unless the parent gate is asked for.
    Tile tile(int id, bool parentGate = false) {
        // Two separate objects are made: one carries the picture, the button and the overlay
        // child, the other the `LoadCp`. Destroying `tile->object()` therefore leaves the picture
        // and button in place.
        cc::GameObject& o = engine.graph().create("Tile");
        auto& image = o.add<cc::RawImage>();
        auto& button = o.add<cc::Button>();
        // Button and overlay start switched off, so `shown()` can become true only if the tile
        // switches them on. `LoadCp` is handed just the image, so the button beside it and the
        // child below it must keep these places.
        button.interactable = false;
        cc::GameObject& overlay = engine.graph().create("Overlay", &o);
        overlay.setActive(false);
        cc::GameObject& holder = engine.graph().create("LoadCp");
        holder.setActive(false);
        auto& tile = holder.add<LoadCp>();
        tile.CpID = id;
        tile.YourRawImage = image;
        tile.parentGate = parentGate;
        holder.setActive(true);
        return {&tile, &image, &button, &overlay};
    }

    // Counts lines, not occurrences: a line that holds the text twice adds one. Tests use it to
    // prove that a failure is logged once.
    std::size_t linesMentioning(const std::string& text) {
        std::size_t n = 0;
        for (const cc::Log::Line& l : engine.log().lines())
            if (l.text.find(text) != std::string::npos) ++n;
        return n;
    }

    // All three must be on; a visible picture whose button cannot be pressed does not count as
    // shown.
    static bool shown(const Tile& t) {
        return t.image->enabled() && t.button->interactable && t.overlay->activeSelf();
    }

    // A failed assertion in a helper returns from the helper only. The test is marked as failed
    // but carries on with its next line.
    void settle() { ASSERT_TRUE(t::stepUntilIdle(engine)); }

    // The engine's opener here records links, so a test can tell what would have been opened.
    const std::vector<std::string>& opened() { return engine.app().recordingUrlOpener()->opened(); }

    // The order of these members matters. `dir` and `png` must exist before `server`, whose routes
    // are built from them, and destruction in reverse ends the engine while the server, its files
    // and `freshState` are still there.
    t::ScratchDir dir;
    std::string png;
    t::FixtureServer server;
    game::test::FreshGameState freshState;
    cc::Engine engine;
    cpManager* m_manager = nullptr;
};

// Checked without a single step: activation alone must leave no routine waiting.
TEST_F(CrossPromoTest, AnEmptyListEndsAtOnce) {
    manager({});
    EXPECT_EQ(engine.timeline().runningRoutines(), 0u);
    EXPECT_EQ(engine.web().requestsSent(), 0u);
}

TEST_F(CrossPromoTest, TheManagerDownloadsStatusPictureAndLinkOfEveryEntry) {
    cpManager& m = manager({entry("one", url("/status"), url("/picture"), url("/link")),
                            entry("two", url("/status"), url("/picture"), url("/link"))});
    settle();
    for (const Links& e : m._links) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.shouldShow, "show");
        EXPECT_EQ(e.Link, "https://store.example/app?id=7");  // the line break is not the link's
        const cc::Picture* p = engine.render().pictures().find(e.CpTexture);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->width, 6);
        EXPECT_EQ(p->height, 4);
    }
    // Two entries with three addresses each give 6 requests. Both name the same addresses, so the
    // count also shows that entries do not share downloads.
    EXPECT_EQ(engine.web().requestsSent(), 6u);
    EXPECT_EQ(engine.log().count("show"), 2u);
    EXPECT_TRUE(m.object().persistent());
}

TEST_F(CrossPromoTest, AnErrorStatusOrARefusedConnectionLeavesTheEntryAsItWas) {
    Links answered = entry("answered", url("/error"), url("/error"), url("/servererror"));
    Links refused = entry("refused", refusedUrl("/s"), refusedUrl("/p"), refusedUrl("/l"));
    // Presets tell a value left alone from one that was cleared. They are set before the entries
    // are copied into the manager's list; later changes to these locals would not reach it.
    for (Links* e : {&answered, &refused}) {
        e->Link = "https://preset.example/";
        e->shouldShow = "preset";
    }
    cpManager& m = manager({answered, refused, entry("fine", url("/status"), "", "")});
    settle();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(m._links[i].name);
        EXPECT_EQ(m._links[i].Link, "https://preset.example/");
        EXPECT_EQ(m._links[i].shouldShow, "preset");
        EXPECT_TRUE(m._links[i].CpTexture.empty());
    }
    EXPECT_FALSE(engine.log().contains("<html>not found</html>"));
    // The routines went on to the next entry, and the game goes on.
    EXPECT_EQ(m._links[2].shouldShow, "show");
    // A failed download is an expected event, so it must not be logged as an error.
    EXPECT_EQ(engine.log().errorCount(), 0u);
    engine.step();
}

TEST_F(CrossPromoTest, PicturesThatAreNotSoundPngOrJpegAreRefused) {
    // `/huge.png` is the small fixture with its stated size changed to 14000 by 14000, which is
    // 196 million pixels, so it has to be refused without trusting that size.
    const char* paths[] = {"/cut.png", "/huge.png", "/pic.svg", "/pic.gif", "/short.jpg"};
    std::vector<Links> links;
    for (const char* p : paths) links.push_back(entry(p, "", url(p), ""));
    cpManager& m = manager(links);
    settle();
    for (const Links& e : m._links) {
        SCOPED_TRACE(e.name);
        EXPECT_TRUE(e.CpTexture.empty());
    }
    EXPECT_EQ(engine.render().pictures().size(), 0u);
    // Each refusal is one line naming its entry.
    for (const char* p : paths) EXPECT_EQ(linesMentioning(std::string("\"") + p + "\""), 1u) << p;
    // Index 1 is `/huge.png`. A tile that starts after the refusal must stay hidden too.
    const Tile hidden = tile(1);
    settle();
    EXPECT_FALSE(hidden.image->enabled());
}

TEST_F(CrossPromoTest, OnlyWebAndStoreLinksAreStored) {
    // `/long` is 8 x 20000 = 160000 characters with no scheme at all; the others are short but
    // have a wrong scheme, a space or a leading dash.
    const char* paths[] = {"/file-link", "/js-link", "/space-link", "/dash-link", "/long"};
    std::vector<Links> links;
    for (const char* p : paths) {
        links.push_back(entry(p, "", "", url(p)));
        links.back().Link = "https://preset.example/";
    }
    cpManager& m = manager(links);
    settle();
    for (const Links& e : m._links) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.Link, "https://preset.example/");
    }
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

// A hostile server behind every address: redirect loops and redirects away
// from the web, trickled, endless and lying bodies, pictures that are not
// pictures, links that are not links. The game keeps stepping, shows no tile
// and opens nothing.
TEST_F(CrossPromoTest, AHostileServerStopsNothingAndOpensNothing) {
    const char* pictures[] = {"/loop", "/to-file",   "/to-gopher", "/to-ftp",  "/slow.png",
                              "/bomb", "/lying.png", "/pic.svg",   "/huge.png"};
    const char* links[] = {"/loop",    "/to-file",   "/to-gopher", "/forged-link", "/intent-link",
                           "/js-link", "/file-link", "/bomb",      "/to-ftp"};
    std::vector<Links> entries;
    // One index reads both arrays, so they must stay equally long, nine each now. The link address
    // also serves as the status address, which puts the status download through the same answers.
    for (std::size_t i = 0; i < std::size(pictures); ++i)
        entries.push_back(entry(pictures[i], url(links[i]), url(pictures[i]), url(links[i])));
    manager(entries);
    std::vector<Tile> tiles;
    // The tiles are made before the first `settle()`, so they and the manager work on the same
    // entries at the same time.
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) tiles.push_back(tile(i));
    const std::uint64_t before = engine.frameCount();
    settle();
    EXPECT_GT(engine.frameCount(), before);
    for (const Tile& t : tiles) {
        EXPECT_FALSE(shown(t));
        t.tile->OpenLink();
    }
    // The message is built only when the check fails, so `front()` is not called on an empty list.
    EXPECT_TRUE(opened().empty()) << opened().front();
    EXPECT_EQ(engine.render().pictures().size(), 0u);
    // The body of `/forged-link` has a second line that begins with "error:". Logged as it came,
    // it would pass for a log line of its own.
    for (const cc::Log::Line& l : engine.log().lines())
        EXPECT_EQ(l.text.find('\n'), std::string::npos) << l.text;
}

TEST_F(CrossPromoTest, AnOverLongStatusIsCappedAndLoggedCut) {
    cpManager& m = manager({entry("long", url("/long"), "", "")});
    settle();
    // The body has 160000 bytes; the stored status stops at 65536, and a log line that quotes it
    // must be far shorter still.
    EXPECT_EQ(m._links[0].shouldShow.size(), 64u * 1024u);
    for (const cc::Log::Line& l : engine.log().lines()) EXPECT_LE(l.text.size(), 300u);
}

TEST_F(CrossPromoTest, ATileWhoseEntryIsCompleteShowsAtOnceWithoutARequest) {
    cpManager& m = manager({entry("one", url("/status"), url("/picture"), url("/link"))});
    settle();
    const std::size_t sent = engine.web().requestsSent();
    const Tile t = tile(0);
    // No step has run since the tile was made, so it must show itself during activation.
    EXPECT_TRUE(shown(t));
    EXPECT_EQ(t.image->texture, m._links[0].CpTexture);
    settle();
    EXPECT_EQ(engine.web().requestsSent(), sent);
}

TEST_F(CrossPromoTest, ATileWithThePictureButNoLinkFetchesOnlyTheLink) {
    cpManager& m = manager({entry("one", "", url("/picture"), "")});
    settle();
    // The address is added once the manager is done, which leaves the link to the tile. The tile
    // shows on the picture alone, and the link it fetches is stored in the manager's entry.
    m._links[0].TextUrl = url("/link");
    const std::size_t sent = engine.web().requestsSent();
    const Tile t = tile(0);
    EXPECT_TRUE(shown(t));
    settle();
    EXPECT_EQ(engine.web().requestsSent(), sent + 1);
    EXPECT_EQ(m._links[0].Link, "https://store.example/app?id=7");
}

TEST_F(CrossPromoTest, ATileFetchesAMissingPictureAndShowsItWhenItArrives) {
    manager({entry("one", "", "", "")});
    // The manager was activated with empty addresses, so the picture is left for the tile to
    // fetch.
    cpManager::instance->_links[0].ImageUrl = url("/picture");
    cpManager::instance->_links[0].Link = "https://preset.example/";
    const Tile t = tile(0);
    EXPECT_FALSE(t.image->enabled());
    settle();
    EXPECT_TRUE(shown(t));
    EXPECT_NE(engine.render().pictures().find(t.image->texture), nullptr);
}

// The manager and a tile asking for the same entry at once: each address is
// fetched once, and a failure is one line.
TEST_F(CrossPromoTest, AManagerAndATileFetchEachAddressOnce) {
    struct Case {
        const char* name;
        std::string picture, link;
        bool shows;
    };
    const Case cases[] = {
        {"served", url("/picture"), url("/link"), true},
        {"refused", refusedUrl("/p"), refusedUrl("/l"), false},
        {"answered", url("/error"), url("/servererror"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.log().clear();
        // The engine serves all three cases and its request count keeps growing, so each case
        // compares with the count at its own start.
        const std::size_t sent = engine.web().requestsSent();
        // A second manager removes itself while the first is the instance, so the old one must be
        // gone first. The step lets its destruction take effect.
        if (m_manager) {
            m_manager->object().destroy();
            engine.step();
        }
        manager({entry(c.name, "", c.picture, c.link)});
        const Tile t = tile(0);
        settle();
        // One picture and one link make 2; if manager and tile each fetched for themselves it
        // would be 4.
        EXPECT_EQ(engine.web().requestsSent(), sent + 2);
        EXPECT_EQ(shown(t), c.shows);
        EXPECT_EQ(linesMentioning("picture of \"" + std::string(c.name) + "\""), c.shows ? 0u : 1u);
        EXPECT_EQ(linesMentioning("link of \"" + std::string(c.name) + "\""), c.shows ? 0u : 1u);
        // Otherwise this tile would live on into the next case and could read the new manager's
        // list.
        t.tile->object().destroy();
    }
}

// The menu's tiles start after the manager has given up: a failed address is
// not fetched, nor its failure logged, a second time.
TEST_F(CrossPromoTest, ATileDoesNotFetchAgainWhatTheManagerFailedToGet) {
    manager({entry("refused", "", refusedUrl("/p"), refusedUrl("/l"))});
    // With the manager finished, no request is under way for the tile to join. The failure itself
    // has to be remembered.
    settle();
    const std::size_t sent = engine.web().requestsSent();
    const Tile t = tile(0);
    settle();
    EXPECT_EQ(engine.web().requestsSent(), sent);
    EXPECT_FALSE(shown(t));
    EXPECT_EQ(linesMentioning("picture of \"refused\""), 1u);
    EXPECT_EQ(linesMentioning("link of \"refused\""), 1u);
}

TEST_F(CrossPromoTest, OpeningALink) {
    // With no addresses, no link can arrive by itself; `Link` changes only when the test sets it.
    cpManager& m = manager({entry("one", "", "", "")});
    const Tile t = tile(0);
    // Before the link has arrived: one line, nothing opened.
    t.tile->OpenLink();
    EXPECT_TRUE(
        engine.log().contains("LoadCp: the link of \"one\" has not arrived; the press is ignored"));
    // Links written straight into the entry skip the check made on download, so `OpenLink` has to
    // check again at each press.
    for (const char* bad :
         {"file:///etc/passwd", "javascript:alert(1)", "https://a b/", "-https://x/"}) {
        m._links[0].Link = bad;  // preset in the scene data
        t.tile->OpenLink();
    }
    EXPECT_TRUE(opened().empty());
    // The same tile now opens the link, which shows that it reads the entry when pressed and keeps
    // nothing from the refused presses.
    m._links[0].Link = "https://store.example/app?id=7";
    t.tile->OpenLink();
    EXPECT_TRUE(engine.log().contains("link is https://store.example/app?id=7"));
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], "https://store.example/app?id=7");
}

TEST_F(CrossPromoTest, ATileWithoutAManagerOrWithAnIndexOutsideTheListStaysHidden) {
    // No manager exists yet, so the tile has no list to read.
    const Tile before = tile(0);
    EXPECT_FALSE(before.image->enabled());
    manager({});
    const Tile outside = tile(3);
    EXPECT_FALSE(outside.image->enabled());
    // Neither tile may leave a routine behind, so the first one is not waiting for a manager to
    // turn up.
    EXPECT_EQ(engine.timeline().runningRoutines(), 0u);
}

TEST_F(CrossPromoTest, ATileDestroyedWhileWaitingDropsItsDownload) {
    manager({entry("one", "", url("/picture"), "")});
    settle();
    // The manager did fetch this picture; clearing the name makes the tile ask for it again.
    cpManager::instance->_links[0].CpTexture.clear();
    const Tile t = tile(0);
    // Destroyed before any step, while its download is still pending. The name staying empty
    // afterwards shows that the result was not stored.
    t.tile->object().destroy();
    settle();
    EXPECT_TRUE(cpManager::instance->_links[0].CpTexture.empty());
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

TEST_F(CrossPromoTest, ALaterManagerRemovesItselfAndTheFirstStays) {
    cpManager& first = manager({});
    cc::GameObject& second = engine.graph().create("cpManager copy");
    // This object is already active, so the second manager wakes while the first is in place; the
    // step then carries out its removal.
    second.add<cpManager>();
    engine.step();
    EXPECT_EQ(cpManager::instance, &first);
    EXPECT_EQ(engine.graph().find("cpManager copy"), nullptr);
}

TEST_F(CrossPromoTest, CallCrossPromoAdSwitchesOnTheFirstObject) {
    cc::GameObject& ad = engine.graph().create("Ad");
    ad.setActive(false);
    auto& promo = engine.graph().create("Promo").add<game::CrossPromotion>();
    promo.CallCrossPromoAd();
    EXPECT_EQ(engine.log().errorCount(), 1u);  // an empty array is said, not a crash
    promo.AdsArray = {ad};
    promo.CallCrossPromoAd();
    EXPECT_TRUE(ad.activeSelf());
}

}  // namespace

namespace {

TEST_F(CrossPromoTest, ATilesLinkWaitsBehindTheParentGate) {
    cpManager& m = manager({entry("one", "", "", "")});
    m._links[0].Link = "https://store.example/app?id=7";
    const Tile t = tile(0, true);
    // With the gate on, a press only brings up the question; the link must not open until it is
    // answered.
    t.tile->OpenLink();
    ASSERT_TRUE(game::ParentGate::isOpen(engine));
    EXPECT_TRUE(opened().empty());
    // The gate is already open from the press, so this call serves to get hold of it. The right
    // answer is taken from the question itself, and the link opens within `answer()`, with no step
    // in between.
    game::ParentGate& gate = *game::ParentGate::open(engine);
    gate.answer(gate.question().number);
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], "https://store.example/app?id=7");
}

}  // namespace
