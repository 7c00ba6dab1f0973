#pragma once

// Short names for the input and replay messages, without their heavy header, "Engine/Proto/multiplayer.pb.h".

namespace zevo::engine::proto {
class InputDataEvent_OneInput;
class ReplayRecord;
class ReplayRecord_CheckPointData;
class ReplayRecord_FrameSnapshot;
class ReplayRecord_MapData;
} // namespace zevo::engine::proto

namespace ZEVO::Engine::Simulation {

using OneInput = zevo::engine::proto::InputDataEvent_OneInput;
using ReplayRecord = zevo::engine::proto::ReplayRecord;
using CheckPointData = zevo::engine::proto::ReplayRecord_CheckPointData;
using FrameSnapshot = zevo::engine::proto::ReplayRecord_FrameSnapshot;
using ReplayMapData = zevo::engine::proto::ReplayRecord_MapData;

} // namespace ZEVO::Engine::Simulation
