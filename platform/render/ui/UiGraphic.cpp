#include "platform/render/ui/UiGraphic.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/ui/Canvas.hpp"

namespace cc {

bool UiGraphic::visible() const {
    if (!isActiveAndEnabled()) return false;
    const Canvas* canvas = canvasOf(object());
    return canvas && canvas->isActiveAndEnabled();
}

}  // namespace cc
