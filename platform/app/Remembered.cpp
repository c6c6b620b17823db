/*
 * Loads the two kept texts once, in the constructor, and writes each back when its value changes.
 * The constructor pairs a store read with a strict parser, and the keep methods pair a formatter
 * with write(), so both directions share one JSON form. A text that raises KeptStoreError becomes
 * a log line and leaves the defaults in place. The two written flags tell a value that came from a
 * good text, or was handed to write(), from mere defaults.
 */
#include "platform/app/Remembered.hpp"

#include <utility>

#include "platform/core/Log.hpp"
#include "platform/core/scene/StrictJson.hpp"

namespace cc {

namespace {

constexpr std::size_t kMaxStageName = 64;

nlohmann::json objectIn(const std::string& text) {
    scene::JsonRead read = scene::readStrictJson(text, 2);
    if (read.problem) throw KeptStoreError(read.problem->what);
    if (!read.document.is_object()) throw KeptStoreError("not a JSON object");
    return std::move(read.document);
}

// A missing key keeps the fallback, but a value of another type fails the whole text: {} gives the
// defaults, while {"music": 1} throws.
bool switchIn(const nlohmann::json& object, const char* key, bool fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean())
        throw KeptStoreError(std::string("\"") + key + "\" is not true or false");
    return it->get<bool>();
}

const char* nameOf(Kept what) {
    return what == Kept::Settings ? "settings" : "progress";
}

const char* fallbackOf(Kept what) {
    return what == Kept::Settings ? "starting from the defaults" : "starting at the first kitchen";
}

}  // namespace

std::string settingsText(const KeptSettings& settings) {
    const nlohmann::json object = {{"music", settings.musicOn},
                                   {"sounds", settings.soundsOn},
                                   {"fullscreen", settings.fullscreen}};
    return object.dump(2) + "\n";
}

KeptSettings parseSettings(const std::string& text) {
    const nlohmann::json object = objectIn(text);
    KeptSettings settings;
    settings.musicOn = switchIn(object, "music", settings.musicOn);
    settings.soundsOn = switchIn(object, "sounds", settings.soundsOn);
    settings.fullscreen = switchIn(object, "fullscreen", settings.fullscreen);
    return settings;
}

// Without a scene the text is an empty object, {}, which parseProgress reads back as no stage.
std::string progressText(const std::optional<std::string>& scene) {
    nlohmann::json object = nlohmann::json::object();
    if (scene) object["scene"] = *scene;
    return object.dump(2) + "\n";
}

std::optional<std::string> parseProgress(const std::string& text) {
    const nlohmann::json object = objectIn(text);
    const auto it = object.find("scene");
    if (it == object.end()) return std::nullopt;
    // The limit counts bytes: a name of 64 passes, one of 65 throws, and an empty one throws too.
    if (!it->is_string() || it->get<std::string>().empty() ||
        it->get<std::string>().size() > kMaxStageName)
        throw KeptStoreError("\"scene\" is not the name of a scene");
    return it->get<std::string>();
}

Remembered::Remembered(std::unique_ptr<KeptStore> store, Log& log)
    : m_store(std::move(store)), m_log(&log) {
    if (!m_store) return;
    for (const Kept what : {Kept::Settings, Kept::Progress}) {
        const std::string head = std::string(nameOf(what)) + ": " + m_store->place(what);
        std::optional<std::string> text;
        try {
            text = m_store->read(what);
        } catch (const KeptStoreError& e) {
            log.error(head + " cannot be read (" + e.what() + "); " + fallbackOf(what));
            continue;
        }
        if (!text) {
            log.info(head + " is not there yet; " + fallbackOf(what));
            continue;
        }
        // The parsers throw before anything is assigned, so a damaged text leaves both the default
        // value and the false flag, and the next keep call writes.
        try {
            if (what == Kept::Settings) {
                m_settings = parseSettings(*text);
                m_settingsWritten = true;
            } else {
                m_reachedStage = parseProgress(*text);
                m_progressWritten = true;
            }
        } catch (const KeptStoreError& e) {
            log.error(head + " is damaged (" + e.what() + "); " + fallbackOf(what));
        }
    }
}

void Remembered::keepSettings(const KeptSettings& settings) {
    // Equal settings are skipped only once the flag is set. After a missing or damaged text,
    // keeping the defaults still writes.
    if (settings == m_settings && m_settingsWritten) return;
    m_settings = settings;
    m_settingsWritten = true;
    write(Kept::Settings, settingsText(m_settings));
}

void Remembered::keepReachedStage(std::optional<std::string> scene) {
    if (scene == m_reachedStage && m_progressWritten) return;
    m_reachedStage = std::move(scene);
    m_progressWritten = true;
    write(Kept::Progress, progressText(m_reachedStage));
}

void Remembered::write(Kept what, const std::string& text) {
    // A default-made object has neither store nor log, so this return also keeps the null m_log
    // from being used below.
    if (!m_store) return;
    try {
        m_store->write(what, text);
    } catch (const KeptStoreError& e) {
        m_log->error(std::string(nameOf(what)) + ": " + m_store->place(what) +
                     " could not be written (" + e.what() + ")");
    }
}

}  // namespace cc
