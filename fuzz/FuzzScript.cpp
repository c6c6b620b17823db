// Any bytes as a runner script: parsed, or one ScriptError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/runner/Script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        (void)cc::parseScript(text, "fuzz.txt");
    } catch (const cc::ScriptError&) {
    }
    return 0;
}
