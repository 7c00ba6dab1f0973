#pragma once

#include "Engine/Presentation/Actors/ModelActorComponents.h"
#include "Engine/Presentation/Actors/SiteOperationRecords.h"

#include <map>
#include <string>
#include <vector>

namespace ZEVO::Engine::Data {
class EffectBase;
struct ActorInfo;
} // namespace ZEVO::Engine::Data

namespace ZEVO::Engine::Presentation {

class ActorSystem;

/// The visible side of one effect: whenever the effect is applied, creates the definition's launch, impact and beam
/// models and its additional models through the model controllers, gives a missile its sites, and attaches or detaches
/// units. It owns no actors and keeps no state between events.
class ActionActorController {
public:
    /// `data` belongs to the game data and outlives the controller.
    ActionActorController(ActorSystem& system, const Data::ActorInfo& data);

    /// Enters the controller under its effect id, and a missile's also under its final effect when it has impact
    /// models: those are created at the impact. A controller whose effect is unknown is not entered.
    void Register(std::map<std::int32_t, std::vector<ActionActorController*>>& actionActorControllers);
    /// One `ActionCreate` event of the watched effect, or of a final effect that a missile of it applied.
    void HandleActorEvent(const ActorEvent& actorEvent);

    /// One model actor at a target: in the unit's scope (on the named host site, else on the root), or at a location
    /// in a scope of its own. Null when nothing was created.
    ActorNode* CreateModel(std::int32_t modelId, const Target& location, std::string_view site,
                           const std::vector<std::string>* siteOperations, bool detached, const ActorEvent& actorEvent);
    /// Where a target's model would sit: a location is always found, a unit needs a scope with a root.
    bool FindActorHost(const Target& target, std::string_view site, ActorHost& host) const;
    void SetMissileSites(Entity missile, const Target& launch, const Target& impact);
    void CreateBeam(ActorScope* scope, std::int32_t beamId, const Target& launch, const Target& impact,
                    std::string_view launchSite, const std::vector<std::string>& launchSiteOperations,
                    std::string_view targetSite, const std::vector<std::string>& targetSiteOperations);

    std::int32_t EffectId() const { return m_effectId; }

private:
    void CreateLaunchAndImpact(const ActorEvent& e, bool isMissile);
    void CreateImpactOfMissile(const ActorEvent& e);
    ActorScope* BeamScope(const ActorEvent& e);
    /// One end of a missile or beam: where it is, the actor it sits on and the site operations that follow it.
    struct End {
        const Target& Where;
        const ActorHost& Host;
        const std::vector<std::string>& SiteOperations;
    };
    /// Ties a model to its two ends and draws it after both. False when the actor is no model.
    bool AttachEnds(Entity actor, ModelActorHostType type, const End& launch, const End& target);

    const Data::ActorInfo& m_data;
    std::int32_t m_effectId = 0;
    ActorSystem& m_system;
    const Data::EffectBase* m_effect = nullptr;
    std::vector<std::string> m_launchSiteOperations;
    std::vector<std::string> m_targetSiteOperations;
};

} // namespace ZEVO::Engine::Presentation
