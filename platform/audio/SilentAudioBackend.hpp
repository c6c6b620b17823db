#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioBackend.hpp"
#include "platform/core/Time.hpp"

namespace cc {

// The back end of headless runs and tests: nothing is heard, but every play
// and stop is recorded, and a non-looping clip ends after its length (from a
// table, else 1 s) of the clock's time, as a device would end it.
class SilentAudioBackend : public AudioBackend {
public:
    using Clock = std::function<Ticks()>;

    struct Played {
        std::string clip;
        std::string source;
        AudioChannel channel = 0;
        bool loop = false;
        float volume = 1;
        bool audible = true;  // false when its group is muted or at zero volume
        AudioGroup group = AudioGroup::Effects;
        Ticks at = 0;
    };
    struct Stopped {
        std::string clip;
        std::string source;
        AudioChannel channel = 0;
        Ticks at = 0;
    };

    static constexpr double kDefaultClipSeconds = 1.0;

    explicit SilentAudioBackend(Clock clock);

    void play(AudioChannel channel, const AudioPlay& sound) override;
    void stop(AudioChannel channel) override;
    [[nodiscard]] bool isPlaying(AudioChannel channel) const override;
    void setMasterVolume(float volume) override { m_masterVolume = volume; }
    void setMuted(AudioGroup group, bool muted) override { m_muted[index(group)] = muted; }
    void setPaused(bool paused) override { m_paused = paused; }

    // Once the real clips' lengths are known, a clip without one has no
    // file: `report` hears of each such clip once, when it is first played.
    void reportUnknownClips(std::function<void(const std::string& clip)> report) {
        m_reportUnknown = std::move(report);
    }
    void setClipLength(std::string clip, double seconds);
    [[nodiscard]] double clipLength(std::string_view clip) const;

    // Every play, in order.
    [[nodiscard]] const std::vector<Played>& plays() const { return m_plays; }
    // Stops that cut a sound still playing (stopping a silent channel is no event).
    [[nodiscard]] const std::vector<Stopped>& stops() const { return m_stops; }
    // How many times the clip was started (by any source, or by the named one).
    [[nodiscard]] int playCount(std::string_view clip) const;
    [[nodiscard]] int playCount(std::string_view clip, std::string_view source) const;
    // Channels playing now, in channel order.
    [[nodiscard]] std::vector<AudioChannel> playingChannels() const;
    [[nodiscard]] float masterVolume() const { return m_masterVolume; }
    [[nodiscard]] bool muted(AudioGroup group) const { return m_muted[index(group)]; }
    [[nodiscard]] bool paused() const { return m_paused; }
    void clearRecords();

private:
    struct Voice {
        std::string clip;
        std::string source;
        bool loop = false;
        Ticks end = 0;
    };
    [[nodiscard]] bool sounding(const Voice& voice) const;
    static std::size_t index(AudioGroup group) { return static_cast<std::size_t>(group); }

    Clock m_clock;
    std::unordered_map<AudioChannel, Voice> m_voices;
    std::unordered_map<std::string, double> m_lengths;
    std::function<void(const std::string&)> m_reportUnknown;
    std::unordered_set<std::string> m_reported;
    std::vector<Played> m_plays;
    std::vector<Stopped> m_stops;
    float m_masterVolume = 1;
    std::array<bool, 2> m_muted{};  // by group
    bool m_paused = false;
};

}  // namespace cc
