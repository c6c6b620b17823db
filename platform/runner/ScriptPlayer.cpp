#include "platform/runner/ScriptPlayer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdHost.hpp"
#include "platform/ads/AdLayer.hpp"
#include "platform/app/App.hpp"
#include "platform/app/Input.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Shortened.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/RenderModel.hpp"

namespace cc {

namespace {

// Back and forth between -1 and 1, four times a second.
float triangleWave(float seconds) {
    const float period = 0.25f;
    // At 60 frames a second one full swing takes 15 frames. Phases 0, 0.25, 0.5 and 0.75 give 0,
    // 1, 0 and -1.
    const float phase = std::fmod(seconds, period) / period;  // 0..1
    return phase < 0.25f ? phase * 4 : (phase < 0.75f ? 2 - phase * 4 : phase * 4 - 4);
}

Vec2 mix(Vec2 a, Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

}  // namespace

ScriptPlayer::ScriptPlayer(Engine& engine, std::vector<ScriptCommand> commands,
                           std::string scriptName, int fps)
    : m_engine(engine),
      m_commands(std::move(commands)),
      m_name(std::move(scriptName)),
      m_input(std::make_unique<EngineScriptInput>(engine.input())),
      m_fps(fps) {
    m_logStart = m_untilFrom = m_engine.log().size();
}

int ScriptPlayer::currentLine() const {
    return m_index < m_commands.size() ? m_commands[m_index].line : 0;
}

// startUp passes this set to the log as the lines to keep in memory, so a new command that
// searches the log must add its lines here.
std::set<std::string, std::less<>> ScriptPlayer::watchedLines() const {
    std::set<std::string, std::less<>> lines;
    for (const ScriptCommand& c : m_commands)
        if (c.kind == ScriptCommand::Kind::Expect || c.kind == ScriptCommand::Kind::Until)
            lines.insert(c.argument);
    return lines;
}

int ScriptPlayer::framesFor(double seconds) const {
    return static_cast<int>(std::lround(seconds * m_fps));
}

void ScriptPlayer::fail(const std::string& what) {
    m_failure = m_name + ":" + std::to_string(current().line) + ": " + what;
}

// The full-screen ad's buttons are no objects of the scene: they sit where
// the ad layer puts them on this screen.
std::optional<Vec2> ScriptPlayer::adButton(std::string_view name) const {
    const bool close = name == kAdClose;
    if (!close && name != kAdSkip) return std::nullopt;
    const Vec2 screen = m_engine.app().screenSize();
    ads::AdHost* host = ads::AdHost::find(m_engine.core());
    const ads::AdLayer* layer = host ? &host->layer() : nullptr;
    const auto rect = !layer  ? std::nullopt
                      : close ? layer->closeButtonRect(screen)
                              : layer->skipButtonRect(screen);
    if (!rect)
        throw MissingObject("the full-screen ad's " + std::string(name) + " button is not showing");
    return Vec2{rect->x + rect->w / 2, rect->y + rect->h / 2};
}

Vec2 ScriptPlayer::resolve(const ScriptTarget& target) {
    if (target.objectName.empty())
        return m_engine.render().worldToScreen({target.world.x, target.world.y, 0});
    GameObject* o = m_engine.graph().find(target.objectName);
    if (!o) {
        if (const std::optional<Vec2> button = adButton(target.objectName)) return *button;
        throw MissingObject::named(target.objectName);
    }
    return m_engine.render().screenPointOf(*o);
}

// The next `until` looks after the matched line, so two lines of one frame
// can be waited for one after the other.
bool ScriptPlayer::matchUntil(const std::string& line) {
    const std::size_t at = m_engine.log().findSince(m_untilFrom, line);
    if (at >= m_engine.log().size()) return false;
    m_untilFrom = at + 1;
    return true;
}

bool ScriptPlayer::aimed(std::size_t index) const {
    using K = ScriptCommand::Kind;
    return m_hand && m_commands[index].kind == K::Drag && index + 1 < m_commands.size() &&
           m_commands[index + 1].kind == K::Until;
}

// The press stays on A, resolved anew each try; the release misses B by the
// hand's Gaussian, except on the exact drag after the noisy tries.
void ScriptPlayer::beginAimedDrag(const ScriptCommand& drag) {
    if (m_try == 0) {
        m_try = 1;
        m_drops.push_back({drag.line, drag.text, 0});
    }
    m_pressedAim = {};
    if (!drag.a.objectName.empty()) m_pressedAim = m_engine.graph().find(drag.a.objectName)->id();
    if (m_try > AimedDrop::kNoisyTries) return;
    const Vec2 miss = m_hand->miss();
    const Vec2 origin = m_engine.render().worldToScreen({0, 0, 0});
    const Vec2 moved = m_engine.render().worldToScreen({miss.x, miss.y, 0});
    m_to += moved - origin;
}

// Back to the drag whose until ran out; false when its tries are spent.
bool ScriptPlayer::retryAimedDrag() {
    if (m_try == 0 || m_try >= AimedDrop::kExactOnly) return false;
    ++m_try;
    --m_index;
    m_begun = false;
    m_frame = 0;
    m_elapsed = 0;
    return true;
}

// An item that cannot be picked up where it lies (under another object's
// collider) fails the run, not only the drop.
void ScriptPlayer::checkPress(const ScriptCommand& drag) {
    if (!m_pressedAim.valid()) return;
    const GameObject* pressed = m_engine.pointer().world().pressedObject();
    for (const GameObject* o = pressed; o; o = o->parent())
        if (o->id() == m_pressedAim) return;
    fail("the press on " + drag.a.objectName + " went to " +
         (pressed ? pressed->name() : std::string("nothing in the world")));
}

std::string ScriptPlayer::describe(const AimedDrop& drop) const {
    std::string what =
        "child: " + m_name + ":" + std::to_string(drop.line) + " " + drop.drag + ": ";
    if (drop.tries == 0) return what + "not taken";
    if (drop.tries == AimedDrop::kExactOnly)
        return what + "taken only by the exact drag after " +
               std::to_string(AimedDrop::kNoisyTries) + " tries";
    return what + "taken on try " + std::to_string(drop.tries);
}

void ScriptPlayer::printAimedDrops(std::ostream& out) const {
    if (!m_hand) return;
    for (const AimedDrop& drop : m_drops) out << describe(drop) << '\n';
}

void ScriptPlayer::next() {
    if (current().kind == ScriptCommand::Kind::Until && m_try > 0) {
        m_drops.back().tries = m_try;
        m_try = 0;
    }
    ++m_index;
    m_begun = false;
    m_frame = 0;
    m_elapsed = 0;
}

// A command's frames are its game time in frames of 1/fps s. Frames of
// exactly that length (headless, a script watched in a window) count one by
// one; longer ones (real input in a window that cannot keep the pace) count
// as the frames they last, but never past the command's last frame, which
// lets go of what the command holds.
void ScriptPlayer::advanceFrame() {
    m_elapsed += m_engine.timeline().frameTicks();
    const auto byTime = static_cast<int>(m_elapsed * m_fps / kTicksPerSecond);
    int frame = std::max(m_frame + 1, byTime);
    if (frame >= m_frames && m_frame < m_frames - 1) frame = m_frames - 1;
    m_frame = frame;
}

// Starts the current command; false if it is done at once (or failed).
bool ScriptPlayer::begin() {
    const ScriptCommand& c = current();
    using K = ScriptCommand::Kind;
    m_begun = true;
    m_frame = 0;
    m_elapsed = 0;
    try {
        switch (c.kind) {
            case K::Wait:
                m_frames = framesFor(c.seconds);
                break;
            case K::Tap:
                m_from = resolve(c.a);
                m_frames = 2;
                break;
            case K::Press:
                m_from = resolve(c.a);
                m_frames = 1;
                break;
            case K::Move:
                m_from = m_pointer;
                m_to = resolve(c.a);
                m_frames = std::max(1, framesFor(c.seconds));
                break;
            case K::Release:
            case K::KeyBack:
                m_frames = 1;
                break;
            case K::Drag:
                m_from = resolve(c.a);
                m_to = resolve(c.b);
                if (aimed(m_index)) beginAimedDrag(c);
                m_frames = 2 + std::max(1, framesFor(c.seconds));
                break;
            case K::Scrub: {
                m_from = resolve(c.a);
                // World deltas to screen deltas through the camera.
                const Vec2 origin = m_engine.render().worldToScreen({0, 0, 0});
                const Vec2 moved = m_engine.render().worldToScreen({c.delta.x, c.delta.y, 0});
                m_to = {moved.x - origin.x, moved.y - origin.y};
                m_frames = 2 + std::max(1, framesFor(c.seconds));
                break;
            }
            case K::Until:
                m_frames = std::max(1, framesFor(c.seconds));
                if (matchUntil(c.argument)) return false;
                break;
            case K::Expect:
                if (!m_engine.log().containsSince(m_logStart, c.argument))
                    fail("expect \"" + shortened(c.argument) + "\": no such line has been logged");
                return false;
            case K::Audio: {
                Audio& audio = m_engine.audio();
                const bool on = c.argument == "music" ? audio.musicOn() : audio.soundsOn();
                if (on != c.on)
                    fail(shortened(c.text) + ": the " + c.argument + " switch is " +
                         (on ? "on" : "off"));
                return false;
            }
            case K::Screenshot: {
                const std::string error =
                    m_screenshot ? m_screenshot(c.argument) : "not available in this build";
                if (!error.empty())
                    fail("screenshot " + shortened(c.argument) + ": " + shortened(error, 300));
                return false;
            }
        }
    } catch (const MissingObject& e) {
        fail(shortened(c.text) + ": " + shortened(e.what(), 300));
        return false;
    }
    return m_frames > 0;
}

bool ScriptPlayer::beforeFrame() {
    if (m_releaseBack) {
        m_input->backKey(false);
        m_releaseBack = false;
    }
    while (m_failure.empty() && (m_index < m_commands.size() || askForMore())) {
        if (!m_begun && !begin()) {
            if (!m_failure.empty()) return false;
            next();
            continue;
        }
        frameInput();
        return true;
    }
    return false;
}

// The commands played are done with: the new ones take their place.
bool ScriptPlayer::askForMore() {
    if (!m_more) return false;
    std::vector<ScriptCommand> more = m_more();
    if (more.empty()) return false;
    m_commands = std::move(more);
    m_index = 0;
    m_begun = false;
    return true;
}

void ScriptPlayer::frameInput() {
    const ScriptCommand& c = current();
    ScriptInput& in = *m_input;
    using K = ScriptCommand::Kind;
    const int i = m_frame;  // 0-based frame of this command
    auto press = [&](Vec2 at) {
        m_pointer = at;
        in.pointerDown(at);
    };
    auto moveTo = [&](Vec2 at) {
        m_pointer = at;
        in.pointerMove(at);
    };
    switch (c.kind) {
        case K::Wait:
        case K::Until:
            break;
        case K::Tap:
            if (i == 0)
                press(m_from);
            else
                in.pointerUp();
            break;
        case K::Press:
            press(m_from);
            break;
        case K::Move:
            moveTo(mix(m_from, m_to, static_cast<float>(i + 1) / static_cast<float>(m_frames)));
            break;
        case K::Release:
            in.pointerUp();
            break;
        case K::KeyBack:
            in.backKey(true);
            m_releaseBack = true;
            break;
        case K::Drag:
            if (i == 0)
                press(m_from);
            else if (i == m_frames - 1)
                in.pointerUp();
            else
                moveTo(mix(m_from, m_to, static_cast<float>(i) / static_cast<float>(m_frames - 2)));
            break;
        case K::Scrub:
            if (i == 0) {
                press(m_from);
            } else if (i == m_frames - 1) {
                in.pointerUp();
            } else {
                const float w = triangleWave(static_cast<float>(i) / static_cast<float>(m_fps));
                moveTo({m_from.x + m_to.x * w, m_from.y + m_to.y * w});
            }
            break;
        case K::Expect:
        case K::Audio:
        case K::Screenshot:
            break;
    }
}

void ScriptPlayer::afterFrame() {
    if (!m_failure.empty() || m_index >= m_commands.size() || !m_begun) return;
    const ScriptCommand& c = current();
    if (c.kind == ScriptCommand::Kind::Drag && m_frame == 0 && m_try > 0) {
        checkPress(c);
        if (!m_failure.empty()) return;
    }
    advanceFrame();
    if (c.kind == ScriptCommand::Kind::Until) {
        if (matchUntil(c.argument)) {
            next();
        } else if (m_frame >= m_frames && !retryAimedDrag()) {
            fail("until \"" + shortened(c.argument) + "\": not logged within " +
                 std::to_string(c.seconds).substr(0, 5) + " s");
        }
        return;
    }
    if (m_frame >= m_frames) next();
}

}  // namespace cc
