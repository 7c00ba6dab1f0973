// A replay file: opened as `--replay` opens it, its level restored from the record, and its frames played out of the
// input proxy as the simulation takes them.
//
// An input whose first byte is odd is the record alone, put into an archive here: mutations of an archive seldom get
// past its checksums, and the record is where a replay's meaning lies.

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Player/Replays/ReplayMapData.h"
#include "Engine/Simulation/Input/ReplayInputProxy.h"
#include "Platform/Net/Archive.h"

#include <unistd.h>

using namespace ZEVO;
using namespace ZEVO::Engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The reader takes a path, as the program does; a file per process keeps parallel runs apart.
    static const Platform::Path file =
        std::filesystem::temp_directory_path() / ("zevo-fuzz-" + std::to_string(getpid()) + ".replay");
    if (size > 0 && data[0] % 2 == 1) {
        const Platform::ArchiveEntry record[] = {{"record.bytes", Platform::ByteSpan(data + 1, size - 1)}};
        Platform::WriteFile(file, Platform::WriteZip(record));
    } else {
        Platform::WriteFile(file, Platform::ByteSpan(data, size));
    }

    std::optional<Simulation::ReplayFile> replay;
    try {
        replay = Simulation::ReplayFile::Load(file);
        if (replay)
            replay->Validate();
    } catch (const std::runtime_error&) {
        return 0;
    }
    if (!replay)
        return 0;

    try {
        Data::SharedData level;
        Player::RestoreLevel(replay->Record.map_data(), level);
        level.LoadRoutes();
    } catch (const std::runtime_error&) {
    }

    // The loader stops with the reason at an error of either step, as it may.
    try {
        Simulation::ReplayInputProxy proxy(std::move(*replay));
        for (int frame = 0; frame < 10000 && !proxy.IsAtEnd(); ++frame)
            proxy.NextFrame();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
