// Starts install attribution and turns its conversion data into user properties; see AttributionManager.h.
#include "Game/Shell/Services/AttributionManager.h"

#include "Game/Proto/configuration.pb.h"
#include "Game/Shell/Analytics/EventLogger.h"
#include "Game/Shell/Kernel/App.h"
#include "Game/Shell/Outside/OutsideServices.h"

namespace ZEVO::Tolvane {

using namespace Platform;

// Starts install attribution with keys from the app configuration and turns its answer into user
// properties. Initialize hands OnConversionData to the kit as a callback; being static, it needs
// no live manager when the data arrives. Nothing starts without an app, a configuration or a key.
void AttributionManager::Initialize()
{
    const App* app = App::Instance();
    if (!app || !app->Configuration())
        return;
    const auto& configuration = *app->Configuration();
    // This build runs on no phone, so it takes the key that is not Android's.
    const std::string devKey =
        configuration.has_campaign_attribution() ? configuration.campaign_attribution().ios_dev_key() : "";
    const std::string appId =
        configuration.has_campaign_attribution() ? configuration.campaign_attribution().apple_id() : "";
    // A missing attribution section and an unset key both end here as an empty key. An empty app
    // id does not stop the start and is passed on as it is.
    if (devKey.empty())
        return;
    OutsideServices::Current().Attribution->Start(devKey, appId, OnConversionData);
}

void AttributionManager::OnConversionData(const std::string& json)
{
    Log::Info("Conversion data: {}", json);
    Json data;
    try {
        data = Json::Parse(json);
    } catch (const std::exception& error) {
        Log::Error("The conversion data is not JSON: {}", error.what());
        return;
    }
    const Json* status = data.Find("install_status");
    if (!status || !status->IsString())
        return;
    Json properties = Json::Object();
    properties["AFStatus"] = *status;
    // Any other status sets AFStatus alone. With "Non-organic" and only "campaign" present, the
    // properties are AFStatus and AFCampaign; absent members add no property.
    if (status->AsString() == "Non-organic") {
        for (const auto& [property, member] :
             {std::pair{"AFMediaSource", "media_source"}, std::pair{"AFCampaign", "campaign"},
              std::pair{"AFCampaignId", "campaign_id"}, std::pair{"AFAdsetId", "adset_id"},
              std::pair{"AFAdvertisingId", "advertising_id"}}) {
            if (const Json* value = data.Find(member))
                properties[property] = *value;
        }
    }
    EventLogger::SetUserProperties(properties);
}

} // namespace ZEVO::Tolvane
