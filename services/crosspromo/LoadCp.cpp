#include "services/crosspromo/LoadCp.hpp"

#include "platform/app/App.hpp"
#include "platform/app/web/WebGet.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/ui/Button.hpp"
#include "services/crosspromo/CpDownloads.hpp"

namespace game {

void LoadCp::reflect(cc::Reflect<LoadCp>& r) {
    r.field("CpID", &LoadCp::CpID)
        .field("YourRawImage", &LoadCp::YourRawImage)
        .operation("OpenLink", &LoadCp::OpenLink);
}

void LoadCp::start() {
    YourRawImage->setEnabled(false);
    const cpManager::Links* entry = cpEntry(engine(), CpID);
    if (!entry) {
        log("LoadCp: no promoted entry " + std::to_string(CpID) + "; the tile stays hidden");
        return;
    }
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

cc::Routine LoadCp::fetchPicture() {
    const cc::WebResult r =
        co_await cc::webGet(core(), cpEntry(engine(), CpID)->ImageUrl, cc::WebBody::Bytes);
    cpManager::Links* entry = cpEntry(engine(), CpID);
    if (entry && takePicture(*this, *entry, r)) show(*entry);
}

cc::Routine LoadCp::fetchLink() {
    const cc::WebResult r = co_await cc::webGet(core(), cpEntry(engine(), CpID)->TextUrl);
    if (cpManager::Links* entry = cpEntry(engine(), CpID)) takeLink(*this, *entry, r);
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
    if (auto why = cpLinkRefusal(entry->Link)) {
        log("LoadCp: the link of \"" + entry->name + "\" is refused: " + *why);
        return;
    }
    log("link is " + entry->Link);
    engine().app().openUrl(entry->Link);
}

}  // namespace game
