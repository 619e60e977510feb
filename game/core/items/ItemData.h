#pragma once
// One wardrobe item, told apart from the others by its id ("hair-500").
#include <string>

class ItemData {
public:
    std::string Id;
};
