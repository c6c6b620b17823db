#pragma once

#include <string_view>

#include "frame/DragGesture.hpp"

namespace game {

// The plain drag gesture, where the scene data places it.
class Drag1 : public DragGesture {
public:
    static constexpr std::string_view typeName = "Drag1";

    static void reflect(cc::Reflect<Drag1>& r) { reflectGesture(r); }
};

}  // namespace game
