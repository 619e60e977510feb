#pragma once
// The string catalogue: a localised text by table name and string id, in the player's language.
#include "engine/async/Task.h"
#include "engine/core/Resources.h"

#include <memory>
#include <optional>
#include <string>

class LocaleSO;

class LocaleSoManager : public engine::DataAsset {
public:
    static inline const std::string AssetName = "Locale Manager";
    static inline const std::string TypeName = "LocaleSoManager";

    // Loads the asset on first use; throws engine::NullReferenceException, after logging why, when it
    // is not in the resource folder.
    static LocaleSoManager& Instance();

    // `name` is a list name, a chapter number ("0" to "9"). None when the table or the text is missing.
    engine::Task<std::optional<std::string>> GetStringLocaleByNameAndIdAsync(std::string name, int id);

private:
    static void Setup();
    engine::Task<std::shared_ptr<LocaleSO>> LoadStringLocaleByNameAsync(std::string name);

    static inline std::shared_ptr<LocaleSoManager> instance;
};
