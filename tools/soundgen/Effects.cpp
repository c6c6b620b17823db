#include "tools/soundgen/Effects.hpp"

#include <cmath>

#include "tools/soundgen/Synth.hpp"
#include "tools/soundgen/Timbres.hpp"

namespace soundgen::effects {

namespace {

// The decay can leave some sound at the last sample; the 10 ms fade afterwards takes it down so
// that the end does not click. The signal comes by value, so the caller's copy is untouched.
Signal shaped(Signal s, double attack, double decay) {
    envelope(s, attack, decay);
    fadeOut(s, 0.01);
    return s;
}

// A filtered noise burst: the body of scrapes, swishes and chops.
Signal hiss(double seconds, double centreHz, double q, std::uint32_t seed) {
    Rng rng(seed);
    Signal s = noise(seconds, rng);
    bandPass(s, centreHz, q);
    return s;
}

}  // namespace

Signal pickUp() {
    Signal out = shaped(glide(420, 1150, 0.13), 0.003, 0.05);
    // Runs from 0.05 to 0.11 s, inside the first glide's 0.13 s, so the sound gets no longer.
    mixInto(out, shaped(glide(1300, 1700, 0.06), 0.002, 0.02), 0.05, 0.5f);
    return out;
}

Signal capPop() {
    // The squeak ends at 0.07 s and the pop starts at 0.08, a short gap that sets the two apart.
    // The low glide at 0.085 s gives the pop some body and runs on to 0.165 s.
    Signal out = shaped(glide(900, 1500, 0.07), 0.004, 0.02);
    Signal pop = hiss(0.05, 2600, 1.5, 47);
    envelope(pop, 0.0005, 0.01);
    mixInto(out, pop, 0.08, 1.2f);
    mixInto(out, shaped(glide(520, 260, 0.08), 0.001, 0.03), 0.085, 0.6f);
    return out;
}

Signal drop(int which) {
    // Only 1 to 3 have cases of their own; every other number gets the boing.
    switch (which) {
        case 1: {  // a soft thud on the table
            Signal out = shaped(glide(230, 70, 0.28), 0.002, 0.08);
            Signal click = hiss(0.02, 1800, 0.7, 11);
            envelope(click, 0.0005, 0.004);
            mixInto(out, click, 0, 0.4f);
            return out;
        }
        case 2: {  // a plop into the bowl
            Signal out = shaped(glide(260, 950, 0.09), 0.001, 0.035);
            mixInto(out, shaped(glide(600, 1400, 0.05), 0.001, 0.015), 0.07, 0.35f);
            return out;
        }
        case 3: {  // a wooden tock, and a smaller bounce
            Signal out;
            for (int hit = 0; hit < 2; ++hit) {
                Signal tock = shaped(glide(760, 700, 0.08), 0.0005, 0.025);
                // The seed changes with the hit, 31 and then 32, so the bounce is not an exact
                // copy of the first knock.
                Signal knock = hiss(0.05, 1100, 6, 31 + hit);
                envelope(knock, 0.0005, 0.012);
                mixInto(tock, knock, 0, 1.5f);
                // The second hit starts at 0.13 s, after the first has ended at 0.08, and at less
                // than half its level.
                mixInto(out, tock, hit * 0.13, hit == 0 ? 1.0f : 0.45f);
            }
            return out;
        }
        default: {  // a springy boing
            Signal out(samples(0.45));
            // The pitch moves, so the phase is summed sample by sample. Taking sin(2 * kPi * hz *
            // t) with a changing hz would bend the pitch wrongly.
            double phase = 0;
            for (std::size_t i = 0; i < out.size(); ++i) {
                const double t = static_cast<double>(i) / kRate;
                // The pitch swings round 260 Hz 11 times a second, and the swing dies away. At the
                // first crest, t = 1/44 s, the decay factor is about 0.88, which gives roughly 383
                // Hz.
                const double hz = 260 + 140 * std::sin(2 * kPi * 11 * t) * std::exp(-t / 0.18);
                phase += 2 * kPi * hz / kRate;
                out[i] = static_cast<float>(std::sin(phase) + 0.2 * std::sin(2 * phase));
            }
            return shaped(out, 0.002, 0.13);
        }
    }
}

Signal door() {
    // A cupboard door: a short airy swing, then a soft knock as it meets the frame.
    Signal swing = hiss(0.3, 700, 1.2, 41);
    for (std::size_t i = 0; i < swing.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(swing.size());
        // u runs from 0 to just under 1, so the half sine starts at nothing, peaks at 0.6 midway
        // and returns to almost nothing. The swing needs no separate envelope.
        swing[i] *= static_cast<float>(std::sin(kPi * u) * 0.6);
    }
    Signal creak(samples(0.22));
    double phase = 0;
    for (std::size_t i = 0; i < creak.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch wavers between 270 and 390 Hz. Its third harmonic, added below, therefore lies
        // between 810 and 1170 Hz, around the band-pass centre of 900, and so stands out against
        // the stronger fundamental.
        phase += 2 * kPi * (330 + 60 * std::sin(2 * kPi * 7 * t)) / kRate;
        creak[i] = static_cast<float>(std::sin(phase) * 0.6 + std::sin(3 * phase) * 0.2);
    }
    bandPass(creak, 900, 2);
    envelope(creak, 0.04, 0.12);
    Signal knock = shaped(glide(180, 90, 0.12), 0.001, 0.04);
    Signal out;
    mixInto(out, swing, 0);
    mixInto(out, creak, 0.02, 1.2f);
    // Lands just before the swing ends at 0.3 s, so no gap opens between them.
    mixInto(out, knock, 0.27);
    return out;
}

Signal cut() {
    // The knife swishes down and chops into the dough.
    Signal swish = hiss(0.09, 3500, 1.5, 51);
    envelope(swish, 0.06, 0.02);
    Signal chop = hiss(0.05, 2500, 0.8, 52);
    envelope(chop, 0.0005, 0.01);
    Signal thunk = shaped(glide(170, 85, 0.1), 0.001, 0.03);
    Signal out;
    mixInto(out, swish, 0, 0.6f);
    // Chop and thunk start together at 0.08 s, while the swish is still dying away; moved apart,
    // they would be heard as two blows.
    mixInto(out, chop, 0.08);
    mixInto(out, thunk, 0.08, 0.9f);
    return out;
}

Signal whisk() {
    // Quick strokes round the bowl, each with a faint ring of wire on glass.
    Signal out;
    for (int stroke = 0; stroke < 6; ++stroke) {
        // Even strokes are centred on 5200 Hz and odd ones on 4200, like a whisk going to and fro,
        // and each has its own seed. A stroke lasts 0.12 s and the next starts after 0.14, which
        // leaves a small gap.
        Signal s = hiss(0.12, stroke % 2 ? 4200 : 5200, 2, 61 + static_cast<std::uint32_t>(stroke));
        envelope(s, 0.03, 0.03);
        Signal ring = shaped(glide(3100 + stroke * 40, 3050, 0.06), 0.001, 0.02);
        mixInto(s, ring, 0.02, 0.15f);
        mixInto(out, s, stroke * 0.14);
    }
    return out;
}

Signal spatula() {
    // Two smooth scrapes round the bowl's side.
    Signal out;
    for (int stroke = 0; stroke < 2; ++stroke) {
        Signal s = hiss(0.32, 1200 + stroke * 300, 2.5, 71 + static_cast<std::uint32_t>(stroke));
        lowPass(s, 3000);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double u = static_cast<double>(i) / static_cast<double>(s.size());
            // The half sine fades each scrape in and out. The ripple counts in u, not in seconds:
            // 23 ripples per stroke, or about 72 a second over 0.32 s, so a longer stroke would
            // ripple more slowly.
            s[i] *= static_cast<float>(std::sin(kPi * u) * (1 + 0.3 * std::sin(2 * kPi * 23 * u)));
        }
        // Strokes start 0.3 s apart but last 0.32, so they overlap slightly and the scraping does
        // not stop.
        mixInto(out, s, stroke * 0.3);
    }
    return out;
}

Signal rollingPin() {
    // A low wooden rumble that swells and fades as the pin rolls.
    Rng rng(81);
    Signal rumble = noise(1.0, rng);
    lowPass(rumble, 260);
    // A second pass cuts what lies above 260 Hz more steeply than one pass does.
    lowPass(rumble, 260);
    // Must be as long as the rumble, since the loop below indexes both by the same i.
    Signal body = glide(75, 68, 1.0);
    Signal out(rumble.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(out.size());
        const double swell = std::sin(kPi * u);
        const double bumps = 0.8 + 0.2 * std::sin(2 * kPi * 9 * u);
        // Two low passes leave little of the noise, hence the factor of 6 against 0.5 for the
        // tone.
        out[i] = static_cast<float>((rumble[i] * 6 + body[i] * 0.5) * swell * bumps);
    }
    return out;
}

Signal oven() {
    // The oven door's hush, then the timer's ding.
    Signal hush = hiss(0.35, 400, 0.8, 91);
    envelope(hush, 0.1, 0.08);
    Signal out;
    mixInto(out, hush, 0, 0.5f);
    mixInto(out, note(timbres::bell(), 1568, 1.4), 0.25);
    // A faint second bell a fifth higher, at 2352 Hz, colours the ding.
    mixInto(out, note(timbres::bell(), 1568 * 1.5, 1.2), 0.25, 0.2f);
    return out;
}

Signal taskDone() {
    // Up the major chord, then the whole chord held, with a bell on top.
    const double up[] = {60, 64, 67, 72};
    Signal out;
    // Notes start every 0.12 s and ask for 0.16, so each runs into the next; the last starts at
    // 0.36 s, ahead of the chord at 0.5.
    for (int i = 0; i < 4; ++i)
        mixInto(out, note(timbres::horn(), midiToHz(up[i]), 0.16), i * 0.12);
    for (double m : {60.0, 64.0, 67.0, 72.0})
        mixInto(out, note(timbres::horn(), midiToHz(m), 0.9), 0.5, 0.6f);
    mixInto(out, note(timbres::bell(), midiToHz(84), 1.0), 0.5, 0.5f);
    return out;
}

Signal tryAgain() {
    Signal out;
    mixInto(out, note(timbres::marimba(), midiToHz(67), 0.22), 0);
    mixInto(out, note(timbres::marimba(), midiToHz(64), 0.35), 0.18, 0.85f);
    lowPass(out, 2500);
    return out;
}

Signal sparkle() {
    // Tiny high pings, falling like the sparkle stars.
    const double pentatonic[] = {96, 93, 91, 88, 86, 84, 81, 79};
    Rng rng(101);
    Signal out;
    for (int i = 0; i < 10; ++i) {
        // Only i = 1, 5 and 7 drop an octave: multiples of 3 are exempt, and for other even i the
        // term is 0. So the notes begin 96, 81, 91, 88. The last two pings wrap round to the top
        // of the list.
        const double hz = midiToHz(pentatonic[static_cast<std::size_t>(i) % 8] +
                                   (i % 3 == 0 ? 0 : -12 * (i % 2)));
        Timbre t{{{1, 1, 1}, {2.76, 0.2, 0.4}}, 0.001, 0.07, 0.02};
        // The random delay stays below the 0.055 s spacing, so the pings keep their order. Gain
        // falls from 1 to 0.46.
        mixInto(out, note(t, hz, 0.25), i * 0.055 + rng.between(0, 0.02), 1.0f - i * 0.06f);
    }
    return out;
}

Signal tapToContinue() {
    Signal out;
    mixInto(out, note(timbres::marimba(), midiToHz(79), 0.4), 0);
    mixInto(out, note(timbres::marimba(), midiToHz(84), 0.5), 0.12);
    return out;
}

Signal click() {
    Signal out = shaped(glide(1900, 1500, 0.06), 0.0005, 0.012);
    Signal tick = hiss(0.012, 3200, 1.2, 29);
    envelope(tick, 0.0003, 0.003);
    mixInto(out, tick, 0, 0.5f);
    return out;
}

Signal shutter() {
    // Click, then clack: the shutter opens with a bright tick and its
    // mirror drops back a tenth of a second later, lower and fuller.
    Signal open = hiss(0.025, 4200, 1.5, 61);
    envelope(open, 0.0004, 0.006);
    Signal close = hiss(0.05, 1800, 1.0, 67);
    envelope(close, 0.0006, 0.015);
    Signal thump = shaped(glide(420, 220, 0.05), 0.0005, 0.015);
    Signal out;
    mixInto(out, open, 0);
    mixInto(out, shaped(glide(2600, 2200, 0.02), 0.0003, 0.004), 0, 0.4f);
    mixInto(out, close, 0.1);
    mixInto(out, thump, 0.1, 0.7f);
    fadeOut(out, 0.01);
    return out;
}

}  // namespace soundgen::effects
