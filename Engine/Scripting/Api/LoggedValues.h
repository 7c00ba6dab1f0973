#pragma once

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Scripting/ScriptingApi.h"
#include "Engine/Simulation/Input/InputSystem.h"

namespace ZEVO::Engine::Scripting {

/// Makes a value of this machine, such as the camera's pitch, safe for replays: a game records what `provider` gives,
/// and its replay gives that back without asking. A match throws, on both sides. Outside a match the presentation side
/// reads the live value.
///
/// The value is a `std::string`, or a number or vector without padding.
template <typename Provider, typename T = std::invoke_result_t<Provider>>
T GetLoggedTriggerValue(ScriptingApi& side, std::string_view key, Provider provider)
{
    if (side.IsPresentation()) {
        if (side.Sim.Data.IsMultiplayer)
            throw std::runtime_error("Not allowed in multi-player game.");
        return provider();
    }
    Simulation::InputProxy& source = side.Sim.Input->Proxy();
    if (std::optional<T> recorded = source.DequeueTriggerData<T>(key))
        return *std::move(recorded);
    T value = provider();
    source.EnqueueTriggerData(key, value);
    return value;
}

/// The same for a value that a match may still read: there it is this machine's own, as the scripts asked for it,
/// where `GetLoggedTriggerValue` would refuse the call.
template <typename Provider, typename T = std::invoke_result_t<Provider>>
T GetLoggedTriggerValueOrOwn(ScriptingApi& side, std::string_view key, Provider provider)
{
    if (side.Sim.Data.IsMultiplayer)
        return provider();
    return GetLoggedTriggerValue(side, key, std::move(provider));
}

} // namespace ZEVO::Engine::Scripting
