/*
 * A running step count, reduced modulo the live boxes at each read, picks the centred box. A swipe
 * is judged on release and ends in Turn, the only caller of PlaceBoxes. Adding or losing a box
 * therefore moves nothing until the next turn, though the centred box may change at once.
 */
#include "engine/widgets/CircularList.h"

#include "engine/core/Transform.h"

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
    // The second modulo lifts a negative remainder: -1 with 5 boxes becomes 4, the last box.
    return alive[static_cast<size_t>(((turned % n) + n) % n)];
}

int CircularList::GetCenteredContentId() const {
    ListBox* box = GetCenteredBox();
    return box ? box->ContentId() : -1;
}

void CircularList::Turn(int steps) {
    turned += steps;
    PlaceBoxes();
}

void CircularList::OnBeginDrag(PointerEventData& eventData) {
    dragStartX = eventData.pressPosition.x;
}

void CircularList::OnEndDrag(PointerEventData& eventData) {
    const float dx = eventData.position.x - dragStartX;
    if (dx <= -swipeDistance)
        Turn(1);
    else if (dx >= swipeDistance)
        Turn(-1);
}

void CircularList::PlaceBoxes() {
    if (boxSpacing == 0) return;
    auto alive = Boxes();
    const auto n = static_cast<long long>(alive.size());
    if (n == 0) return;
    const long long centre = ((turned % n) + n) % n;
    for (long long i = 0; i < n; ++i) {
        long long offset = ((i - centre) % n + n) % n;
        // Takes the shorter way round: with 5 boxes and centre 0, box 3 has offset 3, above 2, so
        // it sits at -2.
        if (offset > n / 2) offset -= n;
        Transform* t = alive[static_cast<size_t>(i)]->GetTransform();
        Vector3 p = t->LocalPosition();
        p.x = static_cast<float>(offset) * boxSpacing;
        t->SetLocalPosition(p);
    }
}

} // namespace engine
