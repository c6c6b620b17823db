/*
 * Checks finished downloads and copies the accepted ones into an entry's fields, so that cpManager
 * and LoadCp treat them alike. For a picture or a link the caller first takes a claim, fetches,
 * looks its entry up again and then hands the result over. A rejected result leaves the field
 * untouched, and the address remembered by the claim stops a second try.
 */
#include "services/crosspromo/CpDownloads.hpp"

#include "platform/app/UrlCheck.hpp"
#include "platform/core/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/RenderModel.hpp"

namespace game {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A served text file usually ends with a line break: that is not part of the link.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool failed(const cc::Component& by, const cpManager::Links& entry, std::string_view what,
            const cc::WebResult& result) {
    if (result.succeeded()) return false;
    by.log("cpManager: the " + std::string(what) + " of \"" + entry.name +
           "\" did not arrive: " + cc::describeFailure(result));
    return true;
}

}  // namespace

std::optional<std::string> cpLinkRefusal(std::string_view link) {
    // front() needs a non-empty link; an empty one goes on to urlRefusal.
    if (!link.empty() && link.front() == '-') return "the link starts with '-'";
    return cc::urlRefusal(link);
}

bool takeStatus(const cc::Component& by, cpManager::Links& entry, const cc::WebResult& result) {
    if (failed(by, entry, "status", result)) return false;
    by.log(cc::bodyForLog(result.body));
    entry.shouldShow = result.body;
    return true;
}

bool takeLink(const cc::Component& by, cpManager::Links& entry, const cc::WebResult& result) {
    if (failed(by, entry, "link", result)) return false;
    by.log(cc::bodyForLog(result.body));
    const std::string_view link = trimmed(result.body);
    // A body cut short could still look like a well-formed link, so this test comes before the
    // link itself is judged.
    if (result.cut) {
        by.log("cpManager: the link of \"" + entry.name + "\" is refused: it is too long");
        return false;
    }
    if (auto why = cpLinkRefusal(link)) {
        by.log("cpManager: the link of \"" + entry.name + "\" is refused: " + *why);
        return false;
    }
    entry.Link = std::string(link);
    return true;
}

CpClaim claim(cpManager::Links::Fetch& field, const std::string& url) {
    // A fresh field has an empty url, so an empty address also gets null. LoadCp relies on this to
    // send no request for an entry without an address.
    if (claimed(field) || field.url == url) return nullptr;
    // The field keeps only a weak pointer to this, so the claim ends on whichever path the caller
    // leaves by, with no release call.
    auto held = std::make_shared<const bool>(true);
    field.running = held;
    field.url = url;
    return held;
}

bool pictureArrived(const cc::Component& by, const cpManager::Links& entry,
                    const cc::WebResult& result) {
    return !failed(by, entry, "picture", result);
}

bool takePicture(const cc::Component& by, cpManager::Links& entry, const cc::PictureLoad& load) {
    if (!load.ok()) {
        by.log("cpManager: the picture of \"" + entry.name + "\" is refused: " + load.error);
        return false;
    }
    entry.CpTexture = load.name;
    return true;
}

}  // namespace game
