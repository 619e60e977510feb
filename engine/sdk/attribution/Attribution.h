#pragma once
// The install-attribution service as the game sees it: one ad-revenue record per revenue report,
// built field by field and then tracked. A real binding would implement AttributionSdk; here
// RecordingAttribution does.
#include <optional>
#include <string>

namespace engine::sdk {

class AdRevenue {
public:
    explicit AdRevenue(std::string source_) : source(std::move(source_)) {}

    void SetRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }
    void SetAdRevenueNetwork(std::string value) { network = std::move(value); }
    void SetAdRevenueUnit(std::string value) { unit = std::move(value); }
    void SetAdRevenuePlacement(std::string value) { placement = std::move(value); }

    const std::string& Source() const { return source; }
    // Empty until SetRevenue.
    const std::optional<double>& Revenue() const { return revenue; }
    const std::string& Currency() const { return currency; }
    const std::string& Network() const { return network; }
    const std::string& Unit() const { return unit; }
    const std::string& Placement() const { return placement; }

    bool operator==(const AdRevenue&) const = default;

private:
    std::string source;
    std::optional<double> revenue;
    std::string currency;
    std::string network;
    std::string unit;
    std::string placement;
};

class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;

    virtual void Track(const AdRevenue& record) = 0;

    static AttributionSdk& Current();
};

} // namespace engine::sdk
