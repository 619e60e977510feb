#pragma once
// The values the direct ad network's calls take and give: requests with extras, errors, paid
// values in micros, rewards, banner sizes and edges, and the network's test unit ids.
#include <cstdint>
#include <map>
#include <string>

namespace engine::sdk {

struct AdRequest {
    std::map<std::string, std::string> extras;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

struct Reward {
    std::string type;
    double amount = 0;
};

enum class BannerOrientation { Portrait, Landscape };
enum class AdPosition { Top, Bottom };

struct AdSize {
    enum class Kind { Banner, AnchoredAdaptive };
    // The whole screen width, whatever it is.
    static constexpr int FullWidth = -1;

    Kind kind = Kind::Banner;
    BannerOrientation orientation = BannerOrientation::Portrait;
    // Density-independent pixels, or FullWidth.
    int width = 320;

    static AdSize Banner() { return {}; }
    static AdSize AnchoredAdaptive(BannerOrientation orientation, int width) {
        return {Kind::AnchoredAdaptive, orientation, width};
    }
};

// Units that always fill, for trying ads out without an account.
struct TestUnitIds {
    static constexpr const char* Banner = "test-unit/banner";
    static constexpr const char* Interstitial = "test-unit/interstitial";
    static constexpr const char* Rewarded = "test-unit/rewarded";
    static constexpr const char* AppOpen = "test-unit/app-open";
    static constexpr const char* Native = "test-unit/native";
};

} // namespace engine::sdk
