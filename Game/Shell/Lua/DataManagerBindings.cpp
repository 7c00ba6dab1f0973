// Decides how `Host.DataManager` reads and changes a level's merged data for the Lua code, and which numbers it takes;
// see DataManagerBindings.h.
#include "Game/Shell/Lua/DataManagerBindings.h"

#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Definitions/upgrade.view.h"
#include "Game/Shell/Lua/LuaMembers.h"
#include "Game/Shell/Lua/LuaRoutines.h"
#include "Game/Shell/Lua/NativeDataAccess.h"
#include "Game/Shell/Services/DataManager.h"

#include <fmt/core.h>

namespace ZEVO::Tolvane {
namespace {

using Engine::Common::FP;
namespace Views = Engine::ProtoNativeWithParent;

/// Lua's integers are 64 bits wide; only those of 32 bits are whole numbers of the game's data.
DataManager::ScriptNumber ToScriptNumber(const Lua::Value& value)
{
    // Lua keeps integers and floats apart, so the type decides which number goes on: 7 becomes an
    // `std::int32_t`, while 7.0 takes the branch below and stays a float.
    if (value.GetType() == Lua::Type::Integer) {
        const std::int64_t number = value.AsInteger();
        // Both bounds count as valid: 2147483647 passes, and 2147483648 throws instead of being
        // wrapped by the cast.
        if (number >= INT32_MIN && number <= INT32_MAX)
            return static_cast<std::int32_t>(number);
        throw Lua::Error("Unhandled type: Int64");
    }
    if (value.GetType() == Lua::Type::Number)
        return value.AsNumber();
    throw Lua::Error(fmt::format("Unhandled type: {}", value.TypeName()));
}

// Keeps the kind of number that `OperateAsDouble` gave, so Lua code that put an integer in gets an
// integer out.
Lua::Value ToLua(const DataManager::ScriptNumber& number)
{
    return std::visit(
        [](auto value) -> Lua::Value {
            // The lambda is compiled once for each alternative of the variant. Without the split
            // an integer would go through the double cast, and Lua would see 3.0 where it expects
            // 3.
            if constexpr (std::is_same_v<decltype(value), std::int32_t>)
                return value;
            else
                return static_cast<double>(value);
        },
        number);
}

// Holds no game data of its own. A method that changes a level's data takes the data file as an
// argument, unwraps it and changes that native file in place.
class DataManagerObject : public Lua::Object {
public:
    DataManagerObject() : m_members(*this)
    {
        m_members.Method("ApplyAllDataUpgrades",
                         [](Lua::Value data) { DataManager::ApplyAllDataUpgrades(*UnwrapNativeDataFile(data)); });
        m_members.Method("ApplyAllDataUpgradesInBackground", [](Lua::Value data) {
            // The routine's lambda copies this shared pointer, so the file stays alive as long as
            // the routine holds the lambda, even if Lua drops its own value first.
            std::shared_ptr<Engine::Native::NativeDataFile> file = UnwrapNativeDataFile(data);
            return Lua::Value(
                std::make_shared<LuaRoutine>([file] { return DataManager::ApplyAllDataUpgradesInBackground(file); }));
        });
        // The data comes last here, while it comes first in the other methods that change a
        // level's data.
        m_members.Method("ApplyOneDataFieldUpgradeToNativeData", [](int level, Lua::Value upgrade, Lua::Value data) {
            const auto fieldUpgrade = UnwrapNativeRecord(upgrade).As<Views::DataFieldUpgrade>();
            DataManager::ApplyOneDataFieldUpgradeToNativeData(level, fieldUpgrade, *UnwrapNativeDataFile(data));
        });
        m_members.Method("AddTowerBuildLimit", [](Lua::Value data, int cardId, int buildLimit, std::string cardName) {
            DataManager::AddTowerBuildLimit(*UnwrapNativeDataFile(data), cardId, buildLimit, cardName);
        });
        m_members.Method("OperateAsDouble", [](Lua::Value value, Lua::Value function) {
            if (!function.IsFunction())
                throw Lua::Error(fmt::format("OperateAsDouble takes a function, not a {}.", function.TypeName()));
            // The value goes to the Lua function as a double and comes back through
            // `FP::FromDouble`, so whatever the function gives is brought to fixed point before
            // `DataManager` uses it.
            return ToLua(DataManager::OperateAsDouble(ToScriptNumber(value), [&](FP number) {
                const Lua::Value result = function.Call({number.AsDouble()});
                if (!result.IsNumber())
                    throw Lua::Error(fmt::format("OperateAsDouble's function gave a {}.", result.TypeName()));
                return FP::FromDouble(result.AsNumber());
            }));
        });
        m_members.Method("GetFromDictionary", [](Lua::Value dictionary, Lua::Value key) -> Lua::Value {
            // The data's name tables answer `Get(name)`; a Lua table is indexed.
            if (dictionary.GetType() == Lua::Type::Object)
                return FindNativeDefinition(dictionary, key.IsString() ? key.AsString() : key.ToString());
            // Objects have been answered above, so only a table may pass; nil throws as well. A
            // table is indexed with the key as given, so 1 and "1" stay different keys, while a
            // name table gets the key as text.
            if (!dictionary.IsTable())
                throw Lua::Error(fmt::format("GetFromDictionary takes a dictionary, not a {}.", dictionary.TypeName()));
            return dictionary.Get(key);
        });
        m_members.Method("ToList", [](Lua::Value list) -> std::vector<Lua::Value> {
            if (list.IsTable())
                return list.Items();
            if (list.GetType() != Lua::Type::Object)
                throw Lua::Error(fmt::format("ToList takes a list, not a {}.", list.TypeName()));
            std::vector<Lua::Value> items;
            // Only the values are kept, in the order in which `Pairs` gives them; a caller that
            // needs the names has to get them elsewhere.
            for (auto& [key, value] : list.AsObject()->Pairs())
                items.push_back(std::move(value));
            return items;
        });
    }

    std::string TypeName() const override { return "DataManager"; }
    // Lua's access to a field ends here and is answered from the methods that the constructor
    // registered.
    Lua::Value Get(const Lua::Value& key) override { return m_members.Get(key); }

private:
    LuaMembers m_members;
};

} // namespace

Lua::Value MakeDataManagerObject()
{
    return Lua::Value(std::make_shared<DataManagerObject>());
}

} // namespace ZEVO::Tolvane
