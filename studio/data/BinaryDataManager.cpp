#include "studio/data/BinaryDataManager.h"

#include "engine/data/serialisation/Nrbf.h"

#include <cerrno>
#include <cstring>

namespace Kelu::BinaryData {
namespace {

using engine::serialisation::Nrbf;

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

BinaryDataManager::ReadOutcome BinaryDataManager::ReadCarrier(const std::string& path) {
    const auto bytes = engine::Files::ReadAllBytes(path);
    if (!bytes) return {std::nullopt, std::string("the file cannot be read (") + std::strerror(errno) + ")"};
    auto read = Nrbf::ReadStringObject(*bytes, CarrierShape().className, CarrierShape().memberName);
    if (!read) return {std::nullopt, "not a save stream: " + read.error};
    return {StringData(std::move(*read.value)), ""};
}

SaveResult BinaryDataManager::WriteCarrier(const std::string& path, const StringData& carrier) {
    if (!engine::Files::WriteAllBytesAtomic(path, Nrbf::WriteStringObject(CarrierShape(), carrier.St)))
        return {false, path, std::string("the file cannot be written (") + std::strerror(errno) + ")"};
    return {true, path, ""};
}

} // namespace Kelu::BinaryData
