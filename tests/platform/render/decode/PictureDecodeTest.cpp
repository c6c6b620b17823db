/*
 * Feeds bare PNG headers through the engine's picture decoding and checks threading, the memory
 * budget and what is stored. A component starts a routine that awaits the decode, a recording
 * decoder fills a picture of the size in the header, and the fixture steps the engine until the
 * result reaches the component. Expectations are read only after settling, because the decode runs
 * on another thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/Engine.hpp"
#include "platform/render/PictureDecode.hpp"
#include "platform/render/RenderModel.hpp"

namespace {

// A PNG header of the given size: the decoder below never reads further.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    // The length is given because the literal holds zero bytes, which would otherwise end the
    // string early: 8 bytes of signature, 4 of chunk length and 4 of chunk name.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xff);
    // The chunk length says 13: eight bytes of width and height, then these five.
    return b + std::string(5, '\0');
}

// Fills the picture its header names, and says on which thread.
struct Decodes {
    // Written on the decoding thread and read by the test, hence atomic.
    std::atomic<int> count{0};
    std::atomic<std::thread::id> thread;
};
class RecordingDecoder final : public cc::PictureDecoder {
public:
    explicit RecordingDecoder(Decodes& decodes) : m_decodes(decodes) {}
    cc::DecodedPicture decode(std::string_view, const cc::PictureHeader& h) override {
        m_decodes.thread = std::this_thread::get_id();
        ++m_decodes.count;
        cc::Picture p;
        p.width = h.width;
        p.height = h.height;
        p.rgba.assign(std::size_t(h.width) * std::size_t(h.height) * 4, 0x7f);
        return {std::move(p), {}};
    }

private:
    Decodes& m_decodes;
};

class Loader : public cc::Component {
public:
    std::string bytes;
    // Stays empty until the routine resumes, so a test can tell an unfinished load from a failed
    // one.
    std::optional<cc::PictureLoad> load;
    void go() { startRoutine(run(), "load"); }

private:
    cc::Routine run() {
        load = co_await cc::decodePicture(engine().render().pictures(), bytes, bytes.size());
    }
};

class PictureDecodeTest : public ::testing::Test {
protected:
    PictureDecodeTest() {
        engine.log().setEcho(false);
        engine.render().pictures().setDecoder(std::make_unique<RecordingDecoder>(decodes));
    }
    Loader& loader(std::string bytes) {
        auto& l = engine.graph().create("Loader").add<Loader>();
        l.bytes = std::move(bytes);
        l.go();
        return l;
    }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            engine.finishDueWork();
            engine.step();
        }
    }
    // Declared before the engine so that it is destroyed after it: the decoder the engine owns
    // holds a reference to this.
    Decodes decodes;
    cc::Engine engine;
};

TEST_F(PictureDecodeTest, APictureDecodesOffTheMainThreadAndIsStoredForItsRoutine) {
    Loader& l = loader(pngHeader(3, 2));
    settle();
    ASSERT_TRUE(l.load && l.load->ok()) << (l.load ? l.load->error : "not finished");
    EXPECT_NE(decodes.thread.load(), std::this_thread::get_id());
    const cc::Picture* p = engine.render().pictures().find(l.load->name);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width, 3);
    EXPECT_EQ(engine.render().pictures().pending(), 0u);
}

TEST_F(PictureDecodeTest, APictureLargerThanTheBudgetIsRefusedWithoutDecoding) {
    engine.render().pictures().setDecodeBudget(100 * 100 * 4);
    // One column over the budget: 101 * 100 * 4 = 40400 bytes against 40000, while the next
    // picture needs exactly 40000 and is accepted.
    Loader& big = loader(pngHeader(101, 100));
    Loader& fits = loader(pngHeader(100, 100));
    settle();
    ASSERT_TRUE(big.load && fits.load);
    EXPECT_EQ(big.load->error, "it would decode to 40400 bytes, more than the budget of 40000");
    EXPECT_TRUE(fits.load->ok()) << fits.load->error;
    EXPECT_EQ(decodes.count, 1);
}

TEST_F(PictureDecodeTest, APictureWhoseRoutineEndedIsNotKept) {
    Loader& l = loader(pngHeader(4, 4));
    // The owner goes before any step has run, so the result has no routine to return to.
    l.object().destroy();
    engine.graph().flushDestroyed();  // as at the end of the frame
    settle();
    EXPECT_EQ(engine.render().pictures().size(), 0u);
    EXPECT_EQ(engine.render().pictures().pending(), 0u);
}

}  // namespace
