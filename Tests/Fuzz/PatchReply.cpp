// The server's answer to the data patch request, over a real loopback connection: a patch message, perhaps gzipped,
// whose files and texts are applied and cached when it was made for this version.

#include "Engine/Player/ZEVOPlayer.h"
#include "Game/Shell/Kernel/App.h"
#include "Game/Shell/Kernel/GameKernel.h"
#include "Game/Shell/Kernel/ShellSettings.h"
#include "Platform/Core/Preferences.h"
#include "Tests/Platform/Scene/Support/TestScene.h"
#include "Tests/Servers/HttpEndpoint.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

using namespace ZEVO;
using namespace ZEVO::Tolvane;

namespace {

/// A kernel whose server is an endpoint of this program, which answers every patch request with the input.
struct PatchSession {
    PatchSession()
    {
        Server.Server().Post("/patch", [this](const httplib::Request&, httplib::Response& response) {
            const std::scoped_lock lock(Mutex);
            response.set_content(Answer, "application/x-protobuf");
        });
        Server.Start();
        App::SetInstance(nullptr);
        Engine::Player::PlayerServices::Of(Game.Scene).DataDirectory = Game.ScratchFolder();
        Game.Scene.Service<Platform::Preferences>().SetString(ShellSettings::ServerAddressKey, Server.Url());
    }

    Testing::HttpEndpoint Server;
    std::mutex Mutex;
    std::string Answer;
    Testing::TestScene Game;
    GameKernel& Kernel = MonoSingleton<GameKernel>::Create(Game.Scene);
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static PatchSession session;
    {
        const std::scoped_lock lock(session.Mutex);
        session.Answer.assign(Platform::AsText(Platform::ByteSpan(data, size)));
    }
    // Each answer on its own, not after the last one's cache.
    std::error_code ignored;
    std::filesystem::remove(session.Game.ScratchFolder() / "patch.dat", ignored);

    bool complete = false;
    Platform::Routine patch = session.Kernel.DoPatchData({}, [&complete] { complete = true; });
    // The transfer gets on in the background.
    for (int steps = 0; patch.Step(); ++steps) {
        if (steps == 200000)
            std::abort(); // Ten seconds for an answer from this machine.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    if (!complete)
        std::abort();
    return 0;
}
