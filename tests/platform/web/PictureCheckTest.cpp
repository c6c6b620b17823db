/*
 * Checks which picture bytes are let in and what the store makes of them. The first tests call
 * checkPictureBytes directly, which judges by header and byte count; the later ones pass bytes
 * through a PictureStore, where the pixels must decode as well. The inputs are mostly small
 * generated pictures, some of them cut, padded or patched, so that a refusal can be put down to
 * the one thing that was changed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/PictureHeader.hpp"
#include "platform/render/PictureStore.hpp"
#include "platform/render/sdl/PictureDecoder.hpp"
#include "tests/platform/web/PictureFixtures.hpp"

namespace {

using cc::PictureKind;
using namespace cc::testing;

// A JPEG whose frame header claims another size.
std::string withJpegSize(std::string jpeg, unsigned width, unsigned height) {
    // Starts past the two-byte start marker and looks for FF C0 or FF C2, the baseline and
    // progressive frame headers. Two length bytes and a precision byte follow the marker, then
    // height before width, so a width of 5000 goes in as hex 13 88 at i + 7. The bound keeps i + 8
    // inside the string; with no such marker the bytes come back unchanged.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        const auto m = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && (m == 0xC0 || m == 0xC2)) {
            jpeg[i + 5] = static_cast<char>(height >> 8);
            jpeg[i + 6] = static_cast<char>(height & 0xFF);
            jpeg[i + 7] = static_cast<char>(width >> 8);
            jpeg[i + 8] = static_cast<char>(width & 0xFF);
            return jpeg;
        }
    }
    return jpeg;
}

TEST(PictureCheck, OnlyPngAndJpegWithinBoundsPass) {
    const std::string png = makePng(5, 3);
    const std::string jpeg = makeJpeg(6, 4);
    struct Case {
        const char* what;
        std::string bytes;
        bool passes;
        int width = 0;
        int height = 0;
    };
    // The limit is tested from both sides, 4096 and 4097. The PNG patched to 4096 passes with the
    // pixel data of a 5 x 3 picture, so this check does not look at the pixels. Cutting at 20
    // bytes keeps the width field and loses the height. The oversized case exceeds the cap by
    // exactly the PNG's own length.
    const Case cases[] = {
        {"a PNG", png, true, 5, 3},
        {"a JPEG", jpeg, true, 6, 4},
        {"a PNG at the largest size", withPngSize(png, 4096, 4096), true, 4096, 4096},
        {"a PNG claiming 14000 x 14000", withPngSize(png, 14000, 14000), false},
        {"a PNG one pixel too wide", withPngSize(png, 4097, 1), false},
        {"a PNG with a zero side", withPngSize(png, 0, 5), false},
        {"a PNG claiming 2^32-1 wide", withPngSize(png, 0xFFFFFFFFu, 1), false},
        {"a JPEG claiming 5000 wide", withJpegSize(jpeg, 5000, 10), false},
        {"a PNG cut inside its header", png.substr(0, 20), false},
        {"a JPEG cut before its frame header", jpeg.substr(0, 4), false},
        {"a GIF", kGif, false},
        {"an SVG", kSvg, false},
        {"empty", "", false},
        {"larger than 4 MB", png + std::string(cc::kMaxPictureBytes, '\0'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No length is declared, so a shortfall against one cannot be what refuses a case here.
        const cc::PictureCheck check = cc::checkPictureBytes(c.bytes, std::nullopt);
        EXPECT_EQ(check.header.has_value(), c.passes) << check.refusal;
        if (check.header) {
            EXPECT_EQ(check.header->width, c.width);
            EXPECT_EQ(check.header->height, c.height);
        } else {
            EXPECT_FALSE(check.refusal.empty());
        }
    }
}

TEST(PictureCheck, ABodyShorterThanDeclaredIsRefusedBeforeDecoding) {
    // A cut JPEG would decode with grey filling the rest.
    const std::string jpeg = makeJpeg(16, 16);
    // Half the bytes go in with the full length declared; the word searched for below tells this
    // refusal from the others.
    const cc::PictureCheck cut =
        cc::checkPictureBytes(jpeg.substr(0, jpeg.size() / 2), jpeg.size());
    EXPECT_FALSE(cut.header);
    EXPECT_NE(cut.refusal.find("incomplete"), std::string::npos) << cut.refusal;
    EXPECT_TRUE(cc::checkPictureBytes(jpeg, jpeg.size()).header);
}

class PictureStoreTest : public ::testing::Test {
protected:
    // The store takes ownership of the decoder. Each test gets a fresh fixture, so the checks on
    // size() start from an empty store.
    PictureStoreTest() { store.setDecoder(std::make_unique<cc::SdlPictureDecoder>()); }
    cc::PictureStore store;
};

TEST_F(PictureStoreTest, APngDecodesToItsRgbaPixels) {
    const cc::PictureLoad load = store.load(makePng(4, 3), std::nullopt);
    ASSERT_TRUE(load.ok()) << load.error;
    const cc::Picture* p = store.find(load.name);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width, 4);
    EXPECT_EQ(p->height, 3);
    ASSERT_EQ(p->rgba.size(), 4u * 3u * 4u);
    // Rows are packed without padding, so the offset is 11 pixels * 4 = 44. The pattern there is
    // 10 * 3, 20 * 2, 7 and 255, and PNG keeps it exactly.
    const std::size_t at = (2 * 4 + 3) * 4;  // x 3, y 2
    EXPECT_EQ(p->rgba[at + 0], 30);
    EXPECT_EQ(p->rgba[at + 1], 40);
    EXPECT_EQ(p->rgba[at + 2], 7);
    EXPECT_EQ(p->rgba[at + 3], 255);
}

TEST_F(PictureStoreTest, AJpegDecodesAtItsSize) {
    // Only the size is compared, since JPEG is lossy and its pixels come back merely close.
    const cc::PictureLoad load = store.load(makeJpeg(9, 5), std::nullopt);
    ASSERT_TRUE(load.ok()) << load.error;
    EXPECT_EQ(store.find(load.name)->width, 9);
    EXPECT_EQ(store.find(load.name)->height, 5);
}

TEST_F(PictureStoreTest, BrokenPicturesAreRefusedAndNothingIsStored) {
    const std::string png = makePng(32, 32);
    // Each of these still has a readable header with an allowed size, so it takes the decoding to
    // find the damage. The overwriting begins at byte 40, past the 33 bytes of signature and
    // header chunk.
    const std::string cases[] = {
        png.substr(0, png.size() / 2),                 // a cut PNG, no length declared
        withPngSize(png, 64, 64),                      // the header lies about the size
        std::string(png).replace(40, 20, 20, '\x55'),  // damaged data
    };
    for (const std::string& bytes : cases) {
        const cc::PictureLoad load = store.load(bytes, std::nullopt);
        EXPECT_FALSE(load.ok());
        EXPECT_FALSE(load.error.empty());
    }
    EXPECT_EQ(store.size(), 0u);
}

TEST_F(PictureStoreTest, ReplacingKeepsTheNameAndMovesTheVersionOn) {
    const std::string first = store.load(makePng(2, 2), std::nullopt).name;
    // Copied out as a number, because the entry itself changes when the picture is replaced.
    const std::uint64_t version = store.find(first)->version;
    const cc::PictureLoad again = store.load(makePng(3, 1), std::nullopt, first);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.name, first);
    EXPECT_GT(store.find(first)->version, version);
    EXPECT_EQ(store.find(first)->width, 3);
    EXPECT_EQ(store.size(), 1u);
    // A name that is not in the store (a sprite's, say) is not overwritten: a new name.
    EXPECT_NE(store.load(makePng(2, 2), std::nullopt, "sprite").name, "sprite");
}

TEST(PictureStoreWithoutDecoder, SaysSo) {
    cc::PictureStore store;
    // The picture is a good one, so the lack of a decoder is the only reason left to fail.
    const cc::PictureLoad load = store.load(makePng(2, 2), std::nullopt);
    EXPECT_FALSE(load.ok());
    EXPECT_NE(load.error.find("decoder"), std::string::npos);
}

}  // namespace
