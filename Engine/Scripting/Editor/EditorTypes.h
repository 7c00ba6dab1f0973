#pragma once

#include "Engine/Scripting/Compiler/TriggerTables.h"
#include "Engine/Scripting/Runtime/Api.h"
#include "Platform/Core/OrderedMap.h"

// The types of script functions as the trigger editor knows them.
namespace ZEVO::Engine::Scripting {

/// Nothing for a type that triggers cannot use.
std::optional<TypeDeclaration> DeclarationOf(const ApiRegistry& api, const Lua::TypeInfo& type);
std::optional<TypeDeclaration> DeclarationOf(const ApiRegistry& api, const ParameterInfo& parameter);

/// The names of the trigger schema.
std::string_view ToJsonString(TypeDeclaration::Value type);
std::string_view ToJsonString(TypeDeclaration::Variable type);
std::string ToJsonString(TriggerDataType type);

struct InternalCompositeType {
    std::string_view DisplayName;
    bool Opaque = false;
    Platform::OrderedMap<std::string, TypeDeclaration> Members;
};

/// A member that triggers cannot use is left out, which is logged unless `silent`.
Platform::OrderedMap<std::string, InternalCompositeType> CollectTriggerInternalCompositeTypes(const ApiRegistry& api,
                                                                                              bool silent);

} // namespace ZEVO::Engine::Scripting
