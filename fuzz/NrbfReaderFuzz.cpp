// Feeds arbitrary bytes to the save-file reader: it must refuse them with a reason or read them, never
// crash or allocate beyond what the bytes can hold, and whatever it reads must survive a write and a
// second read unchanged.
#include "engine/data/serialisation/Nrbf.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using engine::serialisation::Nrbf;

namespace {
constexpr const char* CarrierClass = "Kelu.BinaryData.BinaryDataManager+StringData";
constexpr const char* CarrierMember = "St";

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto read = Nrbf::ReadStringObject({data, size}, CarrierClass, CarrierMember);
    if (!read) {
        if (read.error.empty()) Fail("a refused stream came without a reason");
        return 0;
    }
    const auto rewritten =
        Nrbf::WriteStringObject({read.libraryName, CarrierClass, CarrierMember}, *read.value);
    const auto again = Nrbf::ReadStringObject(rewritten, CarrierClass, CarrierMember);
    if (!again || *again.value != *read.value || again.libraryName != read.libraryName)
        Fail("a stream that was read did not survive a write and a second read");
    return 0;
}
