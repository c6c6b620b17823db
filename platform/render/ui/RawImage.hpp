#pragma once

#include <string>
#include <string_view>

#include "platform/core/Reflect.hpp"
#include "platform/render/ui/UiGraphic.hpp"

namespace cc {

// A UI element showing a texture by name (a downloaded picture, say) rather
// than a sprite from the catalog; an empty name draws nothing.
class RawImage : public UiGraphic {
public:
    static constexpr std::string_view typeName = "RawImage";

    std::string texture;

    static void reflect(Reflect<RawImage>& r);
};

}  // namespace cc
