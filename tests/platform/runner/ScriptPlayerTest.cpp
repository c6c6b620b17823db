#include <gtest/gtest.h>

#include "platform/engine/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/runner/ScriptPlayer.hpp"

namespace {

// Logs two lines in one frame, a second after it starts.
class TwoLines : public cc::Component {
protected:
    void update() override {
        if (++m_frames != 60) return;
        log("first");
        log("second");
    }

private:
    int m_frames = 0;
};

int play(cc::Engine& engine, const std::string& script) {
    cc::ScriptPlayer player(engine, cc::parseScript(script, "S"), "S");
    while (player.beforeFrame()) {
        engine.step();
        player.afterFrame();
    }
    return player.failed() ? 1 : 0;
}

TEST(ScriptPlayer, UntilWaitsForLinesOfOneFrameOneAfterTheOther) {
    struct Case {
        const char* script;
        int status;
    };
    const Case cases[] = {
        {"until \"first\" 2\nuntil \"second\" 0.1\n", 0},
        {"until \"second\" 2\nuntil \"first\" 0.1\n", 1},  // already seen before the match
        {"until \"first\" 2\nuntil \"first\" 0.5\n", 1},   // once is once
    };
    for (const Case& c : cases) {
        cc::Engine engine;
        engine.log().setEcho(false);
        engine.graph().create("Main Camera").add<cc::Camera>();
        engine.graph().create("Talker").add<TwoLines>();
        EXPECT_EQ(play(engine, c.script), c.status) << c.script;
    }
}

}  // namespace
