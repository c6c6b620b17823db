/*
 * Decides from the leading bytes whether a picture may be decoded, and reads its size on the way.
 * checkPictureBytes() tests the length first, readPictureHeader() then picks a reader by
 * signature, and both readers end in sized(), which bounds the sides. The result holds either a
 * header and an empty refusal, or a reason and no header.
 */
#include "platform/render/PictureHeader.hpp"

namespace cc {

namespace {

unsigned byteAt(std::string_view b, std::size_t i) {
    // Plain char may be signed; without the cast 0xFF could turn into a huge unsigned value.
    return static_cast<unsigned char>(b[i]);
}

std::uint32_t bigEndian32(std::string_view b, std::size_t i) {
    // Nothing here checks the range, so callers first make sure that i + 3 is inside. Bytes 00 00
    // 04 00 give 1024.
    return (std::uint32_t(byteAt(b, i)) << 24) | (std::uint32_t(byteAt(b, i + 1)) << 16) |
           (std::uint32_t(byteAt(b, i + 2)) << 8) | std::uint32_t(byteAt(b, i + 3));
}

unsigned bigEndian16(std::string_view b, std::size_t i) {
    return (byteAt(b, i) << 8) | byteAt(b, i + 1);
}

PictureCheck refuse(std::string why) {
    return {std::nullopt, std::move(why)};
}

PictureCheck sized(PictureKind kind, std::uint64_t width, std::uint64_t height) {
    const char* name = kind == PictureKind::Png ? "PNG" : "JPEG";
    if (width == 0 || height == 0) return refuse(std::string(name) + " header with a zero side");
    // Compared before narrowing to int, because a PNG can state a side that an int cannot hold.
    if (width > std::uint64_t(kMaxPictureSide) || height > std::uint64_t(kMaxPictureSide))
        return refuse(std::string(name) + " of " + std::to_string(width) + " x " +
                      std::to_string(height) + " is larger than " +
                      std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide));
    return {PictureHeader{kind, static_cast<int>(width), static_cast<int>(height)}, {}};
}

PictureCheck readPng(std::string_view b) {
    // Signature, then the IHDR chunk: length, type, width, height.
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") return refuse("PNG without a header chunk");
    return sized(PictureKind::Png, bigEndian32(b, 16), bigEndian32(b, 20));
}

bool isFrameMarker(unsigned m) {
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

PictureCheck readJpeg(std::string_view b) {
    std::size_t i = 2;
    while (i + 1 < b.size()) {
        if (byteAt(b, i) != 0xFF) return refuse("JPEG with a broken marker");
        const unsigned marker = byteAt(b, i + 1);
        // Steps over one byte only, since after a fill byte the second 0xFF may itself start the
        // marker.
        ++i;
        if (marker == 0xFF) continue;  // fill byte
        ++i;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) break;  // image data before any frame header
        if (i + 2 > b.size()) break;
        const unsigned length = bigEndian16(b, i);
        // The length counts its own two bytes. A smaller value is invalid and, at zero, would stop
        // the scan from advancing.
        if (length < 2) return refuse("JPEG with a broken segment");
        if (isFrameMarker(marker)) {
            // Length (2), precision (1), height (2) and width (2) make seven bytes. Height comes
            // first, so width is read at i + 5.
            if (length < 7 || i + 7 > b.size()) break;
            return sized(PictureKind::Jpeg, bigEndian16(b, i + 5), bigEndian16(b, i + 3));
        }
        // i stands on the length field, so this lands on the next marker: from 4, a length of 16
        // leads to 20.
        i += length;
    }
    return refuse("JPEG without a frame header");
}

}  // namespace

PictureCheck readPictureHeader(std::string_view b) {
    static constexpr char png[] = "\x89PNG\r\n\x1a\n";
    if (b.size() >= 8 && b.substr(0, 8) == std::string_view(png, 8)) return readPng(b);
    if (b.size() >= 3 && byteAt(b, 0) == 0xFF && byteAt(b, 1) == 0xD8 && byteAt(b, 2) == 0xFF)
        return readJpeg(b);
    return refuse("neither a PNG nor a JPEG picture");
}

PictureCheck checkPictureBytes(std::string_view bytes, std::optional<std::uint64_t> declared) {
    if (bytes.empty()) return refuse("the picture is empty");
    if (bytes.size() > kMaxPictureBytes)
        return refuse("the picture is larger than " + std::to_string(kMaxPictureBytes) + " bytes");
    if (declared && *declared != bytes.size())
        return refuse("the picture is incomplete: " + std::to_string(bytes.size()) + " of " +
                      std::to_string(*declared) + " bytes");
    return readPictureHeader(bytes);
}

}  // namespace cc
