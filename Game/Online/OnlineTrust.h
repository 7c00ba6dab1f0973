#pragma once

// Which authorities the online clients trust (`StoredCaFile`): those of the file that the preference "Shell.CaFile"
// names, else the system's.

#include <string>
#include <string_view>

namespace ZEVO::Platform {
class Scene;
}

namespace ZEVO::Tolvane {

/// The preference that names a PEM file of the authorities whose certificates the game trusts, in place of the
/// system's. The online clients read it as the shell's downloads do, so that all of them trust the same servers.
inline constexpr std::string_view CaFileKey = "Shell.CaFile";

/// The stored file; empty when none is stored or the scene keeps no preferences.
std::string StoredCaFile(const Platform::Scene& scene);

} // namespace ZEVO::Tolvane
