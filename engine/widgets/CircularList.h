#pragma once
// A list of boxes around a circle that the player turns with a swipe; the box in the middle is the
// chosen one. Turning past the last box comes round to the first again.
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {

// One box of a circular list, with the id of what it shows.
class ListBox : public Component {
public:
    explicit ListBox(int contentId_ = 0) : contentId(contentId_) {}
    int ContentId() const { return contentId; }
    void SetContentId(int id) { contentId = id; }

    std::string TypeName() const override { return "ListBox"; }

private:
    int contentId;
};

// A finger swiped sideways over the list by at least `swipeDistance` pixels turns it one step: a swipe
// to the left brings the following box to the middle. With a `boxSpacing`, each box sits that far
// (along x, in its parent's space) from its neighbour, the centred one at x = 0.
class CircularList : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    float swipeDistance = 50;
    float boxSpacing = 0;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData& eventData) override;

    // Boxes go round the circle in the order they are added; the first one starts in the middle.
    void AddBox(ListBox* box);
    // The boxes still alive, in circle order.
    std::vector<ListBox*> Boxes() const;

    // Null when the list has no box left.
    ListBox* GetCenteredBox() const;
    // -1 when the list has no box left.
    int GetCenteredContentId() const;

    // What a swipe does once it settles: positive steps bring the following boxes to the middle,
    // negative ones the preceding boxes.
    void Turn(int steps);

    std::string TypeName() const override { return "CircularList"; }

private:
    void PlaceBoxes();

    std::vector<Ref<ListBox>> boxes;
    float dragStartX = 0;
    // Steps turned from the first box, reduced to the circle when read.
    long long turned = 0;
};

} // namespace engine
