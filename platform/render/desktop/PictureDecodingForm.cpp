// The desktop decodes its pictures on a worker thread.
#include "platform/render/desktop/ThreadedPictureDecoding.hpp"

namespace cc {

std::unique_ptr<PictureDecoding> makePictureDecoding(PictureDecoder& decoder) {
    return std::make_unique<ThreadedPictureDecoding>(decoder);
}

}  // namespace cc
