// Asks fontconfig which font files are installed; `FontLibrary` in Platform/Ui/Text/FontLibrary.cpp chooses among them.

#include "Platform/Graphics/Files/InstalledFonts.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace ZEVO::Platform {

std::optional<InstalledFace> MatchInstalledFamily(FcConfig* installed, const std::string& family, bool bold)
{
    if (!installed)
        return std::nullopt;
    const auto* const name = reinterpret_cast<const FcChar8*>(family.c_str());
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), &FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY, name);
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // Both substitutions must come before `FcFontMatch`: they apply the configuration's rules and
    // fill in the values that the pattern leaves open.
    FcConfigSubstitute(installed, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(FcFontMatch(installed, pattern.get(), &result),
                                                                        &FcPatternDestroy);

    FcChar8* found = nullptr;
    FcChar8* file = nullptr;
    // `found` and `file` point into `match`, which owns them, so the path is copied into `face`
    // before `match` goes.
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &found) != FcResultMatch ||
        FcStrCmpIgnoreCase(found, name) != 0 || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    InstalledFace face{.File = reinterpret_cast<const char*>(file)};
    // The result is ignored, since `Index` keeps its 0 when the pattern has no index.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &face.Index);
    int weight = 0;
    face.IsBold = FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight) == FcResultMatch && weight >= FC_WEIGHT_BOLD;
    return face;
}

} // namespace ZEVO::Platform
