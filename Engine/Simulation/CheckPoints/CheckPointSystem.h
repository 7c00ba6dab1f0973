#pragma once

#include "Engine/Simulation/CheckPoints/UnitHasher.h"
#include "Engine/Simulation/Systems.h"

namespace ZEVO::Engine::Simulation {

class InputSystem;

/// Hashes the units in every frame, and hands the hash to the input source to be recorded or compared.
class CheckPointSystem final : public DeterministicSystem {
public:
    /// The check point near the end of the frame, whose hash a match reports to its server.
    CheckPointSystem(World& world, const InputSystem& input);
    /// A further one under its own name. Put between two systems, it shows which of them makes games differ.
    CheckPointSystem(World& world, const InputSystem& input, std::string_view name);

    std::int32_t LastHash() const { return m_lastHash; }

private:
    void OnDeterministicUpdate() override;
    /// Logs the components of the first unit that go unhashed.
    void ValidateComponentList();

    const InputSystem& m_inputSystem;
    UnitHasher m_hasher;
    std::int32_t m_lastHash = 0;
    bool m_componentListValidated = false;
};

} // namespace ZEVO::Engine::Simulation
