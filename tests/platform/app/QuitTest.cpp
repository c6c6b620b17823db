/*
 * Checks how quitting is requested and how the news reaches listeners and components. Calling
 * quit() just sets a flag; notifyQuit() is the separate step that fires the quitting event and
 * then calls applicationQuit on live components. Probe components write their object's name into a
 * shared journal, so the order of its entries is the order of the calls. Probes can also throw or
 * destroy another probe, to show that the remaining ones are still reached.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/App.hpp"
#include "platform/engine/Engine.hpp"

namespace {

class QuitProbe : public cc::Component {
public:
    static constexpr std::string_view typeName = "QuitProbe";
    static void reflect(cc::Reflect<QuitProbe>&) {}

    // Not owned, and dereferenced without a check: it must be set before the quit notification,
    // which probe() does.
    std::vector<std::string>* journal = nullptr;
    bool throws = false;
    QuitProbe* other = nullptr;

    // The name is written first, so a probe that then throws still shows in the journal.
    // Destroying the other probe comes before the throw, so both can be used together.
    void applicationQuit() override {
        journal->push_back(object().name());
        if (other) other->destroy();
        if (throws) throw std::runtime_error("save failed");
    }
};

class QuitTest : public ::testing::Test {
protected:
    // The probe type is registered while the engine is being constructed, ahead of any probe()
    // call that adds one to an object.
    QuitTest() : engine([](cc::TypeRegistry& r) { r.add<QuitProbe>(); }) {
        engine.log().setEcho(false);
    }

    QuitProbe& probe(const std::string& name, cc::GameObject* parent = nullptr) {
        auto& p = engine.graph().create(name, parent).add<QuitProbe>();
        p.journal = &journal;
        return p;
    }

    // Outlives the engine, being declared before it, so the pointers held by probes stay valid
    // while the engine is torn down.
    std::vector<std::string> journal;
    cc::Engine engine;
};

TEST_F(QuitTest, QuitOnlyAsksTheLoopToEnd) {
    probe("Saver");
    EXPECT_FALSE(engine.app().quitRequested());
    engine.app().quit();
    EXPECT_TRUE(engine.app().quitRequested());
    EXPECT_FALSE(engine.app().quitNotified());
    EXPECT_TRUE(journal.empty());
}

TEST_F(QuitTest, TheQuitNotificationRunsOnceEventFirstThenComponentsInHierarchyOrder) {
    cc::GameObject& root = engine.graph().create("Root");
    probe("A", &root);
    probe("B");
    probe("Disabled").setEnabled(false);  // still a live component
    // Subscribed after the probes were made, yet expected first: the event goes before components
    // whatever the order of registration.
    engine.app().quitting().subscribe([this] { journal.push_back("event"); });

    engine.app().notifyQuit();
    // The second call must add nothing to the journal.
    engine.app().notifyQuit();
    EXPECT_EQ(journal, (std::vector<std::string>{"event", "A", "B", "Disabled"}));
    EXPECT_TRUE(engine.app().quitNotified());
}

TEST_F(QuitTest, ComponentsOfInactiveOrDestroyedObjectsAreLeftOut) {
    probe("Hidden").object().setActive(false);
    cc::GameObject& parent = engine.graph().create("Parent");
    // This object's own active flag is left alone; it is left out because its parent is inactive.
    probe("UnderHidden", &parent);
    parent.setActive(false);
    // Here the whole object goes, while the next line removes just the component and leaves its
    // object in place.
    probe("Going").object().destroy();
    probe("Removed").destroy();
    probe("Kept");
    engine.app().notifyQuit();
    EXPECT_EQ(journal, std::vector<std::string>{"Kept"});
}

TEST_F(QuitTest, AFailingHandlerIsLoggedAndTheOthersStillHearIt) {
    probe("First").throws = true;
    probe("Second");
    engine.app().notifyQuit();
    EXPECT_EQ(journal, (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(engine.log().errorCount(), 1u);
    EXPECT_TRUE(engine.log().contains("QuitProbe.applicationQuit on \"First\": save failed"));
}

TEST_F(QuitTest, AComponentDestroyedByAnEarlierHandlerHearsNothing) {
    auto& first = probe("First");
    // Second comes after First in the hierarchy, so it is destroyed while the notification is
    // under way and before its own turn. Third shows that the walk carries on past the gap.
    first.other = &probe("Second");
    probe("Third");
    engine.app().notifyQuit();
    EXPECT_EQ(journal, (std::vector<std::string>{"First", "Third"}));
}

TEST_F(QuitTest, AFailingQuitListenerDoesNotKeepComponentsFromHearingIt) {
    engine.app().quitting().subscribe([] { throw std::runtime_error("listener failed"); });
    probe("Saver");
    engine.app().notifyQuit();
    EXPECT_EQ(journal, std::vector<std::string>{"Saver"});
    // The listener's exception is counted as one error, and the component after it has still been
    // told.
    EXPECT_EQ(engine.log().errorCount(), 1u);
}

}  // namespace
