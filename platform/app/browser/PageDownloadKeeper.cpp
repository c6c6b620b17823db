#include <emscripten.h>

#include <memory>
#include <string>

#include "platform/app/PictureKeeper.hpp"

// JavaScript, which the formatter would take for C++.
// clang-format off

// The page offers the picture as a download of its own: the browser saves
// it where the player's downloads go, and nothing leaves the device.
EM_JS(int, cc_download_picture, (const unsigned char* bytes, int size, const char* name), {
    try {
        var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: 'image/png'});
        var link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = UTF8ToString(name);
        document.body.appendChild(link);
        link.click();
        document.body.removeChild(link);
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
        return 1;
    } catch (e) {
        return 0;
    }
});

// clang-format on

namespace cc {

namespace {

class PageDownloadKeeper final : public PictureKeeper {
public:
    KeptPicture keep(std::span<const unsigned char> png, const std::tm& taken) override {
        const std::string name = pictureFileName(taken);
        if (cc_download_picture(png.data(), static_cast<int>(png.size()), name.c_str()) == 0)
            return {false, {}, "the page could not offer " + name + " as a download"};
        return {true, "the download " + name, {}};
    }
};

}  // namespace

std::unique_ptr<PictureKeeper> makePictureKeeper() {
    return std::make_unique<PageDownloadKeeper>();
}

}  // namespace cc
