#pragma once

#include "Platform/Core/Files.h"

// The files from which the trigger editor and the code editor's extension know the script functions. They cover the
// table `ZEVO` itself, without those below it. A function that cannot be described throws, with the cause nested.
namespace ZEVO::Engine::Scripting {

struct ApiRegistry;

struct EventDefinitions {
    std::string Module;
    /// Rows in the form of `TriggerEvents()`, to compare with it or to add to it.
    std::string Table;
};

std::string GenerateTriggerFunctionDefinitions(const ApiRegistry& api);
EventDefinitions GenerateTriggerEventDefinitions(const ApiRegistry& api);
std::string GenerateTriggerInternalCompositeTypes(const ApiRegistry& api, bool silent);
std::string GenerateTriggerDocumentation(const ApiRegistry& api);
std::string GenerateCodeSnippet(const ApiRegistry& api);
std::string GenerateTriggerApiReferencesForVsCodExtension(const ApiRegistry& api);
std::string GenerateDeprecatedTriggerAPIs(const ApiRegistry& api);

/// Writes them all into `folder`. `silent` leaves out the event table, and the errors about members of types.
void WriteEditorFiles(const ApiRegistry& api, const Platform::Path& folder, bool silent);

} // namespace ZEVO::Engine::Scripting
