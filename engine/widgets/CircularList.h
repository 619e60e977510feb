#pragma once
// A list of boxes around a circle that the player turns with a swipe; the box in the middle is the
// chosen one. Turning past the last box comes round to the first again.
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

class CircularList : public Behaviour {
public:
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
    std::vector<Ref<ListBox>> boxes;
    // Steps turned from the first box, reduced to the circle when read.
    long long turned = 0;
};

} // namespace engine
