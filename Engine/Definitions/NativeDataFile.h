#pragma once

// A level's game data: its modules laid over each other.

#include "Engine/Definitions/DataModule.h"
#include "Engine/Definitions/DefinitionTable.h"

namespace ZEVO::Engine::Native {

/// The game data of one level: its modules laid over each other. Later modules override earlier ones field by field,
/// and a definition that names a parent inherits from that instead. Nothing is copied; the file shares the modules and
/// owns the views, which stay valid for as long as it lives.
///
/// Every view that it hands out is an empty top layer, so changes made at run time leave the modules as they were.
class NativeDataFile {
public:
    /// Inherited reads recurse along the chain of layers, so a longer one is refused.
    static constexpr int MaxParentChain = 1000;

    /// What a field of `DataFile` stands for here: a settings view or a table, never both.
    struct Member {
        MessageView Settings;
        const DefinitionTable* Table = nullptr;
    };

    /// `modules` come in dependency order, the level's own last. Circular parent names are logged and broken.
    explicit NativeDataFile(std::vector<DataModule> modules);

    Views::MapSettings Settings() const;
    Views::PlayerSettings PlayerSettings() const;
    Views::DisplaySettings DisplaySettings() const;
    Views::CameraSettings CameraSettings() const;
    Views::MusicSettings MusicSettings() const;
    Views::TriggerSettings TriggerSettings() const;
    Views::WeatherSettings WeatherSettings() const;
    Views::InGameSettings IngameSettings() const;
    Views::FontSettings FontSettings() const;
    Views::InputSettings InputSettings() const;
    Views::GraphicsSettings GraphicsSettings() const;
    Views::CanvasSettings CanvasSettings() const;

    Definitions<Views::Unit> Units() const { return RowNamed("units").Table; }
    Definitions<Views::Actor> Actors() const { return RowNamed("actors").Table; }
    Definitions<Views::Ability> Abilities() const { return RowNamed("abilities").Table; }
    Definitions<Views::Effect> Effects() const { return RowNamed("effects").Table; }
    Definitions<Views::SpawnPattern> SpawnPatterns() const { return RowNamed("spawnPatterns").Table; }
    Definitions<Views::SpawnGroup> SpawnPatternGroups() const { return RowNamed("spawnPatternGroups").Table; }
    Definitions<Views::Weapon> Weapons() const { return RowNamed("weapons").Table; }
    Definitions<Views::Behavior> Behaviors() const { return RowNamed("behaviors").Table; }
    Definitions<Views::Mover> Movers() const { return RowNamed("movers").Table; }
    Definitions<Views::Upgrade> Upgrades() const { return RowNamed("upgrades").Table; }
    Definitions<Views::Validator> Validators() const { return RowNamed("validators").Table; }
    Definitions<Views::ValidatorExpressions_Expression> Expressions() const { return RowNamed("expressions").Table; }
    Definitions<Views::ActorEventMacro> ActorEventMacros() const { return RowNamed("actorEventMacros").Table; }
    Definitions<Views::SpawnWave> SpawnWaves() const { return RowNamed("spawnWaves").Table; }
    Definitions<Views::DataUpgrade> DataUpgrades() const { return RowNamed("dataUpgrades").Table; }
    Definitions<TriggerViews::Trigger> Triggers() const { return RowNamed("triggers").Table; }
    Definitions<TriggerViews::VariableDefinition> TriggerGlobalVariables() const
    {
        return RowNamed("triggerGlobalVariables").Table;
    }
    Definitions<TriggerViews::CustomFunctionDefinition> TriggerCustomFunctions() const
    {
        return RowNamed("triggerCustomFunctions").Table;
    }
    Definitions<TriggerViews::CompositeTypeDefinition> TriggerCustomTypes() const
    {
        return RowNamed("triggerCustomTypes").Table;
    }
    Definitions<Views::LocalizationEntry> LocalizationEntries() const { return RowNamed("localizationEntries").Table; }
    Definitions<Views::UserDataObjectType> UserDataTypes() const { return RowNamed("userDataTypes").Table; }
    Definitions<Views::UserDataValue> UserDataValues() const { return RowNamed("userDataValues").Table; }

    /// For data paths. Throws for a field that is not merged, such as the editor's folders.
    Member Get(const NativeFieldDescriptor& field) const;

    /// Each definition's name with the name of the module that defines it last, in the table's order.
    std::vector<std::pair<std::string, std::string>> GetItemNameToModuleMapping(const DefinitionTable& table) const;

    /// For new views that are added to the file's lists.
    NativeArena& Arena() { return m_arena; }

private:
    struct Row {
        std::string_view JsonName;
        MessageView Settings;
        DefinitionTable Table;
    };

    const Row& RowNamed(std::string_view jsonName) const;

    std::vector<DataModule> m_modules;
    NativeArena m_arena;
    std::vector<Row> m_rows;
};

} // namespace ZEVO::Engine::Native
