// The silent presentation's answers: the level's names, translations and players as the HUD asks for them; see
// LevelPresentation.h.
#include "Engine/Player/LevelPresentation.h"

#include "Engine/Player/MultiplayerMatch.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/UI/GameUi/UiManager.h"

namespace ZEVO::Engine::Player {

std::string LevelPresentation::Translate(const std::string& key)
{
    return Owner && Owner->UiManager() ? Owner->UiManager()->Texts.GetTranslationResolvingReferences(key) : "";
}

std::string LevelPresentation::Level() const
{
    return Owner ? Owner->Source().Level : "";
}

std::string LevelPresentation::LevelName() const
{
    return Owner ? Owner->Source().LevelName : "";
}

auto LevelPresentation::MultiplayerPlayers() const -> std::optional<std::vector<MultiplayerPlayer>>
{
    return Owner && Owner->Match ? std::optional(Owner->Match->Players()) : std::nullopt;
}

double LevelPresentation::LevelDataLoadingTime() const
{
    return Owner ? Owner->GetLoadTimeData().TotalLevelDataLoadingTime() : 0;
}

} // namespace ZEVO::Engine::Player
