#pragma once

#include "Engine/Components/EndResult.h"
#include "Engine/Simulation/Input/FrameInput.h"
#include "Platform/Core/Bytes.h"
#include "Platform/Core/Routine.h"

namespace ZEVO::Engine::Simulation {

/// A match's connection to its server, as the simulation sees it. Every call comes from the main thread.
class LockstepClient {
public:
    /// Copies out the next frame if the server has sent it, and then uploads the waiting inputs with `lastFrameHash`.
    virtual bool NextFrame(std::string_view lastFrameHash, FrameInput& frame) = 0;
    /// Keeps an input of this machine's player for the next upload.
    virtual void RecordInput(OneInput&& input) = 0;
    /// Grows with the number of frames that have arrived and wait to be played.
    virtual float FrameRateMultiplier() = 0;

    /// The server's verdicts on the players' hashes: the last frame on which they agreed, and one on which they did
    /// not. Both are -1 until there is one.
    virtual int GetLastSyncedFrame() = 0;
    virtual int GetDesyncFrame() = 0;

    /// A record with this map data and every player's inputs so far.
    virtual ReplayRecord CreateReplayRecord(const ReplayMapData& mapData) = 0;
    virtual void UploadReplayFile(std::string_view level, Platform::ByteSpan file) = 0;

    virtual void EndGame(const Components::PlayerEndResults& results) = 0;
    virtual void Quit() = 0;
    /// Stops the match.
    virtual Platform::Routine Finish() = 0;

protected:
    ~LockstepClient() = default;
};

} // namespace ZEVO::Engine::Simulation
