/*
 * Ties asset names and type names to the functions that build the assets from their content data.
 * The two manager types share a template that makes a default object, while the chapter and
 * particle catalogues bring their own Parse. The audio player's content and the tables are
 * registered by their own modules, called first.
 */
#include "game/CatalogueContent.h"

#include "game/audio/AudioSoManager.h"
#include "game/core/so/TableContent.h"
#include "game/locale/LocaleSoManager.h"
#include "game/so/ChaptersSO.h"
#include "game/so/ParticleSO.h"
#include "studio/audio/AudioContent.h"
#include "studio/common/ContentNode.h"

namespace game {
namespace {

using Kelu::Common::ContentNode;
using Kelu::Common::RegisterContentAsset;

// The two managers have no fields; their files only say what they are.
template <typename T> std::shared_ptr<T> Fieldless(const ContentNode& data) {
    // A member found here is reported through the node, with the type's name, instead of being
    // silently ignored.
    if (!data.Members().empty()) data.Fail("should be empty: " + T::TypeName + " has no fields");
    return std::make_shared<T>();
}

} // namespace

void RegisterCatalogueContent() {
    Kelu::Audio::RegisterAudioContent();
    RegisterTableContent();
    RegisterContentAsset<AudioSoManager>(AudioSoManager::AssetName, AudioSoManager::TypeName,
                                         Fieldless<AudioSoManager>);
    RegisterContentAsset<LocaleSoManager>(LocaleSoManager::AssetName, LocaleSoManager::TypeName,
                                          Fieldless<LocaleSoManager>);
    RegisterContentAsset<ChaptersSO>(ChaptersSO::AssetName, ChaptersSO::TypeName, ChaptersSO::Parse);
    RegisterContentAsset<ParticleSO>(ParticleSO::AssetName, ParticleSO::TypeName, ParticleSO::Parse);
}

} // namespace game
