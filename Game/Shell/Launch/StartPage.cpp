// Decides the loading page's progress over its weighted phases and when its tips change; see StartPage.h.
#include "Game/Shell/Launch/StartPage.h"

#include "Engine/Common/Tracing.h"
#include "Game/Shell/Kernel/App.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Scene/Localization.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/Canvas.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Events/EventSystem.h"
#include "Platform/Ui/Tween/SceneTweens.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Platform/Ui/Widgets/UiImage.h"

#include <fmt/core.h>

#include <algorithm>

namespace ZEVO::Tolvane {

using namespace Platform;

namespace {

// Gives an empty handle when the path is missing, so a page without some of its parts still loads;
// the users of these handles check them first.
template <typename T>
Handle<T> ChildComponent(SceneObject& root, std::string_view path)
{
    SceneObject* child = root.Find(path);
    return child ? Handle<T>(child->Get<T>()) : Handle<T>();
}

// Numbers start at 1: the prefix "ui/loading/tip/" with a count of 2 gives "ui/loading/tip/1" and
// "ui/loading/tip/2".
std::vector<std::string> Keys(std::string_view prefix, int count)
{
    std::vector<std::string> keys;
    for (int i = 1; i <= count; ++i)
        keys.push_back(fmt::format("{}{}", prefix, i));
    return keys;
}

// Takes a fraction and keeps one decimal: 0.625 becomes "62.5%".
std::string Percent(float value)
{
    return fmt::format("{:.1f}%", value * 100);
}

} // namespace

void StartPage::OnCreate()
{
    SceneObject& root = Object();
    LoadingBarFill = ChildComponent<UiImage>(root, "Bar/Fill");
    LoadingText = ChildComponent<Label>(root, "LoadingText");
    VersionText = ChildComponent<Label>(root, "VersionText");
    TipText = ChildComponent<Label>(root, "TipText");
    // The type needs its namespace here, because the member of the same name hides it inside the
    // class.
    CanvasGroup = root.Get<Platform::CanvasGroup>();
}

// Weights count only relative to their sum: {1, 3} gives the first phase the bar from 0 to 25% and
// the second the rest.
void StartPage::Init(std::vector<float> phaseWeight)
{
    m_phaseWeight = std::move(phaseWeight);
    for (const float weight : m_phaseWeight)
        m_totalWeight += weight;
    // Without a positive sum there is nothing to divide by. The emptied list makes OverallProgress
    // return 0.
    if (m_totalWeight <= 0)
        m_phaseWeight.clear();
    m_currentPhase = 0;

    // Only a portrait screen changes the layout; otherwise the canvas keeps the scaler it came
    // with.
    if (Canvas* canvas = Object().Get<Canvas>(); canvas && GetScene().Screen().Height > GetScene().Screen().Width) {
        CanvasScaler scaler = canvas->Scaler();
        scaler.Mode = ScreenMatch::Expand;
        scaler.ReferenceResolution = {750, 1334};
        canvas->SetScaler(scaler);
        if (SceneObject* background = Object().Find("Bg")) {
            if (auto* rect = background->Get<RectTransform>()) {
                rect->SetAnchors({0.5f, 0}, {0.5f, 1});
                rect->SetPivot({0.5f, 0.5f});
                rect->SetSizeDelta({0, 0});
            }
        }
    }
    if (CanvasGroup)
        TweenAlpha(*CanvasGroup, 1, 1).SetEase(Ease::OutSine);

    if (const App* app = App::Instance()) {
        m_standaloneTips = app->LoadingTips();
        // Decides whether NextTip translates the app's tips or shows them as they are written.
        m_tipsAreKeys = app->HasLocalization();
    }
}

// Adds the full share of each finished phase and a part of the current one. With weights {1, 3},
// the second phase half done gives 0.25 + 0.75 * 0.5 = 0.625.
float StartPage::OverallProgress(float phaseProgress) const
{
    float progress = 0;
    for (int i = 0; i < m_currentPhase && i < static_cast<int>(m_phaseWeight.size()); ++i)
        progress += m_phaseWeight[i] / m_totalWeight;
    if (m_currentPhase < static_cast<int>(m_phaseWeight.size()))
        progress += m_phaseWeight[m_currentPhase] / m_totalWeight * phaseProgress;
    // Rounding in the summed shares, or a phase progress above 1, could otherwise push the bar
    // past its end.
    return std::min(progress, 1.0f);
}

void StartPage::Show(float fill, std::string text)
{
    // Kept even when the bar or the label is missing, so the page's state does not depend on its
    // widgets.
    m_fill = fill;
    m_text = std::move(text);
    if (LoadingBarFill)
        LoadingBarFill->FillAmount = fill;
    if (LoadingText)
        LoadingText->Text = m_text;
}

void StartPage::SetLoadingProgress(float progress)
{
    // Tips move on only through these progress reports; without an app they do not change.
    if (App::Instance())
        RotateTip();
    const float overall = OverallProgress(progress);
    Show(overall, Percent(overall));
    // Static, so the name is registered once, on the first report.
    static const Engine::Perfetto::NameId counter = Engine::Perfetto::RegisterName("StartPageProgress");
    Engine::Perfetto::PresentationCounter(counter, overall);
}

void StartPage::FinishOnePhaseLoading()
{
    // Taken before the index moves on, while it still means the phase that has just ended.
    const float overall = OverallProgress(1);
    // The index stops at the last phase: with three phases it goes 0, 1, 2, 2, and finishing again
    // stays at the full bar. The outer max keeps it at 0 when there are no weights.
    m_currentPhase = std::min(m_currentPhase + 1, std::max(static_cast<int>(m_phaseWeight.size()) - 1, 0));
    Show(overall, Percent(overall));
}

void StartPage::SetVersionText(const std::string& text)
{
    if (VersionText)
        VersionText->Text = text;
}

void StartPage::EnableTipText()
{
    if (!TipText)
        return;
    TipText->Object().SetActive(true);
    TipText->Translate();
}

std::string StartPage::NextTip(const std::vector<std::string>& tips, std::string_view positionKey, bool translate) const
{
    if (tips.empty())
        return {};
    Preferences& preferences = GetScene().Service<Preferences>();
    // The stored place is the user's file's to say: one at or past the last tip, or below 0, starts again from the
    // first, without counting past the largest number.
    const int stored = preferences.GetInt(positionKey, 0);
    // With five tips, a stored 3 gives 4, while 4, 9 or -2 give 0. With nothing stored the default
    // 0 leads to the second tip.
    const int position = stored >= 0 && stored < static_cast<int>(tips.size()) - 1 ? stored + 1 : 0;
    // Stored at once, so the next call, even in a later launch, continues from here.
    preferences.SetInt(positionKey, position);
    const std::string& tip = tips[static_cast<std::size_t>(position)];
    if (!translate)
        return tip;
    const auto* localization = GetScene().FindService<Localization>();
    // A key without a translation is shown as the key itself.
    return localization ? localization->Translate(tip).value_or(tip) : tip;
}

void StartPage::RotateTip()
{
    const double now = GetScene().Time().Now;
    // Progress can be reported far more often than a tip can be read, so a tip stays for at least
    // TipSeconds. With no time recorded yet, the first call passes.
    if (m_lastTipTime && now - *m_lastTipTime < TipSeconds)
        return;
    m_lastTipTime = now;
    const Preferences& preferences = GetScene().Service<Preferences>();
    // The app's own tips go first, then the general list once the preference is set, else the
    // hideout list. Each list has its own position key, so changing lists does not disturb
    // another's place.
    if (m_standaloneTips)
        m_tip = NextTip(*m_standaloneTips, "LastStandaloneTip", m_tipsAreKeys);
    else if (preferences.GetInt("First time hideout", 0) != 0)
        m_tip = NextTip(Keys("ui/loading/tip/", GeneralTipCount), "LastLoadingTip", true);
    else
        m_tip = NextTip(Keys("ui/loading/tip/hideout/", HideoutTipCount), "LastLoadingTip_PreHideout", true);
    if (TipText) {
        const auto* localization = GetScene().FindService<Localization>();
        TipText->RightToLeft = localization && localization->IsRightToLeft();
        TipText->Text = m_tip;
    }
}

// Shows the download's own fraction, bypassing the phase weights. The next SetLoadingProgress puts
// the overall value back on the bar.
void StartPage::SetDownloadingProgress(float progress)
{
    const auto* localization = GetScene().FindService<Localization>();
    const std::string label =
        localization ? localization->Translate("ui/hot_update/downloading").value_or("") : std::string();
    Show(progress, fmt::format("{} {:.1f}%", label, progress * 100));
}

// Empties the bar but leaves the current phase alone, so phase progress resumes where it was.
void StartPage::InitHotUpdateProgress()
{
    const auto* localization = GetScene().FindService<Localization>();
    Show(0, localization ? localization->Translate("ui/hot_update/check_update").value_or("") : std::string());
}

void StartPage::ResetLoadingPageEventSystem()
{
    // Remembered so that Hide turns on the same event system that was turned off here, even if
    // another has become current.
    m_eventSystem = EventSystem::Current(GetScene());
    if (m_eventSystem)
        m_eventSystem->SetEnabled(false);
}

void StartPage::Hide()
{
    // Input returns before the fade, not after it.
    if (m_eventSystem)
        m_eventSystem->SetEnabled(true);
    // The fade's callback runs a second later, when the page may already be gone, so it goes
    // through a handle.
    Handle<SceneObject> page(Object());
    // Without a canvas group there is nothing to fade, so the page is destroyed at once.
    if (!CanvasGroup) {
        Object().Destroy();
        return;
    }
    TweenAlpha(*CanvasGroup, 0, 1).SetEase(Ease::InSine).OnComplete([page] {
        if (page)
            page->Destroy();
    });
}

} // namespace ZEVO::Tolvane
