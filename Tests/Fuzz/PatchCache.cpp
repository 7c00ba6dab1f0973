// The data patch as the game keeps it between starts: enciphered, gzipped, or plain, it is read back at launch and,
// if it was made for this version, its files and texts are applied.

#include "Engine/Player/ZEVOPlayer.h"
#include "Game/Shell/Kernel/App.h"
#include "Game/Shell/Kernel/GameKernel.h"
#include "Game/Shell/Kernel/ShellSettings.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Preferences.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

using namespace ZEVO;
using namespace ZEVO::Tolvane;

namespace {

/// A kernel without a server, so that a patch routine reads the cache and ends at once.
struct OfflineKernel {
    OfflineKernel()
    {
        App::SetInstance(nullptr);
        Engine::Player::PlayerServices::Of(Game.Scene).DataDirectory = Game.ScratchFolder();
        Game.Scene.Service<Platform::Preferences>().SetString(ShellSettings::ServerAddressKey, "");
    }

    Testing::TestScene Game;
    GameKernel& Kernel = MonoSingleton<GameKernel>::Create(Game.Scene);
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static OfflineKernel offline;
    Platform::WriteFile(offline.Game.ScratchFolder() / "patch.dat", Platform::ByteSpan(data, size));
    bool complete = false;
    Platform::Routine patch = offline.Kernel.DoPatchData({}, [&complete] { complete = true; });
    for (int steps = 0; patch.Step() && steps < 10; ++steps) {
    }
    if (!complete)
        std::abort(); // Offline, the routine has nothing to wait for.
    return 0;
}
