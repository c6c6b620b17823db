/*
 * Keeps the promoted entries and fills them from the network. Three routines start together, one
 * per kind of download, and each walks the list one entry at a time. Pictures and links are
 * claimed first because LoadCp tiles may fetch the same addresses; statuses need no claim, as only
 * this code fetches them. Tiles reach the list through cpEntry, which finds the manager by way of
 * the static instance.
 */
#include "services/crosspromo/cpManager.hpp"

#include "platform/app/web/WebGet.hpp"
#include "platform/core/FirstOneStays.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/PictureDecode.hpp"
#include "platform/render/RenderModel.hpp"
#include "services/crosspromo/CpDownloads.hpp"

namespace game {

// The two Fetch members are left out: they describe downloads of the current run, not scene data.
void cpManager::Links::reflectRecord(cc::RecordFields<Links>& r) {
    r.field("name", &Links::name)
        .field("TextUrl", &Links::TextUrl)
        .field("statusUrl", &Links::statusUrl)
        .field("ImageUrl", &Links::ImageUrl)
        .field("Link", &Links::Link)
        .field("shouldShow", &Links::shouldShow)
        .field("CpTexture", &Links::CpTexture);
}

void cpManager::reflect(cc::Reflect<cpManager>& r) {
    r.field("_links", &cpManager::_links).operation("loadScene", &cpManager::loadScene);
}

void cpManager::awake() {
    cc::firstOneStays(instance, *this);
}

// Undoes awake(), so that cpEntry does not follow a pointer to a destroyed manager.
void cpManager::onDestroy() {
    cc::leaveIfStayed(instance, *this);
}

void cpManager::start() {
    startRoutine(downloadStatuses(), "downloadStatuses");
    startRoutine(downloadPictures(), "downloadPictures");
    startRoutine(downloadLinks(), "downloadLinks");
}

void cpManager::loadScene(const std::string& sceneToLoad) {
    engine().scenes().load(std::string_view(sceneToLoad));
}

// An entry without an address is skipped without a request. The list is
// indexed afresh after each wait: the routine ends with this component, so
// `this` stays valid, but references into the list are not kept across waits.
cc::Routine cpManager::downloadStatuses() {
    for (std::size_t i = 0; i < _links.size(); ++i) {
        if (_links[i].statusUrl.empty()) continue;
        const cc::WebResult r = co_await cc::webGet(core(), _links[i].statusUrl);
        // The list may have become shorter during the wait, so the index is tested again before
        // use.
        if (i < _links.size()) takeStatus(*this, _links[i], r);
    }
}

// An address a tile is fetching, or that was fetched already, is left alone.
cc::Routine cpManager::downloadPictures() {
    for (std::size_t i = 0; i < _links.size(); ++i) {
        if (_links[i].ImageUrl.empty()) continue;
        // Belongs to one pass of the loop: `continue` drops it as well, which releases tiles
        // waiting for this entry after a failure.
        const CpClaim held = claim(_links[i].pictureFetch, _links[i].ImageUrl);
        if (!held) continue;
        cc::WebResult r = co_await cc::webGet(core(), _links[i].ImageUrl, cc::WebBody::Bytes);
        // The index test must stay first, since the second operand already reads _links[i].
        if (i >= _links.size() || !pictureArrived(*this, _links[i], r)) continue;
        // The body is moved into the decoder, so `r` must not be read for its bytes afterwards.
        const cc::PictureLoad load = co_await cc::decodePicture(
            engine().render().pictures(), std::move(r.body), r.contentLength, _links[i].CpTexture);
        if (i < _links.size()) takePicture(*this, _links[i], load);
    }
}

cc::Routine cpManager::downloadLinks() {
    for (std::size_t i = 0; i < _links.size(); ++i) {
        if (_links[i].TextUrl.empty()) continue;
        const CpClaim held = claim(_links[i].linkFetch, _links[i].TextUrl);
        if (!held) continue;
        const cc::WebResult r = co_await cc::webGet(core(), _links[i].TextUrl);
        if (i < _links.size()) takeLink(*this, _links[i], r);
    }
}

cpManager::Links* cpEntry(cc::Engine& engine, int index) {
    cpManager* m = cpManager::instance;
    // The null test guards the later ones. A manager of another engine, or one already being
    // removed, counts as no manager.
    if (!m || &m->engine() != &engine || m->removed() || m->object().destroyed()) return nullptr;
    // Negative values are rejected before the cast, which would turn -1 into a huge index. With
    // three entries, 0 to 2 pass and 3 gives null.
    if (index < 0 || static_cast<std::size_t>(index) >= m->_links.size()) return nullptr;
    return &m->_links[static_cast<std::size_t>(index)];
}

}  // namespace game
