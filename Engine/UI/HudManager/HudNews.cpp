// Decides how the simulation's news shows: rewards, bounties and gold effects rising as "+gold" over the unit.

#include "Engine/UI/HudManager/HudNews.h"

#include "Engine/UI/GameUi/UiAnimations.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Engine/UI/HudManager/HudPaths.h"
#include "Engine/UI/HudManager/UnitWidgets.h"
#include "Engine/UI/UiState/UiStateSystem.h"
#include "Platform/Ui/Widgets/Label.h"

#include <fmt/format.h>

namespace ZEVO::Engine::UI {

using namespace Platform;

namespace {

// Turns the messages waiting in the UiStateSystem into HUD texts and one analytics event. OnCreate
// must run before ShowUiMessages, because the pool of reward texts exists only from then on and
// ShowGoldReward uses it without a check. Unit deaths and gold effects share that pool, while
// call-wave rewards reuse two fixed texts of the top bar.
constexpr int RewardPoolSize = 15;

} // namespace

void HudNews::OnCreate()
{
    m_rewardPool.emplace(m_hud.Require(HudPaths::RewardMessagePath), RewardPoolSize);
    for (const std::string_view path : {HudPaths::WaveRewardGoldPath, HudPaths::WaveRewardManaPath})
        m_hud.Require(path).SetActive(false);
}

void HudNews::ShowGoldReward(Vec3 position, int amount)
{
    // A unit that dies with a bounty of 0 takes no text from the pool, so no "+0" rises.
    if (amount < 1)
        return;
    SceneObject& reward = m_rewardPool->GetOne();
    // The world point becomes a screen position once, as the text starts.
    reward.SetPosition(m_hud.WorldPositionToScreenPosition(position));
    RequireIn<Label>(reward).Text = fmt::format("+{}", amount);
    UiAnimations::PopupGold(reward, m_hud.GoldRewardTextScale);
}

void HudNews::ShowUiMessages()
{
    UiStateSystem* const state = m_hud.UiState();
    // A kind that was never posted has no list.
    const auto each = [state]<typename T>(std::type_identity<T>, auto show) {
        if (const std::optional<std::vector<T>> messages = state->GetMessages<T>()) {
            for (const T& message : *messages)
                show(message);
        }
    };
    // The std::type_identity argument carries nothing but the type, from which the lambda deduces
    // T.
    each(std::type_identity<Components::CallWaveMessage>(), [this](const Components::CallWaveMessage& message) {
        const std::pair<std::string_view, int> rewards[] = {{HudPaths::WaveRewardGoldPath, message.AddedGold},
                                                            {HudPaths::WaveRewardManaPath, message.AddedMane}};
        for (const auto& [path, amount] : rewards) {
            // With AddedGold 25 and AddedMane 0, the gold text shows "+25" and the mana text is
            // left as it was.
            if (amount < 1)
                continue;
            SceneObject& text = m_hud.Require(path);
            RequireIn<Label>(text).Text = fmt::format("+{}", amount);
            text.SetActive(true);
            UiAnimations::GetBonus(text, path == HudPaths::WaveRewardGoldPath ? 0.5f : 0);
        }
    });
    each(std::type_identity<Components::UnitDeathMessage>(), [this](const Components::UnitDeathMessage& message) {
        ShowGoldReward(ToVec3(message.Position.Value), message.Bounty.AsInt());
    });
    each(std::type_identity<Components::AddGoldEffectMessage>(),
         [this](const Components::AddGoldEffectMessage& message) {
             ShowGoldReward(ToVec3(message.Position.Value), message.GoldAmount.AsInt());
         });
    each(std::type_identity<Components::WaveStartMessage>(), [this](const Components::WaveStartMessage& message) {
        HudAnalytics* const analytics = m_hud.Analytics();
        // This leaves only the handler, so the clearing below still runs.
        if (!analytics || !analytics->LogDevEvents())
            return;
        HudPanels* const panels = m_hud.Panels();
        // Without panels Ship_Hp is sent as 0.
        analytics->LogEvent("Wave Start",
                            Json::Object{{"Wave", std::int64_t{message.WaveId}},
                                         {"Stage", m_hud.Level()},
                                         {"Ship_Hp", std::int64_t{panels ? panels->ShipHpPercentage() : 0}},
                                         {"Type", message.StartByCallWave ? "Call_Wave" : "Auto_Start"}});
    });
    // Must stay after the last kind is read, or the kinds still to come would be lost.
    state->ClearUiMessages();
}

} // namespace ZEVO::Engine::UI
