// What the account server answers: the token endpoint's JSON, which is also the stored sign-in record, and the
// profile endpoint's JSON about the signed-in player.

#include "Game/Online/Auth/UserTokens.h"
#include "Platform/Core/Bytes.h"
#include "Platform/Core/Json.h"

#include <cstdlib>

using namespace ZEVO;
using namespace ZEVO::Tolvane::Auth;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = Platform::AsText(Platform::ByteSpan(data, size));
    try {
        // What is read is stored and read again at the next start, so it must come back the same.
        if (const std::optional<UserTokens> tokens = UserTokens::Deserialize(text)) {
            if (UserTokens::Deserialize(UserTokens::Serialize(*tokens)) != tokens)
                std::abort();
        }
    } catch (const Platform::JsonError&) {
    }
    try {
        (void)UserInfo::FromJson(Platform::Json::Parse(text));
    } catch (const Platform::JsonError&) {
    }
    return 0;
}
