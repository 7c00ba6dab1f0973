#pragma once

// The level to play and how to play it: its folder or catalogue, replay, project settings, data handed over and used
// units.

#include "Engine/Player/Modules/LevelContent.h"
#include "Platform/Core/Files.h"

#include <functional>

namespace ZEVO::Engine::Data {
class SharedData;
}

namespace ZEVO::Engine::Player {

/// The level to play, and how to play it.
struct LevelSource : LevelContent {
    /// For display.
    std::string LevelName;
    std::string BaseLevelEntry;
    /// If set, this replay is played in place of the level.
    std::string ReplayFilePath;

    /// An object that the level's scripts get as their trigger context, or null.
    Platform::Json DataContext;
    std::function<void(const std::string& level, Data::SharedData&)> OnAfterDataLoad;

    /// The level is played without the game's own upgrades, cards and in-game atlas.
    bool NoTolvane = false;
    bool DisableNavmeshObstaclesInRvo = false;
    bool ThrowTriggerErrorAsException = false;
    /// Above 0, it fixes the simulation's pace to this multiple.
    float OverrideUpdateFrequency = 0;

    bool PortraitMode = false;
    bool SimulateTouchInputWithMouseInput = false;
    /// Pairs of a language and the font that replaces the default one in it.
    std::vector<std::pair<std::string, std::string>> OverrideFontData;

    // Local answers in place of the online services.
    bool SimulateOnline = false;
    /// In seconds; 0 or less means 1.
    double SimulateNetworkLatency = 0;
    bool SimulateAds = false;
    std::optional<int> SimulateGems;
    bool SimulateServerTime = false;
    bool SimulateLeaderBoard = false;
    std::string SimulateUserId;
    double SimulateLeaderBoardTopScore = 0;
    int SimulateLeaderBoardGroup = 0;

    // Carried for the game around the level.
    int ModifiedCreepLevel = 0;
    std::string ModifiedSaveData;
    std::vector<std::pair<std::string, std::string>> ModifiedMapSaveData;
    std::string Multiplayer;
    std::vector<std::string> TransitionMaps;
};

/// A level without definitions, scripts or ground.
LevelSource CreateEmptyLevel(const ProjectSettingsMessage& projectSettings);

/// Plays the level with these settings, as a level made from them is played: with their portrait flag and their font
/// overrides.
void UseProjectSettings(LevelSource& source, const ProjectSettingsMessage& projectSettings);
/// Replaces the source's override fonts with the settings' ones, in their order.
void UseOverrideFonts(LevelSource& source, const ProjectSettingsMessage& projectSettings);

/// The file of a level's folder that holds the project settings the level is played with on its own, in the JSON form
/// of their message.
inline constexpr std::string_view ProjectSettingsFile = "ProjectSettings.json";
/// Null when the folder has no such file. Throws, naming the file, when it cannot be read.
std::shared_ptr<ProjectSettingsMessage> ReadProjectSettingsFile(const Platform::Path& levelFolder);

/// The list under "PlayLevelUsedUnits"; empty unless that is a list of texts.
std::vector<std::string> UsedUnitsOf(const Platform::Json& dataContext);

} // namespace ZEVO::Engine::Player
