#pragma once
// Lays the active children of its rectangle out in a grid through their anchors: rows of
// numberOfItemInRow growing downward (vertical) or columns of numberOfItemInCol growing to the right,
// in sibling order, and sizes itself to the rows or columns used. The scene sets every field and
// calls ResetAllItems (for example from a button); enabling the component does nothing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class GridControlSize : public engine::Behaviour {
public:
    std::string TypeName() const override { return "GridControlSize"; }

    bool isVertical = true;
    int numberOfItemInRow = 1;
    int numberOfItemInCol = 1;
    float spaceOfRow = 0;
    float spaceOfCol = 0;
    // Extra inset of the first and last item, as a fraction of the container's extent.
    float marginAnchor = 0;
    int topDistance = 0, leftDistance = 0, botDistance = 0, rightDistance = 0;
    float heightItem = 0, widthItem = 0;
    // The viewport whose size the layout reads.
    engine::Ref<engine::RectTransform> mainParent;
    // Vertical: widthOfContent is absolute (true) or relative to mainParent (false).
    bool isConstWidth = false;
    float widthOfContent = 0;
    // Horizontal: the same for heighOfContent.
    bool isConstHeigh = false;
    float heighOfContent = 0;
    // Centre the items of an incomplete last row (column).
    bool isAlignmentCenter = false;

    engine::RectTransform* RectTrans();
    // Recomputes the layout. A per-row or per-column count below 1 has no layout: it logs a warning
    // and leaves everything where it is.
    void ResetAllItems();

    // Computed by the last layout.
    float realWidth = 0, realHeigh = 0;
    float anchorsLeft = 0, anchorsTop = 0;
    float anchorsLeftLastRow = 0, anchorsTopLastCol = 0;
    float anchorsSpace = 0;
    int lastRow = 0, lastCol = 0;

private:
    void SetAnchors(engine::RectTransform& item, int orderNumber);
    std::vector<engine::RectTransform*> ActiveItems();

    engine::Ref<engine::RectTransform> rectTrans;
};
