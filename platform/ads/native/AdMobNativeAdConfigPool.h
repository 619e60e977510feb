#pragma once
// The native ad configurations by key, read from the remote configuration text
// {"configs": [{"key": ..., "refresh_interval": ..., "ids": [...]}, ...]}. A key the pool does not
// hold falls back to one configuration of the fallback id.
#include "engine/core/Resources.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

class AdMobNativeAdConfigPool : public engine::DataAsset {
public:
    struct NativeAdConfig {
        std::string key;
        float refresh_interval = 0;
        std::vector<std::string> ids;
    };

    // Empty or null-like text empties the pool; text that is not valid JSON, or not of this shape,
    // logs an error and leaves the pool as it was.
    void LoadFrom(const std::string& data);
    const NativeAdConfig& GetConfig(const std::string& key);
    bool ContainKey(const std::string& key) const;

    std::vector<NativeAdConfig> configs;
    std::string fallbackId;
    std::optional<NativeAdConfig> fallbackConfig;
};

} // namespace platform
