#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace ZEVO::Engine::Presentation {

// Model files name their clips; everything else addresses a clip by the id of its name.

namespace ClipIds {
inline constexpr int Attack = 0, Death = 1, Idle = 2, Walk = 3, VfxFadeout = 98;
}

struct StandardClip {
    std::string_view Name;
    int Id;
};

/// Every standard name, deprecated ones included.
std::span<const StandardClip> AnimationClipNameIdMap();
/// Names match exactly.
std::optional<int> FindClipId(std::string_view name);
/// What replaces a deprecated name; any other name is returned as it is.
std::string_view RenameClip(std::string_view name);

} // namespace ZEVO::Engine::Presentation
