#pragma once
// Teaches the asset loader the voice and string tables' content types ("AudioSO", "LocaleSO").
namespace game {

void RegisterTableContent();

} // namespace game
