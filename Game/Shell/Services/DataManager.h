#pragma once

#include "Game/Shell/Kernel/MonoSingleton.h"
#include "Platform/Core/Bytes.h"
#include "Platform/Core/OrderedMap.h"

#include <functional>

namespace ZEVO::Tolvane {

/// Loads the game's static data files and hands them all at once, as bytes by key, to the Lua game code, which decodes
/// and owns them. A file of the data patch replaces the built-in one of the same binary address.
class DataManager final : public MonoSingleton<DataManager> {
public:
    static constexpr std::string_view Name = "DataManager";

    struct DataFile {
        /// The JSON source, an address of the asset store.
        std::string_view Source;
        /// What the Lua game code knows it by.
        std::string_view Key;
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
};

} // namespace ZEVO::Tolvane
