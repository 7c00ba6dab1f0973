// A piece of game data in protobuf's JSON form, compiled as the level packer compiles it. Whatever compiles must also
// make an image that the game reads back.

#include "Engine/Definitions/DataModule.h"
#include "Tools/DataCompiler/DataCompiler.h"

#include <cstdio>
#include <cstdlib>

using namespace ZEVO;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Tools::DataSource source{"Fuzz.json", std::string(Platform::AsText(Platform::ByteSpan(data, size)))};
    Platform::Bytes image;
    try {
        image = Tools::CompileModule({&source, 1});
    } catch (const std::exception&) {
        return 0;
    }
    try {
        Engine::Native::DataModule::FromImage("Fuzz", image);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "A compiled module does not read back: %s\n", error.what());
        std::abort();
    }
    return 0;
}
