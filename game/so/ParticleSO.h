#pragma once
// The particle catalogue: the particle effect templates, index = particle id.
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "studio/common/ContentNode.h"

#include <memory>
#include <string>
#include <vector>

class ParticleSO : public engine::DataAsset {
public:
    // Not loaded by the game by name: the scene that holds ParticleController sets its field from it.
    static inline const std::string AssetName = "Particle SO";
    static inline const std::string TypeName = "ParticleSO";

    // {"particleObjs": [{"name": "Tap", "duration": 0.5, "looping": false, "startLifetime": 0.4,
    //   "sortingLayer": "Default", "sortingOrder": 10}, ...]}: each entry is a template whose root
    // carries the particle system and its renderer.
    static std::shared_ptr<ParticleSO> Parse(const Kelu::Common::ContentNode& data);

    std::vector<std::shared_ptr<engine::Template>> particleObjs;
};
