#pragma once

// Whether the player's sound effects and music play: each switch's stored key, its default, and what a stored value
// means. Every library that plays, shows or flips a switch asks here.

#include <string_view>

namespace ZEVO::Platform {
class Preferences;
}

namespace ZEVO::Engine {

/// The player's two switches, one for sound effects and one for music, kept as integers in the preferences.
enum class SoundSwitch { Sound, Music };

/// "PlaySound" or "PlayMusic".
std::string_view StoredKey(SoundSwitch which);

/// On when stored as exactly 1, or when nothing is stored (a value of another kind reads as nothing); off for any
/// other number. Read from the store at each call, so that a switch flipped anywhere holds at once. Without a store,
/// as in a scene started on its own, on.
bool IsSwitchedOn(SoundSwitch which, const Platform::Preferences* stored);

/// Stores 1 or 0.
void SetSwitch(SoundSwitch which, Platform::Preferences& stored, bool on);

} // namespace ZEVO::Engine
