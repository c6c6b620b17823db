// The desktop asks fontconfig, as every other program on the system does.
#include <fontconfig/fontconfig.h>

#include <memory>

#include "platform/render/FontFile.hpp"

namespace cc {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* fcText(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

// Any of the face's names for it (a face may carry several, one a language).
bool named(FcPattern& face, const char* object, const std::string& wanted) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(&face, object, i, &value) == FcResultMatch; ++i)
        if (FcStrCmpIgnoreCase(value, fcText(wanted)) == 0) return true;
    return false;
}

}  // namespace

std::string systemFontFile(const std::string& family, const std::string& style) {
    PatternPtr wanted(FcPatternCreate());
    if (!wanted || !FcPatternAddString(wanted.get(), FC_FAMILY, fcText(family)) ||
        !FcPatternAddString(wanted.get(), FC_STYLE, fcText(style)) ||
        !FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern))
        return {};
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    PatternPtr face(FcFontMatch(nullptr, wanted.get(), &result));
    // fontconfig answers with its nearest face, of another family or style
    // where the system has not the one asked for.
    if (!face || result != FcResultMatch || !named(*face, FC_FAMILY, family) ||
        !named(*face, FC_STYLE, style))
        return {};
    FcChar8* file = nullptr;
    if (FcPatternGetString(face.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
    return reinterpret_cast<const char*>(file);
}

}  // namespace cc
