/*
 * Checks the life of particle bursts: what they start with, how they move and fade, and when they
 * are gone. A small helper struct builds a fresh engine and effect, so a burst does not carry over
 * from one test to the next. Playing the effect spawns its particles at once, and stepping the
 * engine then ages and moves them.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.hpp"
#include "platform/render/ParticleEffect.hpp"

namespace {

struct Burst {
    cc::Engine engine;
    cc::GameObject& spot = engine.graph().create("Sparkle");
    cc::ParticleEffect& effect = spot.add<cc::ParticleEffect>();

    Burst() {
        spot.setPosition({3, 2, 0});
        effect.count = 12;
        effect.lifetime = 0.5f;
        effect.speed = 4;
        effect.gravity = -10;
    }
};

TEST(ParticleEffect, BurstLivesFallsFadesAndEnds) {
    Burst b;
    EXPECT_FALSE(b.effect.playing());
    b.effect.play();
    EXPECT_EQ(b.effect.burstCount(), 1);
    ASSERT_EQ(b.effect.liveParticles(), 12u);
    for (const cc::Particle& p : b.effect.particles()) {
        EXPECT_EQ(p.position, (cc::Vec3{3, 2, 0}));
        EXPECT_LE(p.velocity.length(), 4.0f + 1e-4f);
        EXPECT_GT(p.velocity.length(), 0.0f);
        EXPECT_LE(p.lifetime, 0.5f);
        EXPECT_FLOAT_EQ(p.alpha(), p.color.a);
    }
    // Copied before the step, since stepping changes the particle itself. A step lasts 1/60 s, so
    // a gravity of -10 takes about 0.167 off the upward speed.
    const float vy0 = b.effect.particles()[0].velocity.y;
    b.engine.step();
    const cc::Particle& p = b.effect.particles()[0];
    EXPECT_NEAR(p.velocity.y, vy0 - 10.0f / 60, 1e-4) << "gravity pulls down";
    EXPECT_LT(p.alpha(), p.color.a) << "it fades";
    b.spot.setPosition({-5, -5, 0});
    b.engine.step();
    // After two steps a star with a speed of at most 4 has moved about 0.13 units, while the
    // object has jumped more than 10 units away.
    EXPECT_LT(cc::distance(b.effect.particles()[0].position, {3, 2, 0}), 1.0f)
        << "stars stay where they burst";
    // No particle lives longer than 0.5 s, so 0.6 s more outlasts the whole burst.
    b.engine.run(0.6);
    EXPECT_EQ(b.effect.liveParticles(), 0u);
    EXPECT_FALSE(b.effect.playing());
}

TEST(ParticleEffect, BurstsAddUpAndDisablingClears) {
    Burst b;
    b.effect.play();
    b.engine.step();
    b.effect.play();
    EXPECT_EQ(b.effect.burstCount(), 2);
    EXPECT_EQ(b.effect.liveParticles(), 24u);
    // No step follows, so the particles must go as soon as the object is deactivated.
    b.spot.setActive(false);
    EXPECT_EQ(b.effect.liveParticles(), 0u);
}

TEST(ParticleEffect, PlayableByNameAndRepeatable) {
    auto positionsAfterBurst = [] {
        Burst b;
        const auto* op = b.engine.types().byName("ParticleEffect")->operation("play");
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void and this
        // lambda returns the positions.
        EXPECT_NE(op, nullptr);
        op->call(b.effect, {});
        b.engine.run(0.2);
        std::vector<float> xs;
        for (const auto& p : b.effect.particles()) xs.push_back(p.position.x);
        return xs;
    };
    const auto first = positionsAfterBurst();
    // Two empty lists would be equal as well, so the comparison below needs particles still alive
    // after 0.2 s.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, positionsAfterBurst()) << "a run repeats exactly";
}

TEST(ParticleEffect, NoCountNoStars) {
    Burst b;
    b.effect.count = -3;
    b.effect.play();
    EXPECT_EQ(b.effect.liveParticles(), 0u);
}

}  // namespace
