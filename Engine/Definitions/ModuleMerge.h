#pragma once

#include "Engine/Definitions/DataModule.h"
#include "Engine/Definitions/DefinitionTable.h"

// How one field of `DataFile` is merged across modules. The layers go into `arena`.

namespace ZEVO::Engine::Native {

/// An empty layer over the record of each module that has one, the last module's nearest.
MessageView MergeSettings(NativeArena& arena, std::span<const DataModule> modules, const NativeFieldDescriptor& field);

/// One entry for each name in any module's map. A definition inherits from the last definition of the parent that it
/// names in `parentName` (null for kinds without such a field) or, failing that, from its namesake in the nearest
/// earlier module.
DefinitionTable MergeDefinitions(NativeArena& arena, std::span<const DataModule> modules,
                                 const NativeFieldDescriptor& field, const NativeFieldDescriptor* parentName);

} // namespace ZEVO::Engine::Native
