/*
 * Writes SDL surfaces as QOI files. encodeQoi() walks the pixels row by row and says each as
 * briefly as it can: as part of a run, as a slot in a table of seen colours, or through putPixel()
 * as a difference or full value. The table and the previous pixel must change exactly as a
 * decoder's would, or the rest of the picture decodes wrongly. An empty result means failure,
 * which saveQoi() passes on as false.
 */
#include "platform/render/sdl/QoiFile.hpp"

#include <SDL.h>

#include <array>
#include <fstream>

#include "platform/render/sdl/SdlPtr.hpp"

namespace cc {

namespace {

// The default, opaque black, is the pixel the format assumes before the first one.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Pixel&) const = default;
};

constexpr std::uint8_t kOpIndex = 0x00, kOpDiff = 0x40, kOpLuma = 0x80, kOpRun = 0xc0,
                       kOpRgb = 0xfe, kOpRgba = 0xff;
// Lengths are stored less one in six bits, but 63 and 64 would give 0xfe and 0xff, the bytes of
// kOpRgb and kOpRgba.
constexpr int kMaxRun = 62;

// The position is fixed by the format. Opaque black gives 255 * 11 = 2805, and 2805 % 64 = 53.
int slot(const Pixel& p) {
    return (p.r * 3 + p.g * 5 + p.b * 7 + p.a * 11) % 64;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The smallest of the format's ways to say the pixel that follows `prev`.
void putPixel(std::vector<std::uint8_t>& out, const Pixel& px, const Pixel& prev) {
    // Only kOpRgba carries alpha; the shorter forms below keep the previous pixel's.
    if (px.a != prev.a) {
        out.insert(out.end(), {kOpRgba, px.r, px.g, px.b, px.a});
        return;
    }
    // Differences wrap within a byte, as the decoder's sums do: from 255 to 0 counts as +1.
    const int dr = static_cast<std::int8_t>(px.r - prev.r);
    const int dg = static_cast<std::int8_t>(px.g - prev.g);
    const int db = static_cast<std::int8_t>(px.b - prev.b);
    const int drg = dr - dg, dbg = db - dg;
    // Offsets make the values unsigned: differences 1, 0, -1 become 3, 2, 1 and the byte 0x79.
    if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
        out.push_back(
            static_cast<std::uint8_t>(kOpDiff | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2)));
    } else if (dg >= -32 && dg <= 31 && drg >= -8 && drg <= 7 && dbg >= -8 && dbg <= 7) {
        // Red and blue are stored relative to green: differences 5, 4, 3 give 0xa4, then 0x97.
        out.push_back(static_cast<std::uint8_t>(kOpLuma | (dg + 32)));
        out.push_back(static_cast<std::uint8_t>((drg + 8) << 4 | (dbg + 8)));
    } else {
        out.insert(out.end(), {kOpRgb, px.r, px.g, px.b});
    }
}

}  // namespace

std::vector<std::uint8_t> encodeQoi(SDL_Surface& picture) {
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(&picture, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) return {};
    std::vector<std::uint8_t> out{'q', 'o', 'i', 'f'};
    putBigEndian(out, static_cast<std::uint32_t>(rgba->w));
    putBigEndian(out, static_cast<std::uint32_t>(rgba->h));
    out.push_back(4);  // channels: RGBA
    out.push_back(0);  // sRGB with linear alpha
    std::array<Pixel, 64> seen{};
    seen.fill(Pixel{0, 0, 0, 0});
    Pixel prev;
    int run = 0;
    const std::size_t last = static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h);
    std::size_t at = 0;
    for (int y = 0; y < rgba->h; ++y) {
        // Steps by pitch, since SDL may pad rows beyond 4 * w bytes.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) +
                          static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x, ++at) {
            const std::uint8_t* p = row + 4 * x;
            const Pixel px{p[0], p[1], p[2], p[3]};
            if (px == prev) {
                // A run may cross rows and must be written out at the last pixel. A final run of
                // 100 becomes 62 and 38, the bytes 0xfd and 0xe5.
                if (++run == kMaxRun || at + 1 == last) {
                    out.push_back(static_cast<std::uint8_t>(kOpRun | (run - 1)));
                    run = 0;
                }
                continue;
            }
            if (run > 0) {
                out.push_back(static_cast<std::uint8_t>(kOpRun | (run - 1)));
                run = 0;
            }
            const int s = slot(px);
            if (seen[static_cast<std::size_t>(s)] == px) {
                out.push_back(static_cast<std::uint8_t>(kOpIndex | s));
            } else {
                seen[static_cast<std::size_t>(s)] = px;
                putPixel(out, px, prev);
            }
            prev = px;
        }
    }
    SDL_UnlockSurface(rgba.get());
    out.insert(out.end(), {0, 0, 0, 0, 0, 0, 0, 1});  // the end mark
    return out;
}

bool saveQoi(SDL_Surface& picture, const std::string& path) {
    const std::vector<std::uint8_t> bytes = encodeQoi(picture);
    if (bytes.empty()) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Flushing brings out errors still held in the buffer; a file that did not open fails here
    // too.
    return static_cast<bool>(file.flush());
}

}  // namespace cc
