#pragma once

#include "Engine/Data/Shared/LevelFiles.h"

namespace ZEVO::Engine::Data {

/// What a level's scripts declare with calls such as `ZEVO.Unit("Soldier")`, and the images that its UI names. Only the
/// text is searched, so a name that is built at run time is not found.
struct Declarations {
    /// From a name to the last file that declares it.
    using Users = Platform::OrderedMap<std::string, std::string>;

    Users Textures, Actors, Units, Effects, Behaviors, Sounds, Tags, Upgrades, Fonts, Abilities, Weapons;
};

Declarations ScanUsedResourcesInScriptAndUiXML(const LevelFiles& files);

} // namespace ZEVO::Engine::Data
