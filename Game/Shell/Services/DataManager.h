#pragma once

// The C++ `DataManager`: static data for the Lua code (DataManager.cpp) and the changes to a level's data
// (DataManagerUpgrades.cpp).

#include "Engine/Common/FP.h"
#include "Game/Shell/Kernel/MonoSingleton.h"
#include "Platform/Core/Bytes.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/OrderedMap.h"
#include "Platform/Core/Routine.h"

#include <functional>
#include <memory>
#include <variant>

namespace google::protobuf {
class Descriptor;
}

namespace ZEVO::Engine::Native {
class NativeDataFile;
}

namespace ZEVO::Engine::ProtoNativeWithParent {
class DataFieldUpgrade;
}

namespace ZEVO::Tolvane {

/// Loads the game's static data files and hands them all at once, as bytes by key, to the Lua game code, which decodes
/// and owns them. A file of the data patch replaces the built-in one of the same binary address. DataManager.cpp holds
/// that part.
///
/// It also carries what the Lua game code uses to change a level's merged game data in place: data upgrades, added
/// tower build limits, and script numbers run through fixed-point functions. Those keep no state, and are defined in
/// DataManagerUpgrades.cpp.
///
/// The Lua game code has a `DataManager` of its own (Content/Assets/Bundles/Lua/Game/DataManager.lua.txt), another
/// thing: it takes the data set from this one, and keeps the save file with each level's result.
class DataManager final : public MonoSingleton<DataManager> {
public:
    static constexpr std::string_view Name = "DataManager";

    struct DataFile {
        /// The JSON source, an address of the asset store.
        std::string_view Source;
        /// What the Lua game code knows it by.
        std::string_view Key;
        /// The message that the source's JSON is read as by `ConvertJsonToBytes`.
        const google::protobuf::Descriptor* (*Descriptor)();
        /// The source with ".bytes" in place of ".json": what is loaded.
        std::string BinaryAddress() const;
    };

    /// In the order in which they are visited.
    static const std::vector<DataFile>& DataFiles();

    using DataSet = Platform::OrderedMap<std::string, Platform::Bytes>;

    /// Loads the data set and calls `DataManager.Instance:LoadGameData(set)` in the Lua VM.
    void Initialize() override;

    /// Calls `visit` for every file, in order.
    static void VisitDataFiles(const std::function<void(const DataFile&)>& visit);
    /// The set that the Lua game code gets: empty bytes for every key in a project player; else the patch's file or
    /// the built-in one, and no entry where there is neither.
    DataSet LoadDataSet() const;

    /// A development step on the project's own files: every source that exists under `folder` is read as its message,
    /// unknown fields ignored, written beside it in binary form, and deleted. Throws for a source that does not read;
    /// the sources before it are converted.
    static void ConvertJsonToBytes(const Platform::Path& folder);

    /// Applies every data upgrade of the file at its own level, in the file's order, each field upgrade in order.
    /// Throws at the first invalid one; those before it stay applied.
    static void ApplyAllDataUpgrades(Engine::Native::NativeDataFile& data);
    /// The same on a pool thread; the routine ends when it has, and logs a failure. The caller must leave the file
    /// alone until then. The routine shares the file, so that an abandoned one cannot outlive it.
    static Platform::Routine ApplyAllDataUpgradesInBackground(std::shared_ptr<Engine::Native::NativeDataFile> data);
    /// What a data upgrade does is decided here. Changes the one plain field that the upgrade's path names, by its gain
    /// at `level`; at level 0 or below,
    /// nothing. The path is the root field's schema name, then for a table the definition's name, then the field
    /// path inside it. Throws "Invalid tolvane data upgrade path: ..." for a path that leads nowhere or to no plain
    /// field. Only the named definition changes: those that inherit from it read the modules' own layers.
    static void
    ApplyOneDataFieldUpgradeToNativeData(int level, const Engine::ProtoNativeWithParent::DataFieldUpgrade& fieldUpgrade,
                                         Engine::Native::NativeDataFile& gameData);
    /// Appends a limit to the file's in-game settings; earlier ones for the card stay. A match counts against it in
    /// `TowerBuildLimitSystem`, and the HUD refuses a build over it (`TowerMenuController::OnButtonClick`).
    static void AddTowerBuildLimit(Engine::Native::NativeDataFile& data, int cardId, int buildLimit,
                                   std::string_view cardName);

    /// A number of a script: a whole number, a float or a double.
    using ScriptNumber = std::variant<std::int32_t, float, double>;
    /// Runs the number through a fixed-point function and gives the result in the number's own type: a whole
    /// number comes back as the whole part of the result, rounded toward minus infinity.
    static ScriptNumber OperateAsDouble(ScriptNumber value,
                                        const std::function<Engine::Common::FP(Engine::Common::FP)>& function);
};

} // namespace ZEVO::Tolvane
