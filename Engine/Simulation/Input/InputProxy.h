#pragma once

// The source of a game's frames (`InputProxy`): local, replay or multiplayer, each in the file of its name.

#include "Engine/Components/EndResult.h"
#include "Engine/Simulation/CheckPoints/Image.h"
#include "Engine/Simulation/CheckPoints/SnapshotCollector.h"
#include "Engine/Simulation/Input/InputSettings.h"
#include "Engine/Simulation/Input/Messages.h"
#include "Platform/Core/Routine.h"

#include <optional>

namespace ZEVO::Engine::Simulation {

struct FrameInput;

/// The name under which every frame's hash of the units is recorded.
inline constexpr std::string_view EndGameCheckPointName = "EndGameCheckPointSystem";

/// Where a game's frames come from, and where everything goes that it records or compares. Single player, replay and
/// match differ in nothing else.
class InputProxy {
public:
    virtual ~InputProxy() = default;

    /// Asked once, when the source is installed.
    virtual int GetTargetFrameRate(const InputSystemSettings& settings) { return settings.SimulationFrameRate; }
    /// Above 1 while the game has to catch up.
    virtual float FrameRateMultiplier() { return 1; }

    /// The inputs of the next frame, unchanged until the next call; null if that frame is not there yet.
    virtual const FrameInput* NextFrame() = 0;
    /// Takes a request of this machine's player for a later frame.
    virtual void RecordInput(OneInput&& input) = 0;

    /// Takes the current frame's hash under a name, and the hashed data if it was kept.
    virtual void RecordCheckPoint(std::string_view name, std::int32_t hash,
                                  std::unique_ptr<FrameSnapshot> snapshot) = 0;
    /// Starts a check point of a few named values. The collector lasts until the next call.
    virtual SnapshotCollector& CreateSnapshotCollector(std::string_view name, const InputSystemSettings& settings);
    /// Takes one call of a script function, as text. A replay throws if the recording has another.
    virtual void RecordOrCheckTriggerFunctionCall(std::string_view name,
                                                  std::optional<std::string_view> returnValue) = 0;

    /// A script that reads something of this machine first asks for a recorded value. If there is none, it reads the
    /// real one and hands it to `EnqueueTriggerData`. A match throws, since its machines would disagree.
    ///
    /// `T` is `std::string`, or a number or vector without padding, which is stored as its bytes.
    template <typename T>
    std::optional<T> DequeueTriggerData(std::string_view key)
    {
        constexpr bool IsText = std::is_same_v<T, std::string>;
        const std::optional<std::string_view> bytes = DequeueTriggerBytes(key, IsText ? 0 : sizeof(T));
        if (!bytes)
            return std::nullopt;
        if constexpr (IsText)
            return std::string(*bytes);
        else
            return FromImage<T>(*bytes);
    }

    template <typename T>
    void EnqueueTriggerData(std::string_view key, const T& value)
    {
        if constexpr (std::is_convertible_v<T, std::string_view>)
            EnqueueTriggerBytes(key, value);
        else
            EnqueueTriggerBytes(key, ImageOf(value));
    }

    virtual void SaveReplay() {}
    virtual void RecordEndGameResult(const Components::PlayerEndResults&) {}
    /// Run when the game is over.
    virtual Platform::Routine Finish() { return {}; }
    /// The player leaves before the end.
    virtual void Quit() {}

private:
    /// A value that is given has at least `minSize` bytes.
    virtual std::optional<std::string_view> DequeueTriggerBytes(std::string_view key, std::size_t minSize) = 0;
    virtual void EnqueueTriggerBytes(std::string_view /*key*/, std::string_view /*bytes*/) {}

    NullCollector m_nullCollector;
};

inline SnapshotCollector& InputProxy::CreateSnapshotCollector(std::string_view, const InputSystemSettings&)
{
    return m_nullCollector;
}

} // namespace ZEVO::Engine::Simulation
