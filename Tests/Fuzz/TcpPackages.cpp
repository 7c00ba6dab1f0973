// The byte stream of the remote-call connection: cut into packages by their length prefixes, in pieces of any size as
// the socket hands them over, then paired with waiting calls or passed to the scripts as news, in the next update.

#include "Game/Online/NetworkManager.h"
#include "Game/Online/Rpc/PackagePacker.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace ZEVO;
using namespace ZEVO::Tolvane;

namespace {

struct Scripts : NetworkScripts {
    void Update() override {}
    void OnReceiveNotification(Platform::ByteSpan package) override { Notified += package.size(); }

    std::size_t Notified = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Testing::TestScene test;
    static Scripts scripts;

    // A new manager for each input, so that the ids of its calls start afresh.
    Platform::SceneObject& object = test.Scene.Create("Network");
    NetworkManager& network = object.Add<NetworkManager>();
    network.Initialize(scripts);
    for (int call = 0; call < 3; ++call)
        network.RegisterTcpRpcCallback([](const RpcResult&) {});

    PackagePacker packer([&network](Platform::Bytes body) { network.OnReceivePackage(std::move(body)); });
    FuzzedDataProvider input(data, size);
    while (input.remaining_bytes() > 0) {
        const std::vector<std::uint8_t> piece =
            input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(1, 4096));
        packer.Push(piece);
    }
    test.RunFrames(1, 0);
    object.DestroyNow();
    return 0;
}
