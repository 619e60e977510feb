#pragma once
// The base of every save record: what the save-file store asks of a record is only that it can fill
// itself with the values of a new player.
namespace Kelu::BinaryData {

class BinaryData {
public:
    virtual ~BinaryData() = default;
    virtual void SetupDefault() = 0;

protected:
    BinaryData() = default;
    BinaryData(const BinaryData&) = default;
    BinaryData(BinaryData&&) = default;
    BinaryData& operator=(const BinaryData&) = default;
    BinaryData& operator=(BinaryData&&) = default;
};

} // namespace Kelu::BinaryData
