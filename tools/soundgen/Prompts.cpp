#include "tools/soundgen/Prompts.hpp"

#include <cstdio>
#include <optional>

#include "tools/soundgen/Synth.hpp"
#include "tools/soundgen/Timbres.hpp"

namespace soundgen::prompts {

const std::vector<Prompt>& all() {
    static const std::vector<Prompt> table = {
        {"prompt-open-cupboard", "Open the cupboard!"},
        {"prompt-open-fridge", "Open the fridge!"},
        {"prompt-bring-bowl", "Bring the bowl over!"},
        {"prompt-take-icing", "Take the icing!"},
        {"prompt-tap-here", "Tap here!"},
        {"prompt-put-in-place", "Put it in its place!"},
    };
    return table;
}

namespace {

// Two soft rising notes, pitched by the prompt's place in the table, so no
// two prompts chime alike.
Signal lookHere(const Prompt& prompt) {
    std::size_t index = 0;
    while (index < all().size() && all()[index].name != prompt.name) ++index;
    const double root = 67 + static_cast<double>(index % 6);
    Signal out;
    mixInto(out, note(timbres::bell(), midiToHz(root), 0.3), 0);
    mixInto(out, note(timbres::bell(), midiToHz(root + 5), 0.5), 0.16, 0.9f);
    return out;
}

}  // namespace

Signal spoken(const Prompt& prompt, const SpeechTools& tools) {
    std::string why;
    std::optional<Signal> voice = speak(tools, prompt.words, why);
    if (!voice) {
        if (tools.available())
            std::fprintf(stderr, "soundgen: \"%s\": %s; a chime instead\n", prompt.words.c_str(),
                         why.c_str());
        return lookHere(prompt);
    }
    // Trimming the silence cuts into the first and last sound: ease them in and out.
    fadeIn(*voice, 0.006);
    fadeOut(*voice, 0.02);
    return *voice;
}

}  // namespace soundgen::prompts
