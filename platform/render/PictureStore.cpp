#include "platform/render/PictureStore.hpp"

namespace cc {

PictureStore::PictureStore() = default;

PictureStore::~PictureStore() = default;

void PictureStore::setDecoder(std::unique_ptr<PictureDecoder> decoder) {
    m_decoder = std::move(decoder);
}

const Picture* PictureStore::find(std::string_view name) const {
    const auto it = m_pictures.find(name);
    return it == m_pictures.end() ? nullptr : &it->second;
}

std::string PictureStore::put(Picture picture, std::string_view replacing) {
    picture.version = m_nextVersion++;
    if (!replacing.empty()) {
        if (const auto it = m_pictures.find(replacing); it != m_pictures.end()) {
            it->second = std::move(picture);
            return it->first;
        }
    }
    // '#' keeps generated names apart from sprite names.
    std::string name = "picture#" + std::to_string(m_nextName++);
    m_pictures.emplace(name, std::move(picture));
    return name;
}

PictureLoad PictureStore::load(std::string_view bytes, std::optional<std::uint64_t> declaredLength,
                               std::string_view replacing) {
    const PictureCheck check = checkPictureBytes(bytes, declaredLength);
    if (!check.header) return {{}, check.refusal};
    if (!m_decoder) return {{}, "no picture decoder is installed"};
    DecodedPicture decoded = m_decoder->decode(bytes, *check.header);
    if (!decoded.picture)
        return {{}, decoded.error.empty() ? "the picture did not decode" : decoded.error};
    const Picture& p = *decoded.picture;
    if (p.width != check.header->width || p.height != check.header->height ||
        p.rgba.size() != std::size_t(p.width) * std::size_t(p.height) * 4)
        return {{}, "the decoded picture does not match its header"};
    return {put(std::move(*decoded.picture), replacing), {}};
}

bool PictureStore::remove(std::string_view name) {
    const auto it = m_pictures.find(name);
    if (it == m_pictures.end()) return false;
    m_pictures.erase(it);
    return true;
}

}  // namespace cc
