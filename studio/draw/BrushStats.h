#pragma once
// One brush for DrawTex: its tips, opacity and the distances in texture pixels that smooth a stroke
// (moves below minDis wait, moves from maxDis on are filled with stamps every spawnDistance).
#include "engine/render/Texture2D.h"

#include <memory>
#include <vector>

namespace Kelu::Draw {

class BrushStats {
public:
    using Tips = std::vector<std::shared_ptr<engine::Texture2D>>;

    explicit BrushStats(Tips brushTex, float alpha = 1, float minDis = 2, float maxDis = 5,
                        float spawnDistance = 3)
        : brushTex(std::move(brushTex)), alpha(alpha), minDis(minDis), maxDis(maxDis),
          spawnDistance(spawnDistance) {}

    const Tips& BrushTex() const { return brushTex; }
    float Alpha() const { return alpha; }
    float MinDis() const { return minDis; }
    float MaxDis() const { return maxDis; }
    float SpawnDistance() const { return spawnDistance; }
    // The width in pixels of the first tip; 0 without tips.
    float Diameter() const {
        return brushTex.empty() || !brushTex[0] ? 0.0f : static_cast<float>(brushTex[0]->Width());
    }

private:
    Tips brushTex;
    float alpha;
    float minDis;
    float maxDis;
    float spawnDistance;
};

} // namespace Kelu::Draw
