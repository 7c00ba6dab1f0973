#pragma once

#include "Game/Shell/Kernel/MonoSingleton.h"

namespace ZEVO::Tolvane {

/// Starts install attribution with the app configuration's keys, and turns the install's conversion data into user
/// properties. The launcher makes it; it is not one of the kernel's services.
class AttributionManager final : public MonoSingleton<AttributionManager> {
public:
    static constexpr std::string_view Name = "AttributionManager";

    void Initialize() override;
    /// Conversion data as the kit gives it: a JSON object with "install_status" and, for a paid install, its
    /// "media_source", "campaign", "campaign_id", "adset_id" and "advertising_id".
    static void OnConversionData(const std::string& json);
};

} // namespace ZEVO::Tolvane
