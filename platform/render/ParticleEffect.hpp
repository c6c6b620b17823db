#pragma once

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Reflect.hpp"

namespace cc {

// One star of a burst, in world units.
struct Particle {
    Vec3 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float rotation = 0;  // degrees, for the star's spin
    float size = 0.15f;
    Color color{1, 1, 1, 1};

    // Fades out over its life.
    [[nodiscard]] float alpha() const {
        return lifetime > 0 ? color.a * (1 - clamp01(age / lifetime)) : 0;
    }
};

// A burst of small stars from the object's world position. The stars live
// in the world (moving the object later does not drag them along), fall
// with gravity and fade out; disabling the effect clears them. Each effect
// has its own seeded random sequence, so runs repeat exactly.
class ParticleEffect : public Component {
public:
    static constexpr std::string_view typeName = "ParticleEffect";
    static constexpr int kMaxParticles = 1000;  // per burst

    int count = 16;
    float lifetime = 0.8f;  // seconds
    float speed = 3.0f;     // world units a second, the fastest star
    float gravity = -6.0f;  // world units a second squared, along y
    float size = 0.15f;
    float spin = 180.0f;  // degrees a second, the fastest star
    std::vector<Color> colors{{1.0f, 0.85f, 0.25f, 1}, {1, 1, 1, 1}, {1.0f, 0.55f, 0.7f, 1}};
    int sortingOrder = 100;
    bool playOnEnable = false;
    int seed = 1;

    void play();
    void clear() { m_particles.clear(); }
    [[nodiscard]] const std::vector<Particle>& particles() const { return m_particles; }
    [[nodiscard]] std::size_t liveParticles() const { return m_particles.size(); }
    [[nodiscard]] int burstCount() const { return m_bursts; }
    [[nodiscard]] bool playing() const { return !m_particles.empty(); }

    // Called by the render model once a frame.
    void simulate(float dt);

    static void reflect(Reflect<ParticleEffect>& r);

protected:
    void awake() override { m_random.seed(static_cast<std::uint32_t>(seed)); }
    void onEnable() override {
        if (playOnEnable) play();
    }
    void onDisable() override { clear(); }

private:
    [[nodiscard]] float random01();

    std::vector<Particle> m_particles;
    std::minstd_rand m_random{1};
    int m_bursts = 0;
};

}  // namespace cc
