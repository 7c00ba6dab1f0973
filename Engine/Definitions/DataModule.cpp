// A module's game data from its data.bytes, verified before it is read.

#include "Engine/Definitions/DataModule.h"

#include "Engine/Definitions/Records.h"

namespace ZEVO::Engine::Native {

DataModule DataModule::FromImage(std::string name, Platform::ByteSpan image)
{
    return {std::move(name), NativeObjectHandle<ProtoNative::DataFile>::FromByteArray(image)};
}

DataModule DataModule::Empty(std::string name)
{
    return {std::move(name), {}};
}

} // namespace ZEVO::Engine::Native
