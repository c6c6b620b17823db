/*
 * Keeps the two texts in the page's localStorage, each under the key place() gives. Reading takes
 * two calls into JavaScript, one for the length and one to fill a buffer of that size. Exceptions
 * from measuring and storing are caught there and come back as codes, which read() and write()
 * turn into KeptStoreError.
 */
#include "platform/app/browser/PageStorage.hpp"

#include <emscripten.h>

#include <memory>
#include <string>

// JavaScript, which the formatter would take for C++.
// clang-format off

// The text's length in UTF-8 bytes; -1 when no text is kept, -2 when the
// storage refuses to be read.
EM_JS(int, cc_kept_length, (const char* key), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        return text === null ? -1 : lengthBytesUTF8(text);
    } catch (e) {
        return -2;
    }
});

EM_JS(void, cc_kept_copy, (const char* key, char* out, int size), {
    var text = window.localStorage.getItem(UTF8ToString(key)) || '';
    stringToUTF8(text, out, size);
});

// 1 when kept.
EM_JS(int, cc_kept_store, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

// clang-format on

namespace cc {

namespace {

constexpr int kMaxKeptBytes = 64 * 1024;

}  // namespace

std::string PageStorage::place(Kept what) const {
    return what == Kept::Settings ? "cookie-cottage/settings.json" : "cookie-cottage/progress.json";
}

std::optional<std::string> PageStorage::read(Kept what) {
    const std::string key = place(what);
    const int length = cc_kept_length(key.c_str());
    if (length == -1) return std::nullopt;
    if (length < 0) throw KeptStoreError("the browser refuses its storage");
    // Checked before the buffer is made; exactly 65536 bytes still pass.
    if (length > kMaxKeptBytes) throw KeptStoreError("larger than 64 KiB");
    // One byte more for the zero that stringToUTF8 writes: a 5-byte text needs 6, and the resize
    // below cuts back to 5.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    cc_kept_copy(key.c_str(), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void PageStorage::write(Kept what, std::string_view text) {
    const std::string key = place(what);
    // A string_view need not end in a zero, and UTF8ToString reads up to one.
    const std::string copy(text);
    if (cc_kept_store(key.c_str(), copy.c_str()) != 1)
        throw KeptStoreError("the browser refuses its storage");
}

std::unique_ptr<KeptStore> makeKeptStore() {
    return std::make_unique<PageStorage>();
}

}  // namespace cc
