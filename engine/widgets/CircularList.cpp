#include "engine/widgets/CircularList.h"

namespace engine {

void CircularList::AddBox(ListBox* box) {
    if (box) boxes.emplace_back(box);
}

std::vector<ListBox*> CircularList::Boxes() const {
    std::vector<ListBox*> alive;
    for (const auto& ref : boxes)
        if (ListBox* b = ref.get()) alive.push_back(b);
    return alive;
}

ListBox* CircularList::GetCenteredBox() const {
    auto alive = Boxes();
    if (alive.empty()) return nullptr;
    auto n = static_cast<long long>(alive.size());
    return alive[static_cast<size_t>(((turned % n) + n) % n)];
}

int CircularList::GetCenteredContentId() const {
    ListBox* box = GetCenteredBox();
    return box ? box->ContentId() : -1;
}

void CircularList::Turn(int steps) {
    turned += steps;
}

} // namespace engine
