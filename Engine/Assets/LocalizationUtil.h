#pragma once

// The scene's language source.

#include "Platform/Core/Routine.h"

namespace ZEVO::Platform {
class LanguageSource;
class Scene;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::Assets::LocalizationUtil {

/// Puts the common language source, or else that of the player's language, into the scene for good, as the object
/// "LanguageSource", and has the scene's `Localization` read it. Calls back with null when there is neither.
Platform::Routine LoadLanguageSource(Platform::Scene& scene,
                                     std::function<void(Platform::LanguageSource*)> callback = {});

} // namespace ZEVO::Engine::Assets::LocalizationUtil
