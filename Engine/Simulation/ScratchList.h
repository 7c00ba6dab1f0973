#pragma once

#include "Engine/Simulation/Actions/FrameContext.h"
#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Simulation {

/// An empty list whose memory is borrowed from the game for one scope. Searches nest through effects and scripts, so
/// they cannot share one list, and should not allocate.
class ScratchList : public std::vector<Entity> {
public:
    explicit ScratchList(SimContext& sim) : m_spares(sim.Frame->SpareLists)
    {
        if (!m_spares.empty()) {
            swap(m_spares.back());
            m_spares.pop_back();
        }
    }

    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    ~ScratchList()
    {
        clear();
        swap(m_spares.emplace_back());
    }

private:
    std::vector<std::vector<Entity>>& m_spares;
};

} // namespace ZEVO::Engine::Simulation
