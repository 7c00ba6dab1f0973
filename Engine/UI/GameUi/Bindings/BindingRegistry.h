#pragma once

// The values that frames are bound to, read again each frame only where watched (BindingRegistry.cpp).

#include "Engine/Common/FRandom.h"
#include "Engine/Components/UiCommand.h"
#include "Engine/UI/GameUi/Bindings/ScriptValue.h"
#include "Platform/Scene/Math.h"

#include <functional>
#include <set>

namespace ZEVO::Engine::Data {
struct WorldView;
}

namespace ZEVO::Engine::UI {

/// A unit as the interface sees it in one rendered frame. What it points to must last to the end of that frame.
struct UnitSnapshot {
    Platform::Entity Unit;
    const Data::WorldView* View = nullptr;
    /// The presentation's generator, for data expressions that draw.
    FRandom* Random = nullptr;
    /// The unit as it is drawn: the centre and top height of its selection bounds, its position and its rotation.
    Platform::Vec3 Center{};
    float Top = 0;
    Platform::Vec3 Origin{};
    Platform::Quat Rotation = Platform::NoRotation;

    Platform::Vec3 GetPosition(Components::UnitAttachmentPosition attachment) const;
};

/// The script side of data binding.
class DataBindingSource {
public:
    virtual void RegisterDataBindingPath(const std::string& path) = 0;
    /// Also drops the path's value.
    virtual void RemoveDataBindingPath(const std::string& path) = 0;
    /// Works out all registered paths. The same table every time; it lives as long as the source.
    virtual const DataBindingValues& GetDataBindingValues() = 0;

protected:
    ~DataBindingSource() = default;
};

/// The names that one host's expressions read: units and script tables. It counts who watches each, so that only what
/// shows is fetched.
class BindingRegistry {
public:
    /// Asks for a snapshot of that unit in every frame from now on.
    std::function<void(Platform::Entity)> RequestSnapshots;

    /// Null while no scripts run.
    void SetSource(DataBindingSource* source);

    /// The null entity only unbinds the name.
    void RegisterBinding(const std::string& name, Platform::Entity unit);
    /// Says that the scripts have bound a table to the name. Only expressions parsed from now on read it.
    void RegisterDataBindingVariable(std::string name) { m_dataBindingVariables.insert(std::move(name)); }
    bool IsDataBindingVariable(std::string_view name) const { return m_dataBindingVariables.contains(name); }

    void UpdateUnitWatchCount(const std::string& name, int change);
    void UpdatePathWatchCount(const std::string& path, int change);

    /// Forgets the last frame's snapshots, so that none outlives its unit or its binding.
    void PreUpdate() { m_snapshots.clear(); }
    /// False when nothing watches the unit.
    bool UpdateUnitStatus(const UnitSnapshot& snapshot);
    void UpdateDataBindingValues();

    /// Null when there is none.
    const UnitSnapshot* GetBindingFrame(const std::string& name) const;
    const ScriptValue* GetDataBindingValue(const std::string& path) const;

private:
    template <typename T>
    using ByName = std::map<std::string, T, std::less<>>;

    DataBindingSource* m_source = nullptr;
    const DataBindingValues* m_values = nullptr;
    std::set<std::string, std::less<>> m_dataBindingVariables;
    ByName<Platform::Entity> m_units;
    std::map<Platform::Entity, std::set<std::string>> m_namesOfUnits;
    ByName<int> m_unitWatchers, m_pathWatchers;
    ByName<UnitSnapshot> m_snapshots;
};

} // namespace ZEVO::Engine::UI
