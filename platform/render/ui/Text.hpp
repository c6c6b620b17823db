#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/render/ui/UiGraphic.hpp"

namespace cc {

enum class TextAlignment { Left, Center, Right };

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::pair<const char*, TextAlignment> values[] = {
        {"left", TextAlignment::Left},
        {"center", TextAlignment::Center},
        {"right", TextAlignment::Right}};
};

// A UI label laid out in its rectangle. Labels do not take the pointer unless
// asked to, so a label on a button leaves the press to the button.
class Text : public UiGraphic {
public:
    static constexpr std::string_view typeName = "Text";

    Text() {
        raycastTarget = false;
        color = {0, 0, 0, 1};
        size = {300, 60};
    }

    std::string text;
    int fontSize = 36;  // canvas units
    TextAlignment alignment = TextAlignment::Center;

    static void reflect(Reflect<Text>& r);
};

}  // namespace cc
