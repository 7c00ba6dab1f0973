#pragma once

// Types that the actor core owns, in the shape the model actors use them. This file goes once the core's own
// headers are in the tree.

#include "Engine/Components/Basics.h"
#include "Engine/Presentation/Actors/Models/ActorEase.h"
#include "Platform/Scene/Math.h"

#include <array>

namespace ZEVO::Engine::Presentation {

/// An actor and one of its host sites, by index in its site buffer.
struct ActorHost {
    Entity Actor;
    std::int32_t SiteIndex = 0;
};

enum class AnimationClipKeyType : std::int32_t { Other, Weapon, Ability };

/// What asked for a clip: a weapon, an ability or anything else, and its id.
struct AnimationClipKeyData {
    AnimationClipKeyType Type{};
    std::int32_t Id = 0;

    friend constexpr bool operator==(const AnimationClipKeyData&, const AnimationClipKeyData&) = default;
};

struct AnimationClipKey {
    std::int32_t ClipId = 0;
    AnimationClipKeyData Data;

    friend constexpr bool operator==(const AnimationClipKey&, const AnimationClipKey&) = default;
};

/// One frame's commands for an actor's animator, applied once and then cleared by the model animation system.
struct ModelActorMiscCommandComponent {
    enum class MiscCommandType : std::int32_t { None, ApplyMeshEffect, RemoveMeshEffect };

    struct MiscCommand {
        MiscCommandType Type{};
        std::int32_t EffectId = 0;
    };

    bool SetTintColor = false;
    Platform::Color Color;
    std::int32_t TintColorLabelId = 0;
    std::int32_t TintColorPriority = 0;
    float TintColorDuration = 0;
    EaseType TintColorEaseType{};
    float TintColorIntensity = 0;
    bool SetMeshEffect = false;
    std::int32_t EffectId = 0;
    bool SetVisibility = false;
    bool Visibility = false;
    bool SetTeamColor = false;
    Platform::Color TeamColor;
    Platform::Color SecondTeamColor;
    bool SetShadowHeight = false;
    float ShadowHeight = 0;
    bool ClearTintColor = false;
    bool SetOutlineDisplay = false;
    float OutlineWidth = 0;
    Platform::Color OutlineColor;
    bool ClearOutline = false;
    std::array<MiscCommand, 4> OtherCommands{};
    bool SetDynamicAoeParams = false;
    float ConeAngle = 0;
    float InnerRadius = 0;
};

/// A buffer element: a start property of one particle sub-system, applied every frame.
struct ModelActorSetParticlePropertyComponent {
    /// 2 start lifetime, 3 start speed, 4 start size, 5 start colour; anything else is no property.
    std::int32_t EventType = 0;
    std::int32_t ParticleSubsystemId = 0;
    float MinValue = 0;
    float MaxValue = 0;
    Platform::Color ColorA;
    Platform::Color ColorB;
};

} // namespace ZEVO::Engine::Presentation
