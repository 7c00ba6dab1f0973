#pragma once

#include "Engine/Data/Actors/ActorResource.h"
#include "Engine/Data/Catalogue/Names.h"

namespace ZEVO::Engine::Data {

/// What a level can reach. The catalogues load, and the level player preloads, nothing else.
struct UsedData {
    /// Keeps the first user of each resource.
    void AddResource(ActorResourceType type, std::string_view name, std::string_view usedBy);
    /// Empty for a type of which nothing is used.
    const NameSet& ResourcesOf(ActorResourceType type) const;

    Platform::OrderedMap<ActorResourceType, NameSet> UsedResources;
    /// From each resource to its first user, or to the whole chain of users if `SharedData::LogTimeData` is on.
    Platform::OrderedMap<ActorResourceType, Platform::OrderedMap<std::string, std::string>> ResourcesPathDic;

    /// These may hold names that the data does not know.
    NameSet UsedUnits, UsedEffects, UsedBehaviors, UsedActors, UsedWeapons, UsedAbilities;
    NameSet UsedTagsInTrigger, UsedFontsInTrigger;
};

/// The names of the presentation assets that the build has.
struct AvailableData {
    NameSet GpuAnimationNames;
    NameSet ParticleAnimationNames;
    NameSet BeamAnimationNames;
    NameSet PropModelNames;
    NameSet WorldSpaceSpriteNames;
    NameSet SoundNames;
};

} // namespace ZEVO::Engine::Data
