#pragma once
// How a plain record becomes JSON and back: the record lists its fields once, in its own order, in a
// member `void Fields(Kelu::Common::JsonFields& fields)` calling `fields.Field("key", member)` for each;
// writing and reading both follow that list.
#include "engine/core/Exceptions.h"

#include <algorithm>
#include <concepts>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Kelu::Common {

class JsonFields;

// A field may be a bool, a number, an enumeration (kept as its number), a string, another record, a list of
// any of these, or an optional record (written as a default record when empty, read back as a record).
template <typename T>
concept JsonRecord = std::default_initializable<T> && requires(T& record, JsonFields& fields) {
    {record.Fields(fields)};
};

// What a read passed over: members of the text that no record lists, and members a record lists that the
// text lacks (they keep the value the record was made with). Each is a path such as "userData.IsSkipChat"
// or "unlockedItems[2].ItemId".
struct JsonReadReport {
    std::vector<std::string> unknownMembers;
    std::vector<std::string> missingMembers;
};

class JsonFields {
public:
    template <typename T> void Field(std::string_view key, T& value) {
        if (writing) {
            WriteValue((*writing)[std::string(key)], value);
            return;
        }
        if (listing) {
            listing->push_back(key);
            return;
        }
        const auto found = reading->find(key);
        // A member the text lacks keeps the value the record was made with.
        if (found == reading->end()) {
            if (report) report->missingMembers.push_back(Place{place, key}.Text());
            return;
        }
        ++membersRead;
        const Place child{place, key};
        Within([key] { return std::string(key); }, [&] { ReadValue(*found, value, report, child); });
    }

    template <JsonRecord T> static nlohmann::ordered_json Write(const T& record) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        WriteValue(out, record);
        return out;
    }

    // Throws engine::ArgumentException naming the member, e.g. "'currencyData.coin' should be ...".
    // Members passed over go to `report` when one is given.
    template <JsonRecord T>
    static void Read(const nlohmann::json& in, T& record, JsonReadReport* report = nullptr) {
        try {
            ReadValue(in, record, report, Place{});
        } catch (const PathError& e) {
            const std::string where = e.path.empty() ? "the record" : "'" + e.path + "'";
            throw engine::ArgumentException(where + " should be " + e.expected);
        }
    }

private:
    struct PathError {
        std::string path;
        std::string expected;
    };

    template <typename T> struct IsVector : std::false_type {};
    template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {};
    template <typename T> struct IsOptional : std::false_type {};
    template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};
    template <typename> static constexpr bool Unsupported = false;

    // Where a value stands in the text, as a chain of the steps to it on the reader's stack; spelt out
    // ("unlockedItems[2].ItemId") only for the report, so that reading a member costs no string.
    struct Place {
        const Place* parent = nullptr;
        std::string_view key;
        size_t index = 0;
        bool isIndex = false;

        std::string Text() const {
            if (!parent) return std::string(key);
            std::string text = parent->Text();
            if (isIndex) return text + "[" + std::to_string(index) + "]";
            return text.empty() ? std::string(key) : text + "." + std::string(key);
        }
    };

    JsonFields(nlohmann::ordered_json* writeTo, const nlohmann::json* readFrom,
               JsonReadReport* report_ = nullptr, const Place* place_ = nullptr)
        : writing(writeTo), reading(readFrom), report(report_), place(place_) {}
    // Only collects the keys a record lists.
    explicit JsonFields(std::vector<std::string_view>* listTo)
        : writing(nullptr), reading(nullptr), report(nullptr), place(nullptr), listing(listTo) {}

    // After a record has read its fields: every member of the text it did not list. When each member
    // of the text was read, there is none; otherwise the record lists its keys once more to say which.
    template <JsonRecord T> void ReportUnknownMembers(T& record) const {
        if (!report || membersRead == reading->size()) return;
        std::vector<std::string_view> listed;
        JsonFields keys(&listed);
        record.Fields(keys);
        for (const auto& [key, member] : reading->items())
            if (std::find(listed.begin(), listed.end(), key) == listed.end())
                report->unknownMembers.push_back(Place{place, key}.Text());
    }

    // Names the member a failure happened in, so that the message reads "items[3].id". The step is
    // spelt out only when a failure passes through.
    template <std::invocable Step, std::invocable ReadPart> static void Within(Step&& step, ReadPart&& read) {
        try {
            read();
        } catch (PathError& e) {
            e.path = step() + (e.path.empty() || e.path.front() == '[' ? "" : ".") + e.path;
            throw;
        }
    }

    static void Expect(bool ok, const char* expected) {
        if (!ok) throw PathError{"", expected};
    }
    template <std::invocable Describe> static void Expect(bool ok, Describe describe) {
        if (!ok) throw PathError{"", describe()};
    }

    template <typename T> static void WriteValue(nlohmann::ordered_json& out, const T& value) {
        if constexpr (std::is_enum_v<T>) {
            out = static_cast<std::underlying_type_t<T>>(value);
        } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            out = value;
        } else if constexpr (IsVector<T>::value) {
            out = nlohmann::ordered_json::array();
            for (const auto& element : value)
                WriteValue(out.emplace_back(), element);
        } else if constexpr (IsOptional<T>::value) {
            WriteValue(out, value ? *value : typename T::value_type{});
        } else if constexpr (JsonRecord<T>) {
            out = nlohmann::ordered_json::object();
            JsonFields fields(&out, nullptr);
            // The writing pass only reads the fields; one field list serves both directions.
            const_cast<T&>(value).Fields(fields);
        } else {
            static_assert(Unsupported<T>, "this field type has no JSON form");
        }
    }

    template <typename T>
    static void ReadValue(const nlohmann::json& in, T& value, JsonReadReport* report, const Place& place) {
        if constexpr (std::is_same_v<T, bool>) {
            Expect(in.is_boolean(), "true or false");
            value = in.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> number{};
            ReadValue(in, number, report, place);
            value = static_cast<T>(number);
        } else if constexpr (std::is_integral_v<T>) {
            ReadInteger(in, value);
        } else if constexpr (std::is_floating_point_v<T>) {
            Expect(in.is_number(), "a number");
            value = in.get<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            Expect(in.is_string(), "a string");
            value = in.get_ref<const std::string&>();
        } else if constexpr (IsVector<T>::value) {
            Expect(in.is_array(), "a list");
            T list;
            list.reserve(in.size());
            for (size_t i = 0; i < in.size(); ++i) {
                const Place element{&place, {}, i, true};
                Within([i] { return "[" + std::to_string(i) + "]"; },
                       [&] { ReadValue(in[i], list.emplace_back(), report, element); });
            }
            value = std::move(list);
        } else if constexpr (IsOptional<T>::value) {
            typename T::value_type record{};
            ReadValue(in, record, report, place);
            value = std::move(record);
        } else if constexpr (JsonRecord<T>) {
            Expect(in.is_object(), "an object");
            JsonFields fields(nullptr, &in, report, &place);
            value.Fields(fields);
            fields.ReportUnknownMembers(value);
        } else {
            static_assert(Unsupported<T>, "this field type has no JSON form");
        }
    }

    template <typename T> static void ReadInteger(const nlohmann::json& in, T& value) {
        bool fits = false;
        if (in.is_number_unsigned()) {
            const auto number = in.get<nlohmann::json::number_unsigned_t>();
            fits = std::in_range<T>(number);
            value = fits ? static_cast<T>(number) : value;
        } else if (in.is_number_integer()) {
            const auto number = in.get<nlohmann::json::number_integer_t>();
            fits = std::in_range<T>(number);
            value = fits ? static_cast<T>(number) : value;
        }
        Expect(fits, [] {
            return "a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                   std::to_string(std::numeric_limits<T>::max());
        });
    }

    nlohmann::ordered_json* writing;
    const nlohmann::json* reading;
    JsonReadReport* report;
    // Where this record stands in the text, for the report.
    const Place* place;
    std::vector<std::string_view>* listing = nullptr;
    size_t membersRead = 0;
};

} // namespace Kelu::Common
