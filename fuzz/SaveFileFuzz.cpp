// Feeds arbitrary bytes to the reader of the save file: as the MS-NRBF stream when they read as one, else
// as the record's JSON text itself. Whatever is refused must be refused with an exception the store
// catches; whatever is read must write back and read again unchanged.
#include "engine/core/Exceptions.h"
#include "engine/data/serialisation/Nrbf.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/data/LocalData.h"
#include "studio/common/JsonTool.h"

using Kelu::BinaryData::LocalData;
using Kelu::Common::JsonTool;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const auto stream = engine::serialisation::Nrbf::ReadStringObject(
        {data, size}, "Kelu.BinaryData.BinaryDataManager+StringData", "St");
    const std::string text = stream ? *stream.value : fuzz::Text(data, size);
    LocalData record;
    Kelu::Common::JsonReadReport report;
    try {
        record = JsonTool::DeserializeObject<LocalData>(text, &report);
    } catch (const engine::ArgumentException&) {
        return 0;
    }
    const std::string written = JsonTool::SerializeObject(record);
    try {
        if (JsonTool::SerializeObject(JsonTool::DeserializeObject<LocalData>(written)) != written)
            fuzz::Fail("a record that was read did not survive a write and a second read");
    } catch (const engine::ArgumentException&) {
        fuzz::Fail("a record that was read wrote text that does not read back");
    }
    return 0;
}
