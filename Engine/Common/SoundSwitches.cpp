// Decides the sound switches' stored keys, their default and how a stored value reads; see SoundSwitches.h.

#include "Engine/Common/SoundSwitches.h"

#include "Platform/Core/Preferences.h"

namespace ZEVO::Engine {

std::string_view StoredKey(SoundSwitch which)
{
    return which == SoundSwitch::Music ? "PlayMusic" : "PlaySound";
}

bool IsSwitchedOn(SoundSwitch which, const Platform::Preferences* stored)
{
    return !stored || stored->GetInt(StoredKey(which), 1) == 1;
}

void SetSwitch(SoundSwitch which, Platform::Preferences& stored, bool on)
{
    stored.SetInt(StoredKey(which), on ? 1 : 0);
}

} // namespace ZEVO::Engine
