#pragma once

namespace cc {

class Engine;

// Builds the scene at the build index off to the side, notes every sprite it
// draws at the size it draws it, and throws the build away: the drawer then
// rasterises those sprites a few a frame, so that the scene's first frame
// does not wait for them. A scene that cannot be built is left to its load,
// which reports why.
void prefetchScene(Engine& engine, int buildIndex);

}  // namespace cc
