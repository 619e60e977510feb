#pragma once
// The first scene, "InitScene": the ads manager with its ad unit ids and native configuration pool,
// and the start-up component.
namespace game {

void RegisterStartupContent();

} // namespace game
