#pragma once

#include "Platform/Core/Routine.h"
#include "Platform/Graphics/DrawList.h"
#include "Platform/Graphics/Resources/Sprite.h"
#include "Platform/Graphics/Resources/Texture.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Tween/Ease.h"

#include <functional>
#include <string>
#include <vector>

namespace ZEVO::Engine::Presentation {

// The platform's vocabulary, which every renderer speaks.
using Platform::Color;
using Platform::Ease;
using Platform::Handle;
using Platform::Mat4;
using Platform::Quat;
using Platform::Routine;
using Platform::SceneObject;
using Platform::Vec2;
using Platform::Vec3;
using Platform::Vec4;

using MaterialPtr = std::shared_ptr<Platform::Material>;
using MeshPtr = std::shared_ptr<Platform::Mesh>;
using SpritePtr = std::shared_ptr<Platform::Sprite>;
using NameList = std::vector<std::string>;
/// Runs when a load has finished. May be empty.
using LoadCallback = std::function<void()>;

struct Placement {
    Vec3 Position{};
    Quat Rotation = Platform::NoRotation;
    Vec3 Scale{1, 1, 1};
};

/// A sphere around a model, in the model's space.
struct UnitBounds {
    Vec3 Center{};
    float Radius = 0;

    /// The radius is the box's largest half extent.
    static UnitBounds Of(const Platform::Bounds& box)
    {
        const Vec3 size = box.Size();
        return {box.Center(), glm::max(size.x, glm::max(size.y, size.z)) / 2};
    }
};

} // namespace ZEVO::Engine::Presentation
