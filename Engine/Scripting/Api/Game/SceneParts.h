#pragma once

#include "Engine/Scripting/ScriptingApi.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Platform/Scene/Scene.h"

// What the local script functions act on: the parts of the scene that shows the level. A level may lack any of them,
// and a level that nobody watches has none.
namespace ZEVO::Engine::Scripting {

/// The scene's first active `T`, or null.
template <typename T>
T* FindInScene(const ScriptingApi& side)
{
    const Platform::Scene* const scene = side.Owner.Options().Scene;
    return scene ? scene->FindFirst<T>() : nullptr;
}

} // namespace ZEVO::Engine::Scripting
