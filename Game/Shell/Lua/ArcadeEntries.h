#pragma once

// What a launch address asks for (`ArcadeLaunch`, parsed by `ParseArcadeLaunch` in ArcadeEntries.cpp), and the scenes
// `ArcadeEntry` and `ArcadeMapEntry` that it starts.

#include "Platform/Scene/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace ZEVO::Tolvane {

class ShellScenes;

/// What a launch address "zevo://...?id=42&name=...&token=..." asks for.
struct ArcadeLaunch {
    std::int32_t Id = 0;
    std::string Name;
    std::optional<std::string> Token;
};

/// Reads a launch address: the parameters after its first "?", split at "&", each exactly one "=", values
/// percent-decoded, names in any case, the first value of a name counting. Nothing when "id" is no whole number.
std::optional<ArcadeLaunch> ParseArcadeLaunch(std::string_view argument);
/// The launch address with the value of every "token" replaced by "***", for the log.
std::string MaskToken(std::string_view argument);

/// Starts the arcade build: switches on arcade mode and goes on to the launch scene.
class ArcadeEntry : public Platform::Component {
public:
    static constexpr std::string_view SceneName = "ArcadeEntry";

protected:
    void OnCreate() override;
};

/// Starts one project of the platform in the arcade build, from the first launch address among the program's
/// arguments; quits when there is none that it can read.
class ArcadeMapEntry : public Platform::Component {
public:
    static constexpr std::string_view SceneName = "ArcadeMapEntry";

    /// The program's command-line arguments; the program sets them before the entry scene loads.
    static inline std::vector<std::string> Arguments;

protected:
    void OnCreate() override;
};

/// Offers the scenes "ArcadeEntry" and "ArcadeMapEntry", each made of its entry alone.
void RegisterArcadeScenes(ShellScenes& scenes);

/// Hands the program's arguments to `ArcadeMapEntry`; gives the scene to start in when one of them is a launch
/// address, and nothing otherwise.
std::optional<std::string> TakeLaunchAddresses(const std::vector<std::string>& arguments);

} // namespace ZEVO::Tolvane
