/*
 * Stands in for the outside world of the simulation: the outbox it writes to, the host it
 * questions and the geometry it looks up. Tests set the public fields that supply answers and read
 * those that collect calls. Collected lists keep the order of arrival and grow for the life of the
 * object, so a test that wants only later entries has to clear them itself.
 */
#pragma once

#include "Engine/Simulation/Ports/Host.h"
#include "Engine/Simulation/Ports/LevelGeometry.h"
#include "Engine/Simulation/Ports/Outbox.h"

#include <functional>
#include <map>

// Ports that keep what they are told and answer what a test has set.
namespace ZEVO::Testing {

using namespace Engine;
using namespace Engine::Simulation;

class RecordingOutbox final : public Outbox {
public:
    // Filters a copy, so the recorded list stays whole and the result does not change with later
    // events.
    std::vector<ActorEvent> Events(ActorEventType type) const
    {
        std::vector<ActorEvent> events = ActorEvents;
        std::erase_if(events, [&](const ActorEvent& event) { return event.Type != type; });
        return events;
    }

    // Message must be one of the alternatives of UiMessage, or std::get_if does not compile.
    // Messages of other types are skipped, and order is kept.
    template <typename Message>
    std::vector<Message> Messages() const
    {
        std::vector<Message> messages;
        for (const UiMessage& message : UiMessages) {
            if (const auto* wanted = std::get_if<Message>(&message))
                messages.push_back(*wanted);
        }
        return messages;
    }

    void EnqueueActorEvent(const ActorEvent& event) override { ActorEvents.push_back(event); }
    void DetachActor(Entity unit) override { DetachedActors.push_back(unit); }
    void AnimateSimpleUnit(const SimpleAnimationCommand& command) override { SimpleAnimations.push_back(command); }
    void EnqueueUiCommand(const UiCommand& command) override { UiCommands.push_back(command); }
    void AddUiMessage(const UiMessage& message) override { UiMessages.push_back(message); }
    void ShowFeedback(const CommandFeedback& feedback) override { Feedback.push_back(feedback); }
    void Draw(const DebugDrawCommand& command) override { Draws.push_back(command); }
    // Replaces the earlier covers instead of adding to them, so Covers holds the latest set. The
    // quads are copied because a span does not own them.
    void CoverRegions(std::span<const RegionQuad> covers) override { Covers.assign(covers.begin(), covers.end()); }
    void UpdateMiniMap(const MiniMapDot& dot) override { MiniMapDots.push_back(dot); }

    std::vector<ActorEvent> ActorEvents;
    std::vector<Entity> DetachedActors;
    std::vector<SimpleAnimationCommand> SimpleAnimations;
    std::vector<UiCommand> UiCommands;
    std::vector<UiMessage> UiMessages;
    std::vector<CommandFeedback> Feedback;
    std::vector<DebugDrawCommand> Draws;
    std::vector<RegionQuad> Covers;
    std::vector<MiniMapDot> MiniMapDots;
};

class RecordingHost final : public Host {
public:
    // Read anew at each call, so a test can change Switches between frames.
    DeveloperToggles Toggles() const override { return Switches; }
    std::optional<VisibleArea> CameraArea() const override { return Camera; }
    void ApplyGraphicsSettings(const ModelRenderSettings& settings) override { Graphics = settings; }
    void UpdateCanvasSettings(int width, int height) override { Canvas = {width, height}; }
    void UpdateDataBindingValues() override { ++BindingUpdates; }
    void SendCommand(std::string_view command) override { Commands.emplace_back(command); }
    // Keeps the name and drops the JSON payload, so tests can check that an event was logged but
    // not its contents.
    void LogEvent(std::string_view name, const Platform::Json&) override { LoggedEvents.emplace_back(name); }

    DeveloperToggles Switches;
    // Empty until a test sets it, which stands for a host without a camera area.
    std::optional<VisibleArea> Camera;

    ModelRenderSettings Graphics;
    // Empty until the first call, which tells no call apart from a call with zero sizes.
    std::optional<std::pair<int, int>> Canvas;
    int BindingUpdates = 0;
    std::vector<std::string> Commands;
    std::vector<std::string> LoggedEvents;
};

class TestGeometry final : public LevelGeometry {
public:
    // Flat ground at 0 unless a test sets Height; calling an empty std::function would throw.
    float TerrainHeight(float x, float z) const override { return Height ? Height(x, z) : 0; }

    std::optional<PropShape> FindProp(std::string_view tag) const override
    {
        // The transparent std::less<> of Props lets the string_view be looked up without building
        // a string.
        const auto found = Props.find(tag);
        return found == Props.end() ? std::nullopt : std::optional(found->second);
    }

    // The last call for a tag wins, and a tag absent from Props is recorded too.
    void SetPropVisibility(std::string_view tag, bool visible) override { Visible[std::string(tag)] = visible; }

    std::function<float(float x, float z)> Height;
    std::map<std::string, PropShape, std::less<>> Props;
    std::map<std::string, bool> Visible;
};

} // namespace ZEVO::Testing
