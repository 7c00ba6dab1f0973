#pragma once

// The mover catalogue (`MoverData`, `MoverInfo`). How a mover flies is decided in Engine/Simulation/Movers.

#include "Engine/Data/Catalogue/GameData.h"
#include "Engine/Definitions/mover.view.h"

namespace ZEVO::Engine::Data {

/// How a missile flies.
struct MoverInfo : GameDataItemTemplate<Views::Mover> {
    bool Validate(const SharedData& sharedData) const;
};

class MoverData : public GameDataTemplate<MoverInfo> {
public:
    MoverData() : GameDataTemplate("MoverInfo") {}

    void Load(const Native::NativeDataFile& file);
    void BuildBlobData(SharedData& sharedData);

    UnsafeListHandle<Views::Mover> NativeData;
};

} // namespace ZEVO::Engine::Data
