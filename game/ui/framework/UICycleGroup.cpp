/*
 * Shows a long list through a few items that move to new cells as the content scrolls. OnCreate
 * reads the cell metrics from the grid, switches the grid off and listens to the scroll view. From
 * then on an item's anchored position is its state: GetRealIndex turns it into a data index, and
 * GetLocalPosition does the reverse. Scroll events and the SetHorizontal and SetVertical calls all
 * lead to WrapContent, which compares items with the viewport centre.
 */
#include "game/ui/framework/UICycleGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Delegate.h"
#include "game/runtime/Logger.h"

namespace Korvane {

namespace {

// Rounds down for negative indexes too: -1 over 3 gives -1, where integer division would give 0.
float FloorDiv(int32_t k, int32_t n) { return std::floor(static_cast<float>(k) / static_cast<float>(n)); }

}  // namespace

void UICycleGroup::OnCreate(const UIArgs& args) {
    UIWrapGroup::OnCreate(args);
    eng::GameObject* go = GetGameObject();
    eng::RectTransform* content = GetRectTransform();
    if (!go || !content) return;
    native_scrollrect = go->GetComponentInParent<eng::ScrollRect>(true);
    native_grid = go->GetComponent<eng::GridLayoutGroup>();
    native_sizefitter = go->GetComponent<eng::ContentSizeFitter>();
    eng::GridLayoutGroup* grid = native_grid.Get();
    if (!grid) {
        Logger::LogError("UICycleGroup : the content {0} has no grid layout; the list cannot lay its items out",
                         go->GetName());
        // The defaults left in place keep the other methods harmless: a 1 by 1 cell avoids
        // division by zero, and zero extents stop recycling.
        return;
    }
    item_size = grid->cellSize;
    item_spacing = grid->spacing;
    cell_size = item_size + item_spacing;
    const eng::RectOffset& pad = grid->padding;
    // Half the spacing is taken back because a cell includes a full one. With item 100, spacing 10
    // and left padding 20, the first centre is 55 + 15 = 70, which is the padding plus half an
    // item.
    topleft_offset = {static_cast<float>(pad.left) - item_spacing.x / 2.f, item_spacing.y / 2.f - static_cast<float>(pad.top),
                      0.f};
    // Distance from the last item's centre to the content's far edges, used by SetLength.
    bottomright_offset = {item_size.x / 2.f + static_cast<float>(pad.right),
                          item_size.y / 2.f + static_cast<float>(pad.bottom)};
    padding_total = {static_cast<float>(pad.Horizontal()), static_cast<float>(pad.Vertical())};
    constraint_count = std::max(1, grid->constraintCount);
    horizontal = native_scrollrect && native_scrollrect->horizontal;
    // Positions are set here from now on.
    grid->SetEnabled(false);
    // An active fitter would compete with the content size that SetLength sets.
    if (eng::ContentSizeFitter* fitter = native_sizefitter.Get()) fitter->SetEnabled(false);
    // The viewport centre below is measured with the content at zero, because WrapContent later
    // subtracts the anchored position from it.
    content->SetAnchoredPosition({0.f, 0.f});

    if (eng::ScrollRect* scroll = native_scrollrect.Get()) {
        eng::RectTransform* view = scroll->viewport ? scroll->viewport.Get()
                                                    : dynamic_cast<eng::RectTransform*>(&scroll->GetTransform());
        if (view) {
            eng::Vector3 corners[4];
            view->GetWorldCorners(corners);
            // Corners 1 and 3 are diagonal, so their average is the centre of the viewport.
            const eng::Vector3 middle = (corners[1] + corners[3]) * 0.5f;
            const eng::Vector3 local = content->InverseTransformPoint(middle);
            const eng::Vector2 topLeft = ContentTopLeftLocal();
            center_original = {local.x - topLeft.x, local.y - topLeft.y};
        }
        scroll->onValueChanged.AddListener(eng::Delegate<void(eng::Vector2)>(this, &UICycleGroup::OnScrollMoved));
        m_listening = true;
    }
    center = {};
    const int32_t children = go->ChildCount();
    // Rounds up to whole lines: 7 children in 3 columns give 6 / 3 + 1 = 3 lines. The extents are
    // fixed here from the children present, so the items must already be under the content node.
    const int32_t lines = children > 0 ? (children - 1) / constraint_count + 1 : 0;
    extents = static_cast<float>(lines) * (horizontal ? cell_size.x : cell_size.y);
    half_extents = extents / 2.f;
}

eng::Vector2 UICycleGroup::ContentTopLeftLocal() const {
    const eng::RectTransform* content = GetRectTransform();
    if (!content) return {};
    const eng::Rect r = content->GetRect();
    // The rect is relative to the pivot, so this corner converts pivot-based points to the
    // top-left origin that items use.
    return {r.XMin(), r.YMax()};
}

UIBaseComponent* UICycleGroup::AddComponent(const UIComponentClass& cls, UILocator var_arg, const UIArgs& args) {
    UIBaseComponent* component = UIWrapGroup::AddComponent(cls, std::move(var_arg), args);
    // Top-left anchors with a central pivot make the anchored position the item's centre, in the
    // same frame as GetLocalPosition.
    if (eng::RectTransform* rect = component ? component->GetRectTransform() : nullptr)
        rect->Set({0.f, 1.f}, {0.f, 1.f}, {0.5f, 0.5f}, item_size, rect->GetAnchoredPosition());
    return component;
}

eng::Vector3 UICycleGroup::GetLocalPosition(int32_t k) const {
    const int32_t n = constraint_count;
    const float line = FloorDiv(k, n);
    const float within = static_cast<float>(k) - line * static_cast<float>(n);
    eng::Vector3 p;
    if (horizontal) {
        p = {line * cell_size.x + cell_size.x / 2.f, -(within * cell_size.y + cell_size.y / 2.f), 0.f};
    } else {
        p = {within * cell_size.x + cell_size.x / 2.f, -(line * cell_size.y + cell_size.y / 2.f), 0.f};
    }
    return p + topleft_offset;
}

int32_t UICycleGroup::GetRealIndex(eng::Vector3 position) const {
    // Undoes GetLocalPosition: (165, -275) falls in column 1, row 2, so the index is 1 + 2 * 3 =
    // 7. Positions before the start give negative lines, which callers filter with InRange.
    const eng::Vector3 v = position - topleft_offset;
    const auto column = static_cast<int32_t>(std::floor(v.x / cell_size.x));
    const auto row = static_cast<int32_t>(std::floor(-v.y / cell_size.y));
    return horizontal ? row + column * constraint_count : column + row * constraint_count;
}

eng::Vector3 UICycleGroup::ItemPosition(const UIWrapComponent* item) const {
    const eng::RectTransform* rect = item->GetRectTransform();
    if (!rect) return {};
    const eng::Vector2 p = rect->GetAnchoredPosition();
    return {p.x, p.y, 0.f};
}

void UICycleGroup::PlaceItem(UIWrapComponent* item, eng::Vector3 position) {
    if (eng::RectTransform* rect = item->GetRectTransform()) rect->SetAnchoredPosition({position.x, position.y});
}

void UICycleGroup::SetLength(int32_t length) {
    UIWrapGroup::SetLength(length);
    eng::RectTransform* content = GetRectTransform();
    if (!content) return;
    eng::Vector2 size = padding_total;  // an empty list keeps only its padding
    if (length > 0) {
        const int32_t n = constraint_count;
        // Uses the last cell of the last line, even if no entry fills it, so the size covers full
        // lines: 7 entries in 3 columns measure cell 8.
        const eng::Vector3 last = GetLocalPosition((length + n - 1) / n * n - 1);
        size = {std::fabs(last.x) + bottomright_offset.x, std::fabs(last.y) + bottomright_offset.y};
    }
    content->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, size.x);
    content->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, size.y);
}

void UICycleGroup::ResetToBeginning() {
    if (eng::RectTransform* content = GetRectTransform()) content->SetAnchoredPosition({0.f, 0.f});
    // Ends any scrolling still under way, which could carry the content off the start again.
    if (eng::ScrollRect* scroll = native_scrollrect.Get()) scroll->StopMovement();
    for (std::size_t i = 0; i < m_items.size(); ++i) PlaceItem(m_items[i], GetLocalPosition(static_cast<int32_t>(i)));
    UIWrapGroup::ResetToBeginning();
}

void UICycleGroup::WrapContent(bool force_reset) {
    if (!force_reset && static_cast<int32_t>(m_items.size()) > max_index) return;  // every entry has its own item
    const eng::RectTransform* content = GetRectTransform();
    if (!content) return;
    const eng::Vector2 anchored = content->GetAnchoredPosition();
    // The content moves opposite to the view: a centre of -300 with the content moved up by 500
    // becomes -800.
    center = center_original - anchored;
    for (UIWrapComponent* item : m_items) {
        eng::Vector3 p = ItemPosition(item);
        // A reference into p, so changing it moves the item along the scroll axis and leaves the
        // other axis alone.
        float& a = horizontal ? p.x : p.y;
        const float c = horizontal ? center.x : center.y;
        if (!force_reset) {
            const float distance = std::fabs(a - c);
            // The extents test also keeps the division below from dividing by zero.
            if (distance <= half_extents || extents <= 0.f) continue;
            // Whole blocks towards the centre: a long jump (a scroll position set at once) lands
            // in the band in one pass.
            const float blocks = std::ceil((distance - half_extents) / extents);
            // With extents 330, centre -800 and an item at -55, the distance is 745, so 2 blocks
            // move it to -715, now 85 away.
            a += (a < c ? 1.f : -1.f) * blocks * extents;
        }
        const int32_t k = GetRealIndex(p);
        // An item past either end of the data is not moved, so later passes test it again from its
        // old cell.
        if (InRange(k)) PlaceItem(item, p);
        UpdateItem(item, k);
    }
}

void UICycleGroup::RefreshContent() {
    for (UIWrapComponent* item : m_items) {
        // The index comes from where the item stands, so nothing moves here.
        const int32_t k = GetRealIndex(ItemPosition(item));
        if (InRange(k)) RefreshItem(item, k);
    }
}

void UICycleGroup::SetHorizontal(float normalized) {
    eng::ScrollRect* scroll = native_scrollrect.Get();
    if (!scroll || !horizontal) return;
    scroll->SetHorizontalNormalizedPosition(normalized);
    WrapContent(false);  // at once; the scroll view's own change event follows harmlessly
}

void UICycleGroup::SetVertical(float normalized) {
    eng::ScrollRect* scroll = native_scrollrect.Get();
    if (!scroll || horizontal) return;
    scroll->SetVerticalNormalizedPosition(normalized);
    WrapContent(false);
}

// The argument is not needed, since WrapContent reads the content's position itself.
void UICycleGroup::OnScrollMoved(eng::Vector2 /*normalized*/) { WrapContent(false); }

void UICycleGroup::OnDestroyed() {
    // Must run before the reference is reset, or the scroll view would keep a delegate to a
    // destroyed group.
    if (eng::ScrollRect* scroll = native_scrollrect.Get(); scroll && m_listening)
        scroll->onValueChanged.RemoveListener(eng::Delegate<void(eng::Vector2)>(this, &UICycleGroup::OnScrollMoved));
    m_listening = false;
    native_scrollrect.Reset();
    native_grid.Reset();
    native_sizefitter.Reset();
    UIWrapGroup::OnDestroyed();
}

}  // namespace Korvane
