// Holds the kinds of simple animators; the sync system in SimpleAnimatorEntitySyncSystem.cpp makes them.

#include "Engine/Presentation/Actors/Simple/SimpleAnimatorComponents.h"

#include <algorithm>

namespace ZEVO::Engine::Presentation {

std::int32_t SimpleAnimatorTypes::Add(SimpleAnimatorSharedComponent value)
{
    const auto found = std::ranges::find_if(m_values, [&](const auto& known) { return known.SameBatch(value); });
    if (found != m_values.end())
        return static_cast<std::int32_t>(found - m_values.begin());
    m_values.push_back(std::move(value));
    return Count() - 1;
}

} // namespace ZEVO::Engine::Presentation
