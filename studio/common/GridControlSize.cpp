/*
 * Turns a count of active children into anchors and offsets. ResetAllItems stretches the container
 * across its parent on the fixed axis, works out the first anchor, the step and the last line into
 * shared fields, then calls SetAnchors for each item in order. SetAnchors reads those fields, so
 * it gives correct places only after that preparation.
 */
#include "studio/common/GridControlSize.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

// The anchor of the first item and the step between items along the fixed axis.
void FirstAnchorAndStep(int perLine, float margin, float itemExtent, float parentExtent, float content,
                        float& first, float& step) {
    // A single item per line sits in the middle; this also keeps perLine - 1 below from being
    // zero.
    if (perLine < 2) {
        first = 0.5f;
        step = 0;
        return;
    }
    first = margin + (itemExtent * 0.5f) / (parentExtent - content);
    // Mirrors the first anchor at the far end: first 0.1 with 3 per line gives step 0.4 and
    // anchors 0.1, 0.5 and 0.9.
    step = (1 - 2 * first) / static_cast<float>(perLine - 1);
}

// The index of the last line and the first anchor of a centred last line.
void LastLine(int count, int perLine, float step, int& last, float& firstOfLast) {
    // With 8 items, 3 per line and step 0.4, last is 2 and holds 2 items, so its first anchor is
    // 0.5 - 0.2 = 0.3 and the second lands on 0.7.
    last = (count - 1) / perLine;
    int inLast = count % perLine;
    // A remainder of zero means the last line is full, not empty.
    if (inLast == 0) inLast = perLine;
    firstOfLast = inLast < 2 ? 0.5f : 0.5f - step * static_cast<float>(inLast - 1) * 0.5f;
}

} // namespace

engine::RectTransform* GridControlSize::RectTrans() {
    if (!rectTrans) rectTrans = engine::RectTransform::Ensure(*GetGameObject());
    return rectTrans.get();
}

std::vector<engine::RectTransform*> GridControlSize::ActiveItems() {
    std::vector<engine::RectTransform*> items;
    engine::Transform* own = RectTrans();
    for (int i = 0; i < own->ChildCount(); ++i) {
        engine::GameObject* child = own->GetChild(i)->GetGameObject();
        // Inactive children take no slot, so the items after them close the gap.
        if (child->ActiveSelf()) items.push_back(engine::RectTransform::Ensure(*child));
    }
    return items;
}

void GridControlSize::ResetAllItems() {
    const int perLine = isVertical ? numberOfItemInRow : numberOfItemInCol;
    // Both LastLine and SetAnchors divide by this count.
    if (perLine < 1) {
        engine::Debug::LogWarning(
            engine::Debug::Format("[GridControlSize] '{0}' has {1} items per {2}: nothing laid out.",
                                  GetGameObject()->Name(), perLine, isVertical ? "row" : "column"));
        return;
    }
    engine::RectTransform* own = RectTrans();
    if (isVertical) {
        // Pinned to the top edge and stretched sideways: the height in the size delta is absolute,
        // while its width is added to the parent's width.
        own->SetPivot({0.5f, 1});
        own->SetAnchorMin({0, 1});
        own->SetAnchorMax({1, 1});
    } else {
        own->SetPivot({0, 0.5f});
        own->SetAnchorMin({0, 0});
        own->SetAnchorMax({0, 1});
    }
    const auto items = ActiveItems();
    const int n = static_cast<int>(items.size());
    if (n == 0) {
        own->SetSizeDelta({0, 0});
        return;
    }
    const engine::Vector2 parentSize = mainParent ? mainParent->SizeDelta() : engine::Vector2{};
    if (isVertical) {
        // Because of the stretched anchors an absolute width becomes a difference: 800 in a parent
        // of 1000 is stored as -200.
        realWidth = isConstWidth ? widthOfContent - parentSize.x : widthOfContent;
        FirstAnchorAndStep(perLine, marginAnchor, widthItem, parentSize.x, widthOfContent, anchorsLeft,
                           anchorsSpace);
        LastLine(n, perLine, anchorsSpace, lastRow, anchorsLeftLastRow);
    } else {
        realHeigh = isConstHeigh ? heighOfContent - parentSize.y : heighOfContent;
        FirstAnchorAndStep(perLine, marginAnchor, heightItem, parentSize.y, heighOfContent, anchorsTop,
                           anchorsSpace);
        LastLine(n, perLine, anchorsSpace, lastCol, anchorsTopLastCol);
    }
    for (int order = 0; order < n; ++order)
        SetAnchors(*items[order], order);
}

void GridControlSize::SetAnchors(engine::RectTransform& item, int orderNumber) {
    engine::RectTransform* own = RectTrans();
    if (isVertical) {
        const int row = orderNumber / numberOfItemInRow;
        // Each call resizes the container for the rows so far, and the last item leaves the final
        // size. Items 100 high with spacing 10 in 3 rows need 110 * 3 - 10 = 320, plus the top and
        // bottom distances.
        own->SetSizeDelta({realWidth, (heightItem + spaceOfRow) * static_cast<float>(row + 1) - spaceOfRow +
                                          static_cast<float>(topDistance + botDistance)});
        const float start = isAlignmentCenter && row == lastRow ? anchorsLeftLastRow : anchorsLeft;
        const float x = anchorsSpace * static_cast<float>(orderNumber - numberOfItemInRow * row) + start;
        item.SetAnchorMin({x, 1});
        item.SetAnchorMax({x, 1});
        // Offsets run down from the top edge to the item's middle: in row 1, height 100 and
        // spacing 10 give -50 - 110 = -160, less topDistance.
        item.SetAnchoredPosition({0, -heightItem * 0.5f -
                                         (heightItem + spaceOfRow) * static_cast<float>(row) -
                                         static_cast<float>(topDistance)});
    } else {
        const int col = orderNumber / numberOfItemInCol;
        own->SetSizeDelta({(widthItem + spaceOfCol) * static_cast<float>(col + 1) - spaceOfCol +
                               static_cast<float>(leftDistance + rightDistance),
                           realHeigh});
        const float start = isAlignmentCenter && col == lastCol ? anchorsTopLastCol : anchorsTop;
        // Anchors count from the bottom, so the value is flipped to fill each column from the top
        // down.
        const float y =
            1 - (anchorsSpace * static_cast<float>(orderNumber - numberOfItemInCol * col) + start);
        item.SetAnchorMin({0, y});
        item.SetAnchorMax({0, y});
        item.SetAnchoredPosition({(widthItem + spaceOfCol) * static_cast<float>(col) + widthItem * 0.5f +
                                      static_cast<float>(leftDistance),
                                  0});
    }
}
