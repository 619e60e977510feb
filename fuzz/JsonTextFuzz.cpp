// Feeds arbitrary bytes to the one reader of outside JSON (the save's record, the preferences, remote
// configuration, content files and the native ad configurations all read through it): what it accepts
// must be nested no deeper than its limit, so it writes back and reads again unchanged.
#include "engine/data/JsonText.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parsed = engine::JsonText::Parse(fuzz::Text(data, size));
    if (!parsed) {
        if (parsed.error.empty()) fuzz::Fail("a refused text came without a reason");
        return 0;
    }
    const std::string written = parsed.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const auto again = engine::JsonText::Parse(written);
    if (!again) fuzz::Fail("accepted JSON wrote text that does not read back");
    if (again.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) != written)
        fuzz::Fail("accepted JSON did not survive a write and a second read");
    return 0;
}
