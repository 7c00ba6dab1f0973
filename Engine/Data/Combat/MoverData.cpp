// Reads and checks the movers of the game data. How a mover flies is decided in Engine/Simulation/Movers (Motions.cpp,
// MoverSystem.cpp).

#include "Engine/Data/Combat/MoverData.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/NativeDataFile.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Data {

// Stops at the first failed check, so a mover that breaks both rules logs only the orbiting one.
bool MoverInfo::Validate(const SharedData&) const
{
    // An orbiting mover passes only while its old axis is at the default.
    if (Proto.HasOrbiting() && !Proto.Orbiting().AxisIsDefault()) {
        Platform::Log::Error("Orbiting mover \"{}\" have deprecated Axis. "
                             "Please use Editor's auto fix tool to migrate to new Rotation Axis.",
                             Name);
        return false;
    }
    // One positive value is enough: a flight time of 0 with a speed of 5 passes, while 0 with 0 or
    // -1 with 0 is rejected.
    if (Proto.HasBallistic() && Proto.Ballistic().FlightTime() <= 0 && Proto.Ballistic().Speed() <= 0) {
        Platform::Log::Error("Ballistic mover \"{}\" have 0 flight time and speed. One of the two must be positive.",
                             Name);
        return false;
    }
    return true;
}

void MoverData::Load(const Native::NativeDataFile& file)
{
    LoadAll(file.Movers());
}

void MoverData::BuildBlobData(SharedData& sharedData)
{
    NativeData = BuildTable<Views::Mover>(sharedData);
}

} // namespace ZEVO::Engine::Data
