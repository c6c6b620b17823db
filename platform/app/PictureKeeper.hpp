#pragma once

#include <ctime>
#include <memory>
#include <span>
#include <string>

namespace cc {

// Where a picture the player took went, or why it could not be kept.
struct KeptPicture {
    bool kept = false;
    std::string where;  // the file, or what the page downloads
    std::string problem;
};

// Keeps a picture the player took on the device: a file in the pictures
// folder on the desktop, a download in a page. Nothing leaves the device.
class PictureKeeper {
public:
    PictureKeeper() = default;
    virtual ~PictureKeeper() = default;
    PictureKeeper(const PictureKeeper&) = delete;
    PictureKeeper& operator=(const PictureKeeper&) = delete;

    // `png` is the whole file; `taken` names it (local time).
    virtual KeptPicture keep(std::span<const unsigned char> png, const std::tm& taken) = 0;
};

// "Cookie Cottage 2027-01-02 12-34-56.png"; a second picture of the same
// second gets " (2)" before the extension, and so on.
[[nodiscard]] std::string pictureFileName(const std::tm& taken, int copy = 1);

// The form's keeper (platform/app/desktop or platform/app/browser).
[[nodiscard]] std::unique_ptr<PictureKeeper> makePictureKeeper();

}  // namespace cc
