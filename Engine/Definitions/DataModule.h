#pragma once

// One module's game data.

#include "Engine/Definitions/Forward.h"
#include "Engine/Native/Memory/NativeObjectHandle.h"

namespace ZEVO::Engine::Native {

/// The game data of one module, as its data.bytes holds it. Copies share the records.
struct DataModule {
    std::string Name;
    NativeObjectHandle<ProtoNative::DataFile> Data;

    /// Throws for an image that is damaged in any way.
    static DataModule FromImage(std::string name, Platform::ByteSpan image);
    static DataModule Empty(std::string name);
};

} // namespace ZEVO::Engine::Native
