#pragma once
// Teaches the asset loader the item catalogues' content type ("ItemDataBase"), so that the keys
// "Items/<Category>" load from content/Items/<Category>.json.
namespace game {

void RegisterItemContent();

} // namespace game
