// A project's archive as the platform serves it: a zip file whose manifest names the key and vector of its bundle,
// which is deciphered and unpacked to show that it is whole.

#include "Game/Online/Projects/PlatformManager.h"

using namespace ZEVO;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Tolvane::PlatformManager::Project project("Fuzz", 1);
    // Every fault is caught inside and told by the code.
    (void)Tolvane::PlatformManager::DecodeProject(project, Platform::ByteSpan(data, size));
    return 0;
}
