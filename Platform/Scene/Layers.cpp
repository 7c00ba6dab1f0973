// The layers' names.

#include "Platform/Scene/Layers.h"

namespace ZEVO::Platform {

// Looks a name up in a small fixed table by exact, case-sensitive comparison: "UI" gives 5, "ui"
// gives nothing. An unknown name can't be mistaken for layer 0, which is a real layer.
std::optional<int> LayerNamed(std::string_view name)
{
    constexpr std::pair<std::string_view, int> Names[] = {{"Default", Layers::Default}, {"Water", Layers::Water},
                                                          {"UI", Layers::Ui},           {"terrain", Layers::Terrain},
                                                          {"props", Layers::Props},     {"bottom", Layers::Bottom},
                                                          {"dynamic", Layers::Dynamic}};
    for (const auto& [known, layer] : Names) {
        if (known == name)
            return layer;
    }
    return std::nullopt;
}

} // namespace ZEVO::Platform
