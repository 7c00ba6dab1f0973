#pragma once

#include "Engine/Scripting/Runtime/Api.h"

namespace ZEVO::Engine::Scripting {

/// Everything in the table `ZEVO`.
const ApiRegistry& ScriptFunctions();

// The families, each in the file of its name.
void DeclareContextFields(Api api);
void DeclareRuntimeFunctions(Api api);
void DeclareEventRegistrations(Api api);
void DeclareInputRegistrations(Api api);
void DeclareUiFunctions(Api api);
void DeclareUnitViewFunctions(Api api);
void DeclareHudFunctions(Api api);

} // namespace ZEVO::Engine::Scripting
