#pragma once
// Puts the sound, string, chapter and particle catalogues and the audio player's content into the
// resource folder, and teaches the asset loader the voice and string tables. Named assets are read
// from content/Resources/<name>.json, each {"type": ..., "data": ...}.
namespace game {

void RegisterCatalogueContent();

} // namespace game
