// Decides the built-in pause menu's buttons, how it shows and flips the sound and music switches (what they store and
// mean Engine/Common/SoundSwitches.cpp decides), and the level's enemies it names.

#include "Engine/UI/HudPanels/PauseMenuController.h"

#include "Engine/UI/GameUi/UiAnimations.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/Text.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Widgets/Button.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Platform/Ui/Widgets/UiImage.h"

#include <fmt/core.h>

#include <charconv>

namespace ZEVO::Engine::UI {

using namespace Platform;

// Connects the menu's buttons to the host and keeps the two switch buttons in step with the stored
// preferences. A click on a switch flips the preference, and the matching update method reads it
// back to redraw the button, for music also telling the host to play or pause. The clicks are
// counted until `Hide`, which may send a command because of them and then clears the count. The
// button listeners capture `this`, so the controller must outlive their use.
PauseMenuController::PauseMenuController(PanelHost& host, SceneObject& pauseMenu)
    : m_host(host), m_pauseMenu(&pauseMenu), m_quitButton(&RequireIn<Button>(pauseMenu, "Frame/top_buttons/btn_quit")),
      m_restartButton(&RequireIn<Button>(pauseMenu, "Frame/top_buttons/btn_restart")),
      m_resumeButton(&RequireIn<Button>(pauseMenu, "Frame/top_buttons/btn_resume")),
      m_musicButton(&RequireIn<Button>(pauseMenu, "Frame/bottom_buttons/btn_music")),
      m_soundButton(&RequireIn<Button>(pauseMenu, "Frame/bottom_buttons/btn_sound")),
      m_musicText(&RequireIn<Label>(m_musicButton->Object(), "text_music")),
      m_soundText(&RequireIn<Label>(m_soundButton->Object(), "text_sound")),
      m_title(&RequireIn<Label>(pauseMenu, "Frame/frame_bar/text")),
      m_musicImage(m_musicButton->Object().Get<UiImage>()), m_soundImage(m_soundButton->Object().Get<UiImage>())
{
    // `Get` can give null, and `ShowState` writes to both images without asking again.
    if (!m_musicImage || !m_soundImage)
        throw std::runtime_error(pauseMenu.FullPath() + ": the switches need images");
    m_quitButton->OnClick.Add([this] { m_host.Quit(); });
    m_restartButton->OnClick.Add([this] { m_host.Restart(); });
    m_resumeButton->OnClick.Add([this] { m_host.HidePauseMenu(); });
    m_musicButton->OnClick.Add([this] { ClickMusic(); });
    m_soundButton->OnClick.Add([this] { ClickSound(); });

    // Both pictures are fetched before the first update, which already puts one of them on each
    // switch. The music update also applies the stored setting to the level's music right here,
    // before any click.
    m_buttonOnImage = host.FindImage("btn_blue");
    m_buttonOffImage = host.FindImage("btn_red");
    UpdateMusicState();
    UpdateSoundState();
    pauseMenu.SetActive(false);
}

void PauseMenuController::ShowEnemyInfo(const std::map<std::string, std::string>& context)
{
    // A menu without this child simply has no enemy page.
    SceneObject* info = m_pauseMenu->Find("EnemyInfo");
    if (!info)
        return;
    if (const auto level = context.find("CreepLevel"); level != context.end()) {
        if (SceneObject* text = info->Find("text"); text && text->Get<Label>()) {
            Label& label = *text->Get<Label>();
            // A label with a term is translated anew with the level as parameter; one without has
            // the mark replaced in its own text, so "Level {[LEVEL]}" with "7" becomes "Level 7".
            label.Text = label.Term.empty() ? ReplaceAll(label.Text, "{[LEVEL]}", level->second)
                                            : m_host.Translate(label.Term, {{"LEVEL", level->second}});
        }
    }
    const auto types = context.find("EnemyTypes");
    if (types == context.end())
        return;
    const std::vector<SceneObject*> children = info->Children();
    // The first child is left as it is. The others are hidden, so that of them only the types
    // listed below show. Without "EnemyTypes" this point is not reached and nothing is hidden.
    for (std::size_t i = 1; i < children.size(); ++i)
        children[i]->SetActive(false);
    std::string_view rest = types->second;
    while (!rest.empty()) {
        const std::string_view part = rest.substr(0, rest.find(','));
        // For "3,12" the first round takes "3" and drops two characters; the second takes "12",
        // and `std::min` stops it from dropping three of the two that are left.
        rest.remove_prefix(std::min(rest.size(), part.size() + 1));
        int type = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), type);
        // A part counts only if all of it is one integer: "3x", " 3" and an empty part are
        // skipped, and the list goes on behind them.
        if (error != std::errc() || end != part.data() + part.size())
            continue;
        if (SceneObject* shown = info->Find(fmt::format("type_{}", type)))
            shown->SetActive(true);
    }
}

bool PauseMenuController::IsOn(SoundSwitch which) const
{
    return IsSwitchedOn(which, &m_pauseMenu->GetScene().Service<Preferences>());
}

void PauseMenuController::Flip(SoundSwitch which)
{
    // Only stores the new value; the caller runs the matching update method so that the button
    // follows.
    SetSwitch(which, m_pauseMenu->GetScene().Service<Preferences>(), !IsOn(which));
}

void PauseMenuController::ShowState(bool on, Label& text, UiImage& image)
{
    text.Text = m_host.Translate(on ? "ui/general/on" : "ui/general/off");
    image.Sprite = on ? m_buttonOnImage : m_buttonOffImage;
}

void PauseMenuController::UpdateMusicState()
{
    const bool on = IsOn(SoundSwitch::Music);
    ShowState(on, *m_musicText, *m_musicImage);
    m_host.SetMusicPlaying(on);
}

void PauseMenuController::UpdateSoundState()
{
    ShowState(IsOn(SoundSwitch::Sound), *m_soundText, *m_soundImage);
}

void PauseMenuController::ClickMusic()
{
    Flip(SoundSwitch::Music);
    UpdateMusicState();
    m_counter.MusicClicked = true;
    ++m_counter.ClickCount;
}

void PauseMenuController::ClickSound()
{
    Flip(SoundSwitch::Sound);
    UpdateSoundState();
    m_counter.SoundClicked = true;
    ++m_counter.ClickCount;
}

void PauseMenuController::Show(const std::string& levelName)
{
    // A level's name is a translation key, or the name itself when the languages lack it, as a level played from its
    // folder does: the title is never blank.
    const std::string title = m_host.Translate(levelName);
    m_title->Text = title.empty() ? levelName : title;
    UiAnimations::ShowPauseMenu(*m_pauseMenu);
}

void PauseMenuController::Hide()
{
    UiAnimations::HidePauseMenu(*m_pauseMenu);
    CheckSecret();
}

void PauseMenuController::DisableQuitButton()
{
    m_quitButton->Interactable = false;
    m_restartButton->Interactable = false;
}

void PauseMenuController::CheckSecret()
{
    // The count has to exceed the threshold: were it 5, six clicks with both switches among them
    // would do and five would not.
    if (m_counter.MusicClicked && m_counter.SoundClicked && m_counter.ClickCount > SecretClickThreshold)
        m_host.SendCommand("ShowShop");
    // Cleared at every closing, whether the command was sent or not, so clicks of two openings do
    // not add up.
    m_counter = {};
}

} // namespace ZEVO::Engine::UI
