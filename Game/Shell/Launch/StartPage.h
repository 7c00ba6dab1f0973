#pragma once

// `StartPage`, the loading page: its phases, percentage, version and tips.

#include "Platform/Scene/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace ZEVO::Platform {
class CanvasGroup;
class EventSystem;
class Label;
class UiImage;
} // namespace ZEVO::Platform

namespace ZEVO::Tolvane {

/// The loading page: a bar split into weighted phases, a percentage, a version text and tips that change at most every
/// 3 seconds. The launcher fills the first phase and hands the page to the Lua game code, which fills the rest and
/// hides it.
class StartPage final : public Platform::Component {
public:
    /// Where the page is made: a template of the asset store.
    static constexpr std::string_view TemplateAddress = "Assets/Ui/LoadingPage.prefab";
    static constexpr int GeneralTipCount = 14;
    static constexpr int HideoutTipCount = 10;
    static constexpr double TipSeconds = 3;

    // Children found at creation: "Bar/Fill", "LoadingText", "VersionText", "TipText" and the page's canvas group.
    Platform::Handle<Platform::UiImage> LoadingBarFill;
    Platform::Handle<Platform::Label> LoadingText;
    Platform::Handle<Platform::Label> VersionText;
    Platform::Handle<Platform::Label> TipText;
    Platform::Handle<Platform::CanvasGroup> CanvasGroup;

    void Init(std::vector<float> phaseWeight);
    /// Progress within the current phase, from 0 to 1.
    void SetLoadingProgress(float progress);
    void FinishOnePhaseLoading();
    void SetVersionText(const std::string& text);
    void EnableTipText();

    // For the Lua game code, once it has the page
    void SetDownloadingProgress(float progress);
    void InitHotUpdateProgress();
    /// Disables the UI's event system, so that the page takes all input.
    void ResetLoadingPageEventSystem();
    /// Fades the page out and destroys it.
    void Hide();

    /// Of the whole bar, from 0 to 1.
    float Fill() const { return m_fill; }
    const std::string& Text() const { return m_text; }
    const std::string& Tip() const { return m_tip; }
    int CurrentPhase() const { return m_currentPhase; }

protected:
    void OnCreate() override;

private:
    float OverallProgress(float phaseProgress) const;
    void Show(float fill, std::string text);
    void RotateTip();
    std::string NextTip(const std::vector<std::string>& tips, std::string_view positionKey, bool translate) const;

    std::vector<float> m_phaseWeight;
    float m_totalWeight = 0;
    int m_currentPhase = 0;
    std::optional<double> m_lastTipTime;
    std::optional<std::vector<std::string>> m_standaloneTips;
    bool m_tipsAreKeys = false;
    Platform::Handle<Platform::EventSystem> m_eventSystem;
    float m_fill = 0;
    std::string m_text;
    std::string m_tip;
};

} // namespace ZEVO::Tolvane
