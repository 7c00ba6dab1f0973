#pragma once

#include "Platform/Scene/SceneObject.h"

#include <stdexcept>
#include <string>

// Finding the parts of a HUD template. A template without a part that its panel needs is broken content, which the
// panel reports by its path when it is built rather than failing later.
namespace ZEVO::Engine::UI {

inline Platform::SceneObject& Child(Platform::SceneObject& parent, std::string_view path)
{
    if (Platform::SceneObject* found = parent.Find(path))
        return *found;
    throw std::runtime_error(parent.FullPath() + " has no part \"" + std::string(path) + "\"");
}

template <typename T>
T& Part(Platform::SceneObject& parent, std::string_view path)
{
    Platform::SceneObject& child = Child(parent, path);
    if (T* found = child.Get<T>())
        return *found;
    throw std::runtime_error(child.FullPath() + " lacks a component that its panel needs");
}

/// The object's own `T`.
template <typename T>
T& Own(Platform::SceneObject& object)
{
    if (T* found = object.Get<T>())
        return *found;
    throw std::runtime_error(object.FullPath() + " lacks a component that its panel needs");
}

/// The first `T` below `parent`, active or not.
template <typename T>
T& FirstBelow(Platform::SceneObject& parent)
{
    if (T* found = parent.GetInChildren<T>(Platform::Search::All))
        return *found;
    throw std::runtime_error(parent.FullPath() + " lacks a component that its panel needs");
}

} // namespace ZEVO::Engine::UI
