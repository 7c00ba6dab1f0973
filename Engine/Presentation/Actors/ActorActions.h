#pragma once

#include "Engine/Presentation/Actors/BaseActorController.h"

// The actor actions that reach the model components, the timers, the custom events and the shared services. Each
// works for the acting node of a scope; `RunAction` picks it by the action's kind. Many take an `Actor` name: then
// they work on the node that the scope's host-site search finds for it, and do nothing when none bears it.
namespace ZEVO::Engine::Presentation::ActorActions {

using Controller = BaseActorController;
using Action = Views::ActorAction::Types;

void CreateTimer(Controller& c, ActorScope& scope, ActorNode& node, Action::CreateTimer proto);
void RemoveTimer(Controller& c, ActorNode& node, Action::RemoveTimer proto);
void SetSiteOperations(Controller& c, ActorScope& scope, ActorNode& node, const ActorEvent& e,
                       Action::SetSiteOperations proto);
void CreateAliases(ActorNode& node, Action::CreateAliases proto);
void SetVariable(ActorNode& node, Action::SetVariable proto);
void SendCustomEvent(ActorScope& scope, ActorNode& node, const ActorEvent& e, Action::SendCustomEvent proto);
void BroadcastCustomEvent(ActorScope& scope, const ActorEvent& e, Action::BroadcastCustomEvent proto);

void SetTintColor(Controller& c, ActorScope& scope, ActorNode& node, Action::SetTintColor proto);
void ClearTintColor(Controller& c, ActorScope& scope, ActorNode& node, Action::ClearTintColor proto);
void SetTeamColor(Controller& c, ActorScope& scope, ActorNode& node, Action::SetTeamColor proto);
void SetShadowHeight(Controller& c, ActorScope& scope, ActorNode& node, Action::SetShadowHeight proto);
void SetOutlineDisplay(Controller& c, ActorScope& scope, ActorNode& node, Action::SetOutline proto);
void ClearOutlineDisplay(Controller& c, ActorScope& scope, ActorNode& node, Action::ClearOutline proto);
void SetVisibility(Controller& c, ActorScope& scope, ActorNode& node, Action::SetVisibility proto);
void SetMeshEffect(Controller& c, ActorScope& scope, ActorNode& node, std::string_view target, std::string_view effect);
void ApplyMeshEffect(Controller& c, ActorScope& scope, ActorNode& node, Action::ApplyMeshEffect proto);
void RemoveMeshEffect(Controller& c, ActorScope& scope, ActorNode& node, Action::RemoveMeshEffect proto);
/// Nothing without a root, whose values the expressions read.
void SetDynamicAoeParams(Controller& c, ActorScope& scope, ActorNode& node, const ActorEvent& e,
                         Action::SetDynamicAoeParams proto);

void SetModelScale(Controller& c, ActorScope& scope, ActorNode& node, const ActorEvent& e, Action::SetModelScale proto);
void SetScaleMultiplier(Controller& c, ActorScope& scope, ActorNode& node, Action::SetScaleMultiplier proto);
void SetShadow(Controller& c, ActorScope& scope, ActorNode& node, Action::SetShadow proto);
/// Only for a particle actor, and nothing without a root.
void SetParticleStartParams(Controller& c, ActorScope& scope, ActorNode& node, const ActorEvent& e,
                            Action::SetParticleProperties proto);

void PlayMusic(Controller& c, Action::PlayMusic proto);
void PlaySound(Controller& c, Action::PlaySound proto);
void StopMusic(Controller& c, Action::StopMusic proto);
void ShakeCamera(Controller& c, Action::ShakeCamera proto);
void SetModel(Controller& c, Entity actor, Action::SetModel proto);

/// The strings of a definition's list.
std::vector<std::string> ToStrings(Native::NativeStringListView list);

} // namespace ZEVO::Engine::Presentation::ActorActions
