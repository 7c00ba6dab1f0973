// The table `ZEVO`: every family of script functions, declared in an order that decides between overloads.
#include "Engine/Scripting/Api/ScriptFunctions.h"

#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Scripting/Runtime/ScriptContext.h"
#include "Engine/Scripting/Runtime/ScriptTypes.h"

namespace ZEVO::Engine::Scripting {

const ApiRegistry& ScriptFunctions()
{
    static const ApiRegistry functions = [] {
        ApiRegistry registry;
        // The order decides between overloads, and is that of the editor's lists.
        DeclareGeneralFunctions(registry);
        DeclareValueTypes(registry);
        DeclareContextFields(registry);
        DeclareRuntimeFunctions(registry);
        DeclareEventRegistrations(registry);
        DeclareInputRegistrations(registry);
        DeclareUiFunctions(registry);
        DeclareUnitViewFunctions(registry);
        DeclareHudFunctions(registry);
        DeclareGameFunctions(registry);
        return registry;
    }();
    return functions;
}

} // namespace ZEVO::Engine::Scripting
