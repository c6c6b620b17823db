#pragma once

namespace cc {

// The orientation the game asks the device for.
enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

}  // namespace cc
