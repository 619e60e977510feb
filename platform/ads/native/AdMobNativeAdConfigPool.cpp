/*
 * Turns the remote JSON text into a list of native ad configurations and looks them up by key.
 * LoadFrom parses into a separate list and replaces the pool's own only when the whole text was
 * readable, so a bad text cannot leave it half filled. GetConfig and ContainKey scan the list in
 * order, so among duplicate keys the first entry wins.
 */
#include "platform/ads/native/AdMobNativeAdConfigPool.h"

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/data/OutsideText.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

// A native configuration text nests three levels; anything deeper is not one.
constexpr int MaxDepth = 16;

// No value, with error set, means the shape is wrong. An empty list is a valid answer, given for a
// null root and for a missing or null "configs".
std::optional<std::vector<AdMobNativeAdConfigPool::NativeAdConfig>> ReadConfigs(const nlohmann::json& root,
                                                                                std::string& error) {
    std::vector<AdMobNativeAdConfigPool::NativeAdConfig> configs;
    if (root.is_null()) return configs;
    if (!root.is_object()) {
        error = "the text is not a JSON object";
        return std::nullopt;
    }
    auto list = root.find("configs");
    if (list == root.end() || list->is_null()) return configs;
    if (!list->is_array()) {
        error = "\"configs\" is not an array";
        return std::nullopt;
    }
    for (const auto& entry : *list) {
        if (!entry.is_object()) {
            error = "an entry of \"configs\" is not an object";
            return std::nullopt;
        }
        AdMobNativeAdConfigPool::NativeAdConfig config;
        if (auto key = entry.find("key"); key != entry.end() && key->is_string()) config.key = *key;
        // A refresh interval is a time: NaN, an infinity (1e300 read as a float) or a negative one is none.
        if (auto interval = entry.find("refresh_interval");
            interval != entry.end() && interval->is_number()) {
            // Read as a double so the range test sees the full value: 1e300 is finite here but
            // above the float maximum, so the entry keeps 0.
            const auto seconds = interval->get<double>();
            if (std::isfinite(seconds) && seconds >= 0 && seconds <= std::numeric_limits<float>::max())
                config.refresh_interval = static_cast<float>(seconds);
            else
                engine::Debug::LogWarning("Native ad configuration: the refresh interval " +
                                          interval->dump() + " of " + engine::OutsideText::Quote(config.key) +
                                          " is no number of seconds, 0 or more; it stays 0");
        }
        // Ids that are not strings are skipped; the entry itself is kept, even without ids or with
        // an empty key.
        if (auto ids = entry.find("ids"); ids != entry.end() && ids->is_array())
            for (const auto& id : *ids)
                if (id.is_string()) config.ids.push_back(id.get<std::string>());
        configs.push_back(std::move(config));
    }
    return configs;
}

} // namespace

void AdMobNativeAdConfigPool::LoadFrom(const std::string& data) {
    if (data.empty()) {
        configs.clear();
        return;
    }
    std::string error;
    std::optional<std::vector<NativeAdConfig>> parsed;
    const auto root = engine::JsonText::Parse(data, MaxDepth);
    if (!root)
        error = "the text is not valid JSON (" + root.error + ")";
    else
        parsed = ReadConfigs(root.value, error);
    if (!parsed) {
        engine::Debug::LogError("Native ad configuration not loaded, " + error +
                                "; the configurations stay as they were");
        return;
    }
    configs = std::move(*parsed);
}

// The reference points into configs or fallbackConfig, so a later LoadFrom can invalidate it; copy
// what has to live longer.
const AdMobNativeAdConfigPool::NativeAdConfig& AdMobNativeAdConfigPool::GetConfig(const std::string& key) {
    for (const auto& config : configs)
        if (config.key == key) return config;
    // A fallback that has ids is kept and reused, so a fallbackId changed after the first miss
    // does not reach it.
    if (!fallbackConfig || fallbackConfig->ids.empty())
        fallbackConfig = NativeAdConfig{"fallback", 0, {fallbackId}};
    engine::Debug::LogError("Can not find native ad key (" + key + "), return fallback config");
    return *fallbackConfig;
}

bool AdMobNativeAdConfigPool::ContainKey(const std::string& key) const {
    for (const auto& config : configs)
        if (config.key == key) return true;
    return false;
}

} // namespace platform
