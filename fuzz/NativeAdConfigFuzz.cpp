// Feeds arbitrary bytes to the native ad configuration pool as the remote configuration text: it must
// take the configurations or keep the ones it had, and every key it then answers for has a config.
#include "fuzz/FuzzSupport.h"
#include "platform/ads/native/AdMobNativeAdConfigPool.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    platform::AdMobNativeAdConfigPool pool;
    pool.fallbackId = "fallback-id";
    pool.LoadFrom(fuzz::Text(data, size));
    for (const char* key : {"home", "popup", "fallback", ""}) {
        const auto& config = pool.GetConfig(key);
        if (!std::isfinite(config.refresh_interval) || config.refresh_interval < 0)
            fuzz::Fail("a refresh interval was taken that is no time");
    }
    return 0;
}
