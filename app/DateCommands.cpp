// The driver's calendar: `date` prints the device's local date, `date YYYY-MM-DD` sets it and
// `days +N` / `days -N` moves it, so that a script can play on consecutive days.
#include "app/DriverCommands.h"

#include "engine/core/NumberText.h"
#include "engine/platform/WallClock.h"

#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>

namespace app {

namespace {

using namespace std::chrono;

// Needs a valid date, since the day of the year is counted from it. Month and day go through
// unsigned because chrono converts them to nothing else.
engine::LocalDate ToLocalDate(const year_month_day& ymd) {
    engine::LocalDate date;
    date.year = static_cast<int>(ymd.year());
    date.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    date.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    // Days since 1 January, plus one so that 1 January is day 1. For 1 March 2024 that is 31 + 29
    // + 1 = 61, and for 1 March 2023 it is 60.
    date.dayOfYear = (sys_days{ymd} - sys_days{ymd.year() / January / 1}).count() + 1;
    return date;
}

// Leaves dayOfYear out; ToLocalDate works it out afresh on the way back.
year_month_day FromLocalDate(const engine::LocalDate& date) {
    return year{date.year} / month{static_cast<unsigned>(date.month)} / day{static_cast<unsigned>(date.day)};
}

// Reads the clock again after a change, so the line shows the date the clock now reports, not the
// one asked for.
void Print(std::ostream& out) {
    const engine::LocalDate today = engine::WallClock::Today();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", today.year, today.month, today.day);
    out << "date: " << text << " (day " << today.dayOfYear << " of the year)\n";
}

bool Date(const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    if (args.size() > 1) {
        error = "date takes at most one argument, YYYY-MM-DD";
        return false;
    }
    if (args.size() == 1) {
        const std::string& text = args[0];
        // The length is tested first, so positions 4 and 7 exist when they are read. Each later
        // part is parsed only if the one before it was, so a value in `d` means that `y` and `m`
        // have one too. `2024-3-1` is refused for its length.
        const auto y = text.size() == 10 && text[4] == '-' && text[7] == '-'
                           ? engine::NumberText::Parse<int>(text.substr(0, 4))
                           : std::nullopt;
        const auto m = y ? engine::NumberText::Parse<int>(text.substr(5, 2)) : std::nullopt;
        const auto d = m ? engine::NumberText::Parse<int>(text.substr(8, 2)) : std::nullopt;
        const year_month_day ymd = d ? year{*y} / month{static_cast<unsigned>(*m)} / day{static_cast<unsigned>(*d)}
                                     : year_month_day{};
        // `!d` comes first because `*y` may be read only once all three parts have parsed. ok()
        // refuses dates such as 2023-02-29, but it accepts year 0, hence the separate test.
        if (!d || !ymd.ok() || *y < 1) {
            error = "date wants a calendar date YYYY-MM-DD, not '" + text + "'";
            return false;
        }
        engine::WallClock::SetToday(ToLocalDate(ymd));
    }
    Print(out);
    return true;
}

bool Days(const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    // The sign is required, so `days 3` is refused, and so is a sign on its own.
    const bool signedCount = args.size() == 1 && args[0].size() > 1 && (args[0][0] == '+' || args[0][0] == '-');
    const auto count = signedCount ? engine::NumberText::Parse<int>(args[0].substr(1)) : std::nullopt;
    if (!count || *count > 36600) {
        error = "days wants a signed number of days, such as +1 or -2";
        return false;
    }
    const int shift = args[0][0] == '-' ? -*count : *count;
    // Counting in sys_days carries over the ends of months and years: 2024-02-28 moved by +2 is
    // 2024-03-01.
    const sys_days moved = sys_days{FromLocalDate(engine::WallClock::Today())} + days{shift};
    engine::WallClock::SetToday(ToLocalDate(year_month_day{moved}));
    Print(out);
    return true;
}

const DriverModule dateCommands([] {
    RegisterDriverCommand("date", Date);
    RegisterDriverCommand("days", Days);
});

} // namespace

} // namespace app
