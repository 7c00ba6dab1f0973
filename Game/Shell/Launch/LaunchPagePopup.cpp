// Opens, fills and closes the loading page's message box; a click runs its button's action first. See
// LaunchPagePopup.h.
#include "Game/Shell/Launch/LaunchPagePopup.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Widgets/Button.h"
#include "Platform/Ui/Widgets/Label.h"

namespace ZEVO::Tolvane {

using namespace Platform;

namespace {

// The button and its label are checked separately, so a box that lacks either one still works.
void ShowButton(const Handle<Button>& button, const Handle<Label>& label, const std::string& text)
{
    if (button)
        button->Object().SetActive(true);
    if (label)
        label->Text = text;
}

void HideButton(const Handle<Button>& button)
{
    if (button)
        button->Object().SetActive(false);
}

} // namespace

void LaunchPagePopup::OnCreate()
{
    // What a scene does not set is found by name.
    const auto find = [this](std::string_view name) -> SceneObject* {
        // Walks all descendants with its own stack, last child first. Of two objects with the same
        // name, the first one reached is taken.
        std::vector<SceneObject*> pending{&Object()};
        while (!pending.empty()) {
            SceneObject* object = pending.back();
            pending.pop_back();
            // The walk starts at the box itself, which must not match its own search.
            if (object->Name == name && object != &Object())
                return object;
            pending.insert(pending.end(), object->Children().begin(), object->Children().end());
        }
        return nullptr;
    };
    SceneObject* left = find("LeftButton");
    SceneObject* right = find("RightButton");
    // A handle that the scene has already set is kept; the search only fills gaps.
    if (!LeftButton && left)
        LeftButton = left->Get<Button>();
    if (!RightButton && right)
        RightButton = right->Get<Button>();
    if (!LeftButtonText && left)
        LeftButtonText = left->GetInChildren<Label>(Search::All);
    if (!RightButtonText && right)
        RightButtonText = right->GetInChildren<Label>(Search::All);
    if (SceneObject* content = find("Content"); !Content && content)
        Content = content->Get<Label>();

    // The listeners hold a handle, not a bare pointer, so a click that comes after the box is
    // destroyed does nothing.
    Handle<LaunchPagePopup> self(this);
    if (LeftButton)
        LeftButton->OnClick.Add([self] {
            if (self)
                self->ClickLeft();
        });
    if (RightButton)
        RightButton->OnClick.Add([self] {
            if (self)
                self->ClickRight();
        });
}

// Wipes what the last use left behind, so it must come before the setters in a chain: text or
// actions set earlier would be lost.
LaunchPagePopup& LaunchPagePopup::Open()
{
    Object().SetActive(true);
    SetContent("");
    m_leftAction = nullptr;
    m_rightAction = nullptr;
    HideButton(LeftButton);
    HideButton(RightButton);
    return *this;
}

LaunchPagePopup& LaunchPagePopup::SetContent(const std::string& text)
{
    if (Content)
        Content->Text = text;
    return *this;
}

// Shows the button but does not activate the box; that is left to Open.
LaunchPagePopup& LaunchPagePopup::SetLeftButtion(const std::string& text, std::function<void()> action)
{
    ShowButton(LeftButton, LeftButtonText, text);
    m_leftAction = std::move(action);
    return *this;
}

LaunchPagePopup& LaunchPagePopup::SetRightButton(const std::string& text, std::function<void()> action)
{
    ShowButton(RightButton, RightButtonText, text);
    m_rightAction = std::move(action);
    return *this;
}

void LaunchPagePopup::Close()
{
    // Only hides the box. Text and actions stay until the next Open clears them.
    Object().SetActive(false);
}

bool LaunchPagePopup::IsOpen() const
{
    return Object().IsActiveSelf();
}

void LaunchPagePopup::ClickLeft()
{
    // Runs a copy, because the action may call Open or a setter on this box, which would replace
    // the stored function while it is running.
    if (const std::function<void()> action = m_leftAction)
        action();
    Close();
}

void LaunchPagePopup::ClickRight()
{
    // Copied for the same reason as on the left. With an empty action the click only closes the
    // box.
    if (const std::function<void()> action = m_rightAction)
        action();
    Close();
}

} // namespace ZEVO::Tolvane
