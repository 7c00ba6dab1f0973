// Reads the preference that names the authorities' file; see OnlineTrust.h.
#include "Game/Online/OnlineTrust.h"

#include "Platform/Core/Preferences.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Tolvane {

std::string StoredCaFile(const Platform::Scene& scene)
{
    const auto* const preferences = scene.FindService<Platform::Preferences>();
    return preferences ? preferences->GetString(CaFileKey) : std::string();
}

} // namespace ZEVO::Tolvane
