#include "platform/render/RenderModel.hpp"

namespace cc {
bool RenderModel::routePointer() { return false; }
void RenderModel::advanceAnimators(float /*dt*/) {}
void RenderModel::beginDraw() {}
void RenderModel::endDraw() {}
}  // namespace cc
