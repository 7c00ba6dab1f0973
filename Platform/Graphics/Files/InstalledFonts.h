#pragma once

// The fonts that the system has installed, as fontconfig finds them.

#include <optional>
#include <string>

struct _FcConfig;

namespace ZEVO::Platform {

/// A face that fontconfig found installed.
struct InstalledFace {
    std::string File;
    /// The face's index within its file.
    int Index = 0;
    /// Whether its weight is bold or heavier: fontconfig gives the regular face when the family has no bold one.
    bool IsBold = false;
};

/// The installed face of exactly `family`, bold or regular as asked, or nothing when the family is not installed:
/// fontconfig offers its nearest font for any family, and only the family itself will do. `installed` may be null,
/// and then nothing is found.
std::optional<InstalledFace> MatchInstalledFamily(_FcConfig* installed, const std::string& family, bool bold);

} // namespace ZEVO::Platform
