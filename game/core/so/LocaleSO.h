#pragma once
// One string table, loaded by key ("Locales/Locale" + list name): a column of texts per language,
// the string id being the index in a column.
#include "engine/core/Resources.h"
#include "studio/common/ContentNode.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class StringByLocale {
public:
    // None, with a warning, for an id outside the column.
    std::optional<std::string> GetStringById(int id) const;

    std::vector<std::string> strings;
};

class LocaleSO : public engine::DataAsset {
public:
    static inline const std::string TypeName = "LocaleSO";

    // The text in the player's language column; none, with a warning, when that column or that id
    // does not exist.
    std::optional<std::string> GetStringById(int id) const;

    // {"stringList": [{"strings": ["...", ...]}, ...]}
    static std::shared_ptr<LocaleSO> Parse(const Kelu::Common::ContentNode& data);

    std::vector<StringByLocale> stringList;
};
