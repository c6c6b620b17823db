// A page sees no system fonts: its font is packed with its data.
#include "platform/render/FontFile.hpp"

namespace cc {

std::string systemFontFile(const std::string&, const std::string&) {
    return {};
}

}  // namespace cc
