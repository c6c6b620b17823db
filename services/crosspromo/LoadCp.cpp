/*
 * Shows one promoted entry as a tile and opens its link on a press. At start the tile is hidden,
 * then filled from the entry's stored picture or by a routine that downloads and decodes one; a
 * second routine fetches a missing link. Results are kept in the manager's entry, so tiles with
 * the same CpID share them. Routines look the entry up again after each wait, because the earlier
 * pointer may no longer be valid.
 */
#include "services/crosspromo/LoadCp.hpp"

#include "platform/app/App.hpp"
#include "platform/app/web/WebGet.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/PictureDecode.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/ui/Button.hpp"
#include "services/crosspromo/CpDownloads.hpp"
#include "services/parentgate/ParentGate.hpp"

namespace game {

void LoadCp::reflect(cc::Reflect<LoadCp>& r) {
    r.field("CpID", &LoadCp::CpID)
        .field("YourRawImage", &LoadCp::YourRawImage)
        .field("parentGate", &LoadCp::parentGate)
        .operation("OpenLink", &LoadCp::OpenLink);
}

void LoadCp::start() {
    YourRawImage->setEnabled(false);
    const cpManager::Links* entry = cpEntry(engine(), CpID);
    if (!entry) {
        log("LoadCp: no promoted entry " + std::to_string(CpID) + "; the tile stays hidden");
        return;
    }
    // Read before the picture routine starts, so the later test does not go through the entry
    // pointer again.
    const bool hasLink = !entry->Link.empty();
    if (!entry->CpTexture.empty())
        show(*entry);
    else
        startRoutine(fetchPicture(), "fetchPicture");
    if (!hasLink) startRoutine(fetchLink(), "fetchLink");
}

void LoadCp::show(const cpManager::Links& entry) {
    cc::RawImage& image = *YourRawImage;
    image.texture = entry.CpTexture;
    image.setEnabled(true);
    image.object().component<cc::Button>().interactable = true;
    image.object().child(0).setActive(true);
}

// While the manager (or another tile) fetches the same address, the tile
// waits for that result rather than fetching and logging a failure again.
cc::Routine LoadCp::fetchPicture() {
    cpManager::Links* entry = cpEntry(engine(), CpID);
    if (entry && claimed(entry->pictureFetch)) {
        // Polls until the claim expires, which happens when the fetching routine ends, whether it
        // succeeded or failed; hence the texture test afterwards.
        while (entry && claimed(entry->pictureFetch)) {
            co_await cc::seconds(0);
            entry = cpEntry(engine(), CpID);
        }
        if (entry && !entry->CpTexture.empty()) show(*entry);
        co_return;
    }
    if (!entry) co_return;
    // Must stay a local of this routine: it spans both the download and the decoding, so waiting
    // tiles see the claim expire only after takePicture has had its turn.
    const CpClaim held = claim(entry->pictureFetch, entry->ImageUrl);
    if (!held) co_return;  // fetched once already, and it failed
    cc::WebResult r = co_await cc::webGet(core(), entry->ImageUrl, cc::WebBody::Bytes);
    entry = cpEntry(engine(), CpID);
    if (!entry || !pictureArrived(*this, *entry, r)) co_return;
    const cc::PictureLoad load = co_await cc::decodePicture(
        engine().render().pictures(), std::move(r.body), r.contentLength, entry->CpTexture);
    entry = cpEntry(engine(), CpID);
    if (entry && takePicture(*this, *entry, load)) show(*entry);
}

cc::Routine LoadCp::fetchLink() {
    cpManager::Links* entry = cpEntry(engine(), CpID);
    if (!entry) co_return;
    // The one fetching it stores it in the entry; a failure is not fetched again.
    const CpClaim held = claim(entry->linkFetch, entry->TextUrl);
    if (!held) co_return;
    const cc::WebResult r = co_await cc::webGet(core(), entry->TextUrl);
    // Nothing is shown here; OpenLink reads the stored link from the entry at the next press.
    if ((entry = cpEntry(engine(), CpID))) takeLink(*this, *entry, r);
}

void LoadCp::OpenLink() {
    const cpManager::Links* entry = cpEntry(engine(), CpID);
    if (!entry) {
        log("LoadCp: no promoted entry " + std::to_string(CpID) + "; the press is ignored");
        return;
    }
    if (entry->Link.empty()) {
        log("LoadCp: the link of \"" + entry->name + "\" has not arrived; the press is ignored");
        return;
    }
    // Also covers a link preset in the entry, for which start() runs no fetch.
    if (auto why = cpLinkRefusal(entry->Link)) {
        log("LoadCp: the link of \"" + entry->name + "\" is refused: " + *why);
        return;
    }
    log("link is " + entry->Link);
    if (parentGate)
        ParentGate::ask(engine(), entry->Link);
    else
        engine().app().openUrl(entry->Link);
}

}  // namespace game
