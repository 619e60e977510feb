/*
 * Builds a string table from JSON and looks a text up in two steps, first the column by the
 * current language setting, then the id within it. Both steps check their range and give nullopt
 * with a warning, without falling back to another language.
 */
#include "game/core/so/LocaleSO.h"

#include "engine/core/Log.h"
#include "game/core/data/DataManager.h"

std::optional<std::string> StringByLocale::GetStringById(int id) const {
    if (id < 0 || id >= static_cast<int>(strings.size())) {
        engine::Debug::LogWarning(engine::Debug::Format("[LocaleSO] There is no string with id {0}.", id));
        return std::nullopt;
    }
    // An empty text inside the range comes back as a present value, so a caller can tell it from a
    // missing id.
    return strings[id];
}

std::optional<std::string> LocaleSO::GetStringById(int id) const {
    int column = Kelu::BinaryData::DataManager::Instance().LocalData().SettingData().LanguageId;
    if (column < 0 || column >= static_cast<int>(stringList.size())) {
        engine::Debug::LogWarning(
            engine::Debug::Format("[LocaleSO] {0} has no language column {1}.", Name(), column));
        return std::nullopt;
    }
    return stringList[column].GetStringById(id);
}

std::shared_ptr<LocaleSO> LocaleSO::Parse(const Kelu::Common::ContentNode& data) {
    auto table = std::make_shared<LocaleSO>();
    for (const auto& column : data["stringList"].Items()) {
        StringByLocale& language = table->stringList.emplace_back();
        for (const auto& text : column["strings"].Items())
            language.strings.push_back(text.String());
    }
    return table;
}
