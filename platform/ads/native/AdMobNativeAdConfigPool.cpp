#include "platform/ads/native/AdMobNativeAdConfigPool.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// A native configuration text nests three levels; anything deeper is not one.
constexpr int MaxDepth = 16;

bool TooDeep(const std::string& text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > MaxDepth) return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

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
        if (auto interval = entry.find("refresh_interval"); interval != entry.end() && interval->is_number())
            config.refresh_interval = interval->get<float>();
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
    if (TooDeep(data)) {
        error = "the text nests too deeply";
    } else {
        nlohmann::json root = nlohmann::json::parse(data, nullptr, false);
        if (root.is_discarded())
            error = "the text is not valid JSON";
        else
            parsed = ReadConfigs(root, error);
    }
    if (!parsed) {
        engine::Debug::LogError("Native ad configuration not loaded, " + error +
                                "; the configurations stay as they were");
        return;
    }
    configs = std::move(*parsed);
}

const AdMobNativeAdConfigPool::NativeAdConfig& AdMobNativeAdConfigPool::GetConfig(const std::string& key) {
    for (const auto& config : configs)
        if (config.key == key) return config;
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
