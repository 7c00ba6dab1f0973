// Decides what each test step waits for and does: scenes, frames, labels, clicks and screenshots; see TestSteps.h.
#include "Game/Program/TestSteps.h"

#include "Engine/Components/Transform.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Simulation/GameWorld.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Units/UnitQueries.h"
#include "Engine/UI/MatchCamera/CameraController.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Text.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Widgets/Button.h"
#include "Platform/Ui/Widgets/Label.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <optional>
#include <utility>

namespace ZEVO::Tolvane {

using namespace Platform;

namespace {

/// Whether the object's path from its root ends in `path`, at a boundary between names.
bool PathEndsIn(const SceneObject& object, std::string_view path)
{
    // The slash put in front lets the whole path match as well. For the object "Canvas/Play",
    // "Play" is found after a slash and matches, while "lay" is found after the "P" and does not.
    // The size check keeps the index from going below zero.
    const std::string full = "/" + object.FullPath();
    return full.size() > path.size() && full.ends_with(path) && full[full.size() - path.size() - 1] == '/';
}

/// The first button that a player could press and whose own label reads `text`, or whose path ends in it.
const Button* FindButton(const Scene& scene, std::string_view text)
{
    for (const Button* button : scene.FindAll<Button>()) {
        // The click step takes the button's RectTransform without a check of its own, so a button
        // that lacks one must be passed over here.
        if (!button->IsInteractable() || !button->Object().Get<RectTransform>())
            continue;
        const Label* label = button->Object().GetInChildren<Label>();
        if ((label && label->Text == text) || PathEndsIn(button->Object(), text))
            return button;
    }
    return nullptr;
}

void CollectObjects(SceneObject& object, std::vector<SceneObject*>& found)
{
    found.push_back(&object);
    for (SceneObject* child : object.Children())
        CollectObjects(*child, found);
}

/// Active, and neither it nor any object above it is scaled to nothing on either axis of the screen.
bool IsShowing(const SceneObject& object)
{
    if (!object.IsActive())
        return false;
    // The walk takes in the object itself and goes up to its root. The comparison is with exact
    // zero, so a mirrored object with a negative scale still counts as showing.
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        if (at->LocalScale.x == 0 || at->LocalScale.y == 0)
            return false;
    }
    return true;
}

const Engine::Player::ZEVOPlayer* PlayingLevel(Scene& scene)
{
    const Engine::Player::ZEVOPlayer* player = Engine::Player::PlayerServices::Of(scene).Instance.Get();
    // A player that has no world yet is treated as no player, so callers need one null check
    // before they use World().
    return player && player->World() ? player : nullptr;
}

/// Where a unit of the type stands on the screen: the first one in view of the match camera, when a level is played.
std::optional<Vec2> UnitOnScreen(Scene& scene, std::string_view type)
{
    const Engine::Player::ZEVOPlayer* player = PlayingLevel(scene);
    const std::vector<Engine::UI::CameraController*> cameras = scene.FindAll<Engine::UI::CameraController>();
    if (!player || cameras.empty() || !cameras.front()->Camera)
        return std::nullopt;
    const Camera& camera = *cameras.front()->Camera;
    const Engine::Simulation::SimContext& sim = player->World()->Sim();
    for (const Entity unit : Engine::Simulation::FindUnitsByName(sim, type)) {
        const Engine::FVector& at = sim.World.Get<Engine::Components::PositionComponent>(unit).Value;
        const Vec3 screen = camera.WorldToScreen(Vec3(at.x.AsFloat(), at.y.AsFloat(), at.z.AsFloat()));
        const Vec2 size = camera.PixelSize();
        // A point behind the camera can still project to coordinates inside the picture, so the
        // depth is checked too. The far edges are outside: with a width of 1920, x may be 0 but
        // not 1920.
        if (screen.z > 0 && screen.x >= 0 && screen.y >= 0 && screen.x < size.x && screen.y < size.y)
            return Vec2(screen.x, screen.y);
    }
    return std::nullopt;
}

} // namespace

TestSteps TestSteps::Load(const Path& file)
{
    TestSteps steps;
    const std::string content = ReadTextFile(file);
    int number = 0;
    for (const std::string_view line : Split(content, '\n')) {
        // Counted before blank lines and remarks are skipped, so that the number in an error is
        // the line's number in the file.
        ++number;
        const std::string_view text = Trim(line);
        if (text.empty() || text.starts_with('#'))
            continue;
        // Just the first space separates the word from its argument: "click Play Game" gives
        // "click" and "Play Game". Without a space, find gives npos, and the substr below takes
        // the whole text as the word.
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        const std::string_view argument = space == std::string_view::npos ? "" : Trim(text.substr(space + 1));
        const auto fail = [&](std::string_view why) {
            return std::runtime_error(fmt::format("{}:{}: {}", file.string(), number, why));
        };
        // The words in the order that the error lists them.
        using enum Step::Kind;
        static constexpr std::pair<std::string_view, Step::Kind> Words[] = {
            {"scene", Scene},           {"frames", Frames}, {"seconds", Seconds}, {"shown", Shown}, {"absent", Absent},
            {"click", Click},           {"tap", Tap},       {"showing", Showing}, {"pace", Pace},   {"note", Note},
            {"screenshot", Screenshot}, {"quit", Quit}};
        const auto* const found = std::ranges::find(Words, word, &std::pair<std::string_view, Step::Kind>::first);
        if (found == std::end(Words))
            throw fail(fmt::format("\"{}\" is no step: scene, frames, seconds, shown, absent, click, tap, showing, "
                                   "pace, note, screenshot or quit.",
                                   word));
        Step step{.Action = found->second, .Argument = std::string(argument), .Line = number};
        if (step.Action == Step::Kind::Frames || step.Action == Step::Kind::Seconds ||
            step.Action == Step::Kind::Pace) {
            // The number must fill the whole argument: "30fps" stops the parse early and is
            // refused, as is an empty argument. Writing the test as not at least zero also refuses
            // "nan", which from_chars reads and which would pass a plain test for less than zero.
            const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), step.Amount);
            if (error != std::errc() || end != argument.data() + argument.size() || !(step.Amount >= 0))
                throw fail(fmt::format("{} needs a number that is not negative.", word));
        } else if (step.Action != Step::Kind::Quit && argument.empty()) {
            throw fail(fmt::format("{} needs an argument.", word));
        }
        steps.m_steps.push_back(std::move(step));
    }
    return steps;
}

bool TestSteps::AfterFrame(Scene& scene, const std::function<void(const std::string& file)>& screenshot)
{
    ++m_frame;
    // The time-out is measured on the real clock, because frame time can be slowed or sped up by a
    // pace step.
    const double now = scene.RealClock().Seconds();
    // Steps whose conditions already hold run one after another within the same frame; the loop
    // leaves at the first one that has to wait.
    while (m_next < m_steps.size()) {
        const Step& step = m_steps[m_next];
        // A negative start time marks a step that has not begun. Its starting points are taken
        // once, when its turn comes, so "frames 2" begun at frame 10 is done at frame 12.
        if (m_stepStartTime < 0) {
            m_stepStartTime = now;
            m_stepStartFrame = m_frame;
            m_stepStartFrameTime = scene.Time().UnscaledNow;
        }
        // The step is tried before its time is checked, so one whose condition comes true late
        // still passes.
        if (!Run(step, scene, screenshot)) {
            if (now - m_stepStartTime > StepTimeoutSeconds)
                throw std::runtime_error(
                    fmt::format("The test step on line {} waited for more than {} s.", step.Line, StepTimeoutSeconds));
            return false;
        }
        ++m_next;
        m_stepStartTime = -1;
        if (step.Action == Step::Kind::Quit)
            return true;
        // A click shows in the frames after it.
        if (step.Action == Step::Kind::Click || step.Action == Step::Kind::Tap)
            return false;
    }
    // All steps have run and the last asked for no new frame, or the list was empty; without a
    // quit the program goes on.
    return false;
}

bool TestSteps::Run(const Step& step, Scene& scene, const std::function<void(const std::string& file)>& screenshot)
{
    switch (step.Action) {
    case Step::Kind::Scene:
        return scene.LoadedName() == step.Argument;
    case Step::Kind::Frames:
        // The amount is a double, so a fraction rounds up to the next frame: "frames 1.5" is done
        // after two.
        return m_frame - m_stepStartFrame >= step.Amount;
    case Step::Kind::Seconds:
        // This is frame time, so a pace sets how many frames it takes: "seconds 2" after "pace 50"
        // is about 100 frames.
        return scene.Time().UnscaledNow - m_stepStartFrameTime >= step.Amount;
    case Step::Kind::Shown:
        return std::ranges::any_of(scene.FindAll<Label>(),
                                   [&](const Label* label) { return label->Text == step.Argument; });
    case Step::Kind::Absent:
        // This step does not wait. It looks in the same frame in which the step before it
        // finished, so a label that needs time to go away needs a frames or seconds step first.
        if (std::ranges::any_of(scene.FindAll<Label>(),
                                [&](const Label* label) { return label->Text == step.Argument; }))
            throw std::runtime_error(
                fmt::format("The test step on line {} found \"{}\" shown.", step.Line, step.Argument));
        return true;
    case Step::Kind::Click: {
        const Button* button = FindButton(scene, step.Argument);
        // No such button yet, or not one that can be pressed: the step is tried again after the
        // next frame, until the time-out.
        if (!button)
            return false;
        scene.Input().InjectClick(button->Object().Get<RectTransform>()->ScreenRect().Center());
        return true;
    }
    case Step::Kind::Tap: {
        const std::optional<Vec2> point = UnitOnScreen(scene, step.Argument);
        if (!point)
            return false;
        scene.Input().InjectClick(*point);
        return true;
    }
    case Step::Kind::Showing: {
        std::vector<SceneObject*> objects;
        for (SceneObject* root : scene.Roots())
            CollectObjects(*root, objects);
        return std::ranges::any_of(objects, [&](const SceneObject* object) {
            return PathEndsIn(*object, step.Argument) && IsShowing(*object);
        });
    }
    case Step::Kind::Pace:
        // "pace 50" gives 0.02 s a frame. Zero is kept apart, as it stands for real time and must
        // not be divided by.
        scene.Time().FramePace = step.Amount > 0 ? 1 / step.Amount : 0;
        return true;
    case Step::Kind::Note: {
        const Engine::Player::ZEVOPlayer* player = PlayingLevel(scene);
        fmt::print("{} drawn={} simulated={}\n", step.Argument, m_frame,
                   player ? player->World()->Sim().Input->Clock().FrameCount : 0);
        // Standard output is held back in a buffer when it goes to a pipe or a file; flushing lets
        // a test that reads along see the line at once.
        std::fflush(stdout);
        return true;
    }
    case Step::Kind::Screenshot:
        screenshot(step.Argument);
        return true;
    case Step::Kind::Quit:
        return true;
    }
    return true;
}

} // namespace ZEVO::Tolvane
