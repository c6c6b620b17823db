#pragma once

#include "platform/app/UrlOpener.hpp"

namespace cc {

// Hands the URL to the desktop's browser or store through SDL (no shell).
class SdlUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override;
};

}  // namespace cc
