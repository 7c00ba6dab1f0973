// Decides the clip names that models may have and the id of each.

#include "Engine/Presentation/Renderers/Models/AnimationClips.h"

namespace ZEVO::Engine::Presentation {

// A single table maps the names that model files may use to clip ids, and `FindClipId` searches it
// from the start. Two pairs of names share an id, "die" with "death" and "action" with "action1",
// so an id does not lead back to one name. Ids are not places in the table either: they jump from
// 30 to 98. `RenameClip` works without the table and knows just the two deprecated names.
std::span<const StandardClip> AnimationClipNameIdMap()
{
    // Static, so that the returned span and the names in it stay valid after the call.
    static constexpr StandardClip Clips[] = {{"attack", ClipIds::Attack},
                                             {"die", ClipIds::Death},
                                             {"death", ClipIds::Death},
                                             {"idle", ClipIds::Idle},
                                             {"walk", ClipIds::Walk},
                                             {"action", 4},
                                             {"action1", 4},
                                             {"build", 5},
                                             {"select", 6},
                                             {"close", 7},
                                             {"open", 8},
                                             {"flying", 9},
                                             {"action2", 10},
                                             {"hit", 11},
                                             {"birth", 12},
                                             {"action3", 13},
                                             {"action4", 14},
                                             {"action5", 15},
                                             {"fidget", 16},
                                             {"attack1", 17},
                                             {"victory", 18},
                                             {"jump_start", 19},
                                             {"jump", 20},
                                             {"jump_end", 21},
                                             {"channeling_start", 22},
                                             {"channeling", 23},
                                             {"channeling_end", 24},
                                             {"attack2", 25},
                                             {"dodge", 26},
                                             {"walk2", 27},
                                             {"walk3", 28},
                                             {"walk4", 29},
                                             {"walk5", 30},
                                             {"vfx_fadeout", ClipIds::VfxFadeout},
                                             {"sfx_loop", 99}};
    return Clips;
}

std::optional<int> FindClipId(std::string_view name)
{
    for (const StandardClip& clip : AnimationClipNameIdMap()) {
        if (clip.Name == name)
            return clip.Id;
    }
    // An empty result rather than 0, because 0 is the id of "attack".
    return std::nullopt;
}

std::string_view RenameClip(std::string_view name)
{
    // Both replacements keep the id: "action" and "action1" are 4, "die" and "death" are 1. A
    // rename added here needs its two names in the table with one id, or clips would change their
    // id with their name.
    return name == "action" ? "action1" : name == "die" ? "death" : name;
}

} // namespace ZEVO::Engine::Presentation
