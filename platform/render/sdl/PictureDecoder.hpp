#pragma once

#include "platform/render/PictureStore.hpp"

namespace cc {

// Decodes with SDL_image, restricted to the kind the header named: the typed
// loaders would otherwise accept any format they know.
class SdlPictureDecoder final : public PictureDecoder {
public:
    [[nodiscard]] DecodedPicture decode(std::string_view bytes,
                                        const PictureHeader& header) override;
};

}  // namespace cc
