#pragma once

// The unit type catalogue (`UnitTypeData`, `UnitInfo`). How a unit is made is decided in
// Engine/Simulation/Units/UnitCreation.cpp.

#include "Engine/Data/Catalogue/DataReference.h"
#include "Engine/Data/Units/DynamicUnitTypeData.h"
#include "Engine/Data/Units/UnitDefaults.h"
#include "Engine/Definitions/unit.view.h"

#include <tuple>

namespace ZEVO::Engine::Data {

struct AbilityInfo;

struct UnitInfo : DataObject {
    struct UnitReference {
        std::vector<std::string> WeaponList;
        std::vector<std::string> AbilityList;
        std::vector<std::string> BehaviorList;
    };

    /// The value that units of this type start with. Of the three AI components, those that do not steer it are zero.
    template <typename Component>
    const Component& GetComponent() const
    {
        return std::get<Component>(DefaultComponents);
    }

    /// What a unit of this type carries in its `UnitComponent`.
    UnitComponent::TypeInfo TypeInfo() const;

    Views::Unit Proto;
    /// The names as they were loaded. What a new unit gets is in `UnitTypeData::DynamicData`.
    UnitReference Reference;
    StrongDataReference<AbilityInfo> OnStartAbility;
    bool BindAbilityUi = false;
    std::tuple<UnitHealthComponent, UnitManaComponent, UnitShieldComponent, MovementComponent, TurningComponent,
               TdBehaviorComponent, GenericControllableUnitBehavior, WanderBehavior, UnitStatsComponent,
               RallyPointComponent, UnitValueComponent>
        DefaultComponents;
};

class UnitTypeData : public GameData<UnitInfo> {
public:
    UnitTypeData() : GameData("UnitInfo") {}

    void Load(const Native::NativeDataFile& file, const NameSet* used = nullptr);
    /// Also fills `DynamicData`, leaving out the names that do not resolve.
    bool Validate(const SharedData& sharedData);
    void BuildBlobData(SharedData& sharedData);

    /// Both throw for a type that the level does not use. An unknown name is logged and gives a zero component.
    template <typename Component>
    Component GetUnitComponentData(int unitId) const
    {
        return Require(unitId).GetComponent<Component>();
    }

    template <typename Component>
    Component GetUnitComponentData(std::string_view unitName) const
    {
        const UnitInfo* unit = FindForComponent(unitName);
        return unit ? unit->GetComponent<Component>() : Component();
    }

    UnsafeListHandle<Views::Unit> NativeData;
    NameSet UsedTags;
    DynamicUnitTypeData DynamicData;

private:
    const UnitInfo& Require(int unitId) const;
    const UnitInfo* FindForComponent(std::string_view unitName) const;
};

} // namespace ZEVO::Engine::Data
