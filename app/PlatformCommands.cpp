// The driver's look at analytics: `events` prints how many events went out since the previous
// `events`, then one line each: the event name, and its parameters as JSON when it has any.
#include "app/DriverCommands.h"

#include "engine/sdk/analytics/LocalAnalytics.h"

#include <ostream>

namespace app {

namespace {

bool Events(const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    if (!args.empty()) {
        error = "events takes no argument";
        return false;
    }
    auto events = engine::sdk::LocalAnalytics::Instance().TakeNewEvents();
    out << "events: " << events.size() << "\n";
    for (const auto& event : events)
        out << engine::sdk::LocalAnalytics::Describe(event) << "\n";
    return true;
}

const DriverModule platformCommands([] { RegisterDriverCommand("events", Events); });

} // namespace

} // namespace app
