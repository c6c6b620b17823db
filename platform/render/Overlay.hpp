#pragma once

namespace cc {

// The immediate-mode overlay drawn once a frame (to be filled in).
class Overlay {};

}  // namespace cc
