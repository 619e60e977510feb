#pragma once
// The settings asset of the loading screen: the drawing rank that it shares with the full-screen fade,
// and the loading animation used when a load names none.
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "studio/loadscene/AnimLoadSceneBase.h"

#include <string>

namespace Kelu::Common {

class LoadSceneSettings : public engine::DataAsset {
public:
    static constexpr const char* AssetName = "Load scene settings";

    const std::string& Layer() const { return layer; }
    int OrderInLayer() const { return orderInLayer; }
    const engine::TemplateRef<AnimLoadSceneBase>& LoadSceneAnimDefault() const {
        return loadSceneAnimDefault;
    }
    // Makes the loading-screen manager.
    void Preload();

    // Set in the editor: a sorting layer name and the order within it.
    std::string layer;
    int orderInLayer = 0;
    engine::TemplateRef<AnimLoadSceneBase> loadSceneAnimDefault;
};

} // namespace Kelu::Common
