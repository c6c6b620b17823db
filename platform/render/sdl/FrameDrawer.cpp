#include "platform/render/sdl/FrameDrawer.hpp"

#include <SDL.h>

namespace cc {

FrameDrawer::FrameDrawer(Engine& engine, SDL_Renderer& renderer) : m_engine(engine), m_renderer(renderer) {}

FrameDrawer::~FrameDrawer() = default;

void FrameDrawer::draw() {
    SDL_SetRenderDrawColor(&m_renderer, 230, 214, 190, 255);
    SDL_RenderClear(&m_renderer);
}

}  // namespace cc
