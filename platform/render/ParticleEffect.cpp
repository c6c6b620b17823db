/*
 * Throws bursts of particles and moves them until their lifetime is over. play() adds to the
 * particles still alive, and simulate() advances and removes them. The random draws come from one
 * sequence, so changing their number or order changes every later burst.
 */
#include "platform/render/ParticleEffect.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"

namespace cc {

// Both ends are possible, 0 and 1: the generator's lowest value is subtracted because it is not
// zero.
float ParticleEffect::random01() {
    return static_cast<float>(m_random() - std::minstd_rand::min()) /
           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

void ParticleEffect::play() {
    ++m_bursts;
    const Vec3 origin = object().position();
    // A count of zero or less skips the loop, and with it the division by n.
    const int n = std::max(count, 0);
    // With n = 16 the step is 22.5 degrees and the jitter stays within 13.5, leaving neighbours at
    // least 9 degrees apart.
    for (int i = 0; i < n; ++i) {
        // Evenly round the circle with some jitter, so a burst never clumps.
        const float angle =
            (static_cast<float>(i) + random01() * 0.6f) * 360.0f / static_cast<float>(n);
        const float s = speed * (0.5f + 0.5f * random01());
        Particle p;
        p.position = origin;
        p.velocity = rotate({s, 0}, angle);
        p.lifetime = lifetime * (0.7f + 0.3f * random01());
        p.rotation = random01() * 360.0f;
        p.size = size * (0.7f + 0.6f * random01());
        // random01() may return 1, which would index one past the end, hence the min. Without
        // colours the particle stays white.
        if (!colors.empty())
            p.color = colors[std::min(colors.size() - 1,
                                      static_cast<std::size_t>(random01() * colors.size()))];
        m_particles.push_back(p);
    }
}

void ParticleEffect::simulate(float dt) {
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position += Vec3(p.velocity * dt, 0);
        // Gravity leaves velocity.x alone, so a particle keeps its direction of spin for life.
        p.rotation += spin * dt * (p.velocity.x >= 0 ? 1.0f : -1.0f);
    }
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return p.age >= p.lifetime; }),
                      m_particles.end());
}

void ParticleEffect::reflect(Reflect<ParticleEffect>& r) {
    // A burst allocates its stars at once: bounded, so that no scene can exhaust memory.
    r.field("count", &ParticleEffect::count, Range<int>{0, kMaxParticles})
        .field("lifetime", &ParticleEffect::lifetime, Range<float>{0, 60})
        .field("speed", &ParticleEffect::speed, Range<float>{-1000, 1000})
        .field("gravity", &ParticleEffect::gravity, Range<float>{-1000, 1000})
        .field("size", &ParticleEffect::size, Range<float>{0, 100})
        .field("spin", &ParticleEffect::spin, Range<float>{-100000, 100000})
        .field("colors", &ParticleEffect::colors)
        .field("sortingOrder", &ParticleEffect::sortingOrder)
        .field("playOnEnable", &ParticleEffect::playOnEnable)
        .field("seed", &ParticleEffect::seed)
        .operation("play", &ParticleEffect::play);
}

}  // namespace cc
