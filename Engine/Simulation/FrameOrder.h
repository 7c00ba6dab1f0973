#pragma once

// The order in which the systems run (`FrameOrder`); FrameOrder.cpp decides it.

#include "Engine/Simulation/SimContext.h"
#include "Platform/Entities/System.h"

namespace ZEVO::Engine::Simulation {

enum class WorldKind {
    Full,
    /// For the editor: units can be placed and seen, but no rules run.
    Simple,
};

/// Makes and owns the systems of one game, binds them in its context, and updates them in their fixed order.
class FrameOrder final : public Platform::SystemGroup {
public:
    FrameOrder(SimContext& sim, WorldKind kind);

private:
    /// Destroys what it holds last first.
    struct Owner {
        ~Owner();
        std::vector<std::shared_ptr<void>> Objects;
    };

    void MakeSharedState();
    void AddFullOrder();
    void AddSimpleOrder();

    template <typename T, typename... Args>
    T& Make(Args&&... arguments);
    /// Makes the system from the context and gives it the next place.
    template <typename T>
    void Next(Link<T>& system);
    void NextBarrier(std::string_view name, CommandBuffer& commands);

    SimContext& m_sim;
    Owner m_owner;
};

} // namespace ZEVO::Engine::Simulation
