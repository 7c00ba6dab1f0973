#pragma once

#include "Engine/Player/ZEVOPlayer.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"
#include "Tests/Platform/Graphics/Support/TestStage.h"

namespace ZEVO::Engine::Simulation {
struct SimContext;
}

namespace ZEVO::Testing {

/// A scene in which levels can be played, and a folder in which to write them.
class PlayerStage : public TestStage {
public:
    explicit PlayerStage(Backend backend = Backend::Null);

    /// Writes a packed module into the folder. `definitions` is a `DataFile` as JSON.
    void WriteModule(const std::string& path, std::string_view definitions = "{}", std::string_view script = "");
    Engine::Player::LevelSource OnDisk(std::string level) const;
    /// One of the levels that the build packs.
    static Engine::Player::LevelSource Sample(std::string level);

    /// Replaces the player with one that has scripts and has not started yet.
    Engine::Player::ZEVOPlayer& NewPlayer(Engine::Player::LevelSource source);
    /// Runs frames until the player has loaded or failed, and gives its failure.
    std::string FinishLoading();
    std::string Load(Engine::Player::LevelSource source);
    /// Runs rendered frames of one tick each.
    void Tick(int count = 1);

    Engine::Simulation::SimContext& Sim() const;
    int Frame() const;

    TempDirectory Folder;
    LogCapture Log;
    Platform::Handle<Engine::Player::ZEVOPlayer> Player;
};

} // namespace ZEVO::Testing
