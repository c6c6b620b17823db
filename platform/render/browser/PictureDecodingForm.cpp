// A page has no threads: its pictures decode on the main loop.
#include "platform/render/browser/MainLoopPictureDecoding.hpp"

namespace cc {

std::unique_ptr<PictureDecoding> makePictureDecoding(PictureDecoder& decoder) {
    return std::make_unique<MainLoopPictureDecoding>(decoder);
}

}  // namespace cc
