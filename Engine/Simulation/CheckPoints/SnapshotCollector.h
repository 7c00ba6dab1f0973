#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

namespace ZEVO::Engine::Simulation {

/// A check point of a few named values, for state that lives outside the units' components. Add the values in a
/// fixed order, then finish. A match records them and a replay compares them.
class SnapshotCollector {
public:
    using Value = std::variant<bool, std::int32_t, float>;

    virtual void Add(std::string_view name, Value value) = 0;
    virtual void Finish() = 0;

protected:
    ~SnapshotCollector() = default;
};

class NullCollector final : public SnapshotCollector {
public:
    void Add(std::string_view, Value) override {}
    void Finish() override {}
};

} // namespace ZEVO::Engine::Simulation
