#pragma once

#include "Platform/Scene/SceneObject.h"

#include <stdexcept>
#include <string>

namespace ZEVO::Engine::UI {

/// The object at `path` under `parent`. Throws naming both when there is none: the HUD's templates lack a part.
Platform::SceneObject& RequireChild(Platform::SceneObject& parent, std::string_view path);

/// The component of type T on the object at `path` under `parent` (the parent itself for an empty path).
template <typename T>
T& RequireIn(Platform::SceneObject& parent, std::string_view path = {})
{
    Platform::SceneObject& object = path.empty() ? parent : RequireChild(parent, path);
    if (T* found = object.Get<T>())
        return *found;
    throw std::runtime_error("The HUD object \"" + object.FullPath() + "\" lacks a component it needs.");
}

/// The same, or null when the child or its component is missing.
template <typename T>
T* FindIn(Platform::SceneObject& parent, std::string_view path)
{
    Platform::SceneObject* object = parent.Find(path);
    return object ? object->Get<T>() : nullptr;
}

/// The first `T` below `parent`, active or not. Throws naming `parent` when there is none.
template <typename T>
T& FirstBelow(Platform::SceneObject& parent)
{
    if (T* found = parent.GetInChildren<T>(Platform::Search::All))
        return *found;
    throw std::runtime_error("The HUD object \"" + parent.FullPath() + "\" lacks a component it needs.");
}

} // namespace ZEVO::Engine::UI
