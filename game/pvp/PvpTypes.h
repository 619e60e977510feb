#pragma once
// The duel's themes (a theme's number is its roulette tile and its background) and the names a
// generated opponent can have, shown as written here.
#include <array>
#include <string_view>

enum class Theme {
    PopStar,
    Studio,
    Airpot,
    PressConference,
    GoingOut,
    Homewear,
    Halloween,
    RedCarpet,
    Picnic,
    Casual
};
inline constexpr int ThemeCount = 10;

enum class EuropeanFemaleName {
    Eva,
    Mia,
    Lila,
    Zara,
    Nora,
    Sam,
    Clara,
    Amara,
    Freya,
    Helena,
    Elina,
    Olivia,
    Stella,
    Natalia,
    Beatrix,
    Veronica,
    Juliette,
    Anastasia,
    Valentina,
};

inline constexpr std::array<std::string_view, 19> EuropeanFemaleNames = {
    "Eva",     "Mia",      "Lila",     "Zara",      "Nora",     "Sam",    "Clara",
    "Amara",   "Freya",    "Helena",   "Elina",     "Olivia",   "Stella", "Natalia",
    "Beatrix", "Veronica", "Juliette", "Anastasia", "Valentina"};

inline constexpr std::array<std::string_view, ThemeCount> ThemeNames = {
    "PopStar",  "Studio",    "Airpot",    "PressConference", "GoingOut",
    "Homewear", "Halloween", "RedCarpet", "Picnic",          "Casual"};
