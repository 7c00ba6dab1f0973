#pragma once

#include "Engine/Scripting/Runtime/ScriptTypes.h"

namespace ZEVO::Engine::Scripting {

/// What the running event is about. Scripts read and assign these as `ZEVO.TriggeringUnit` and so on. A trigger that
/// waits loses them: it resumes outside its event.
struct TriggerContext {
    using Text = std::optional<std::string>;

    Unit TriggeringUnit;
    EffectContext TriggeringEffectContext;
    std::int32_t TriggeringWaveId = 0;
    Text TriggeringWaveStatus;
    std::int32_t TriggeringAbilityId = 0;
    Text TriggeringAbilityName;
    std::int32_t TriggeringWeaponId = 0;
    Text TriggeringWeaponName;
    std::int32_t TriggeringBehaviorId = 0;
    Text TriggeringBehaviorName;
    Region TriggeringRegion;
    std::int32_t TriggeringEffectId = 0;
    Text TriggeringEffectName;
    Float2 TriggeringJoystickAxes;
    std::int32_t TriggeringJoystickId = 0;
    std::int32_t TriggeringJoystickButtonId = 0;
    std::int32_t TriggeringJoystickButtonEventType = 0;
    std::int32_t TriggeringPlayerId = 0;
    bool TriggeringEffectIsCritical = false;
};

/// Gives a field a value until the end of the scope, so that nested events leave the outer one's values intact.
template <typename T>
class [[nodiscard]] TriggerContextPush {
public:
    template <typename Value>
    TriggerContextPush(T& field, Value&& value)
        : m_field(field), m_outer(std::exchange(field, T(std::forward<Value>(value))))
    {}
    ~TriggerContextPush() { m_field = std::move(m_outer); }
    TriggerContextPush(const TriggerContextPush&) = delete;
    TriggerContextPush& operator=(const TriggerContextPush&) = delete;

private:
    T& m_field;
    T m_outer;
};

} // namespace ZEVO::Engine::Scripting
