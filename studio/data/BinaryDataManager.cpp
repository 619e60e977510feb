/*
 * Moves one string between a save file and its carrier stream. Reading turns every file status
 * into an outcome that LoadData can tell apart: missing, unavailable, or read without finding a
 * save. Writing wraps the string in the same shape that reading asks for.
 */
#include "studio/data/BinaryDataManager.h"

#include "engine/data/serialisation/Nrbf.h"

namespace Kelu::BinaryData {
namespace {

using engine::serialisation::Nrbf;

// Reader and writer both take their names from here; a changed class or member name would no
// longer agree with files already written.
const engine::serialisation::StringObjectShape& CarrierShape() {
    static const engine::serialisation::StringObjectShape shape{
        "Kelu.Studio, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
        "Kelu.BinaryData.BinaryDataManager+StringData",
        "St",
    };
    return shape;
}

} // namespace

std::string BinaryDataManager::PathFile(const std::string& folder, const std::string& fileName) {
    return folder + "/" + fileName;
}

BinaryDataManager::ReadOutcome BinaryDataManager::ReadCarrier(const std::string& folder,
                                                              const std::string& fileName) {
    auto file = engine::Files::ReadBeneath(folder, fileName, MaxFileBytes);
    switch (file.status) {
    case engine::Files::ReadStatus::Read:
        break;
    case engine::Files::ReadStatus::Missing:
        // The one outcome that sets missing: LoadData answers it by writing a default record, so a
        // file that exists must not end up here.
        return {std::nullopt, file.reason, true, false};
    case engine::Files::ReadStatus::Refused:
        return {std::nullopt, "it is no save file (" + file.reason + ")", false, true};
    case engine::Files::ReadStatus::Failed:
        return {std::nullopt, "the file cannot be read (" + file.reason + ")", false, true};
    }
    auto read = Nrbf::ReadStringObject(file.bytes, CarrierShape().className, CarrierShape().memberName);
    // Both flags stay false, which LoadData reports as Unreadable rather than Unavailable.
    if (!read) return {std::nullopt, "not a save stream: " + read.error};
    return {StringData(std::move(*read.value)), ""};
}

SaveResult BinaryDataManager::WriteCarrier(const std::string& folder, const std::string& fileName,
                                           const StringData& carrier) {
    std::string reason;
    const std::string path = PathFile(folder, fileName);
    if (!engine::Files::WriteAtomicBeneath(folder, fileName,
                                           Nrbf::WriteStringObject(CarrierShape(), carrier.St), reason))
        return {false, path, "the file cannot be written (" + reason + ")"};
    return {true, path, ""};
}

} // namespace Kelu::BinaryData
