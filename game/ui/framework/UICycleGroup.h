#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/framework/UIWrapGroup.h"

namespace Korvane {

/// The recycling list of a scroll view. Its part is the scroll view's content node, whose grid
/// layout gives the cell size, spacing, padding and line width (`constraint_count`: rows of a
/// horizontal list, columns of a vertical one); the grid (and a size fitter) is switched off
/// and items are placed here instead, anchored to the content's top-left corner:
///   position of index k (vertical):   x = (k mod n) · cell.x + cell.x / 2,
///                                     y = −(⌊k / n⌋ · cell.y + cell.y / 2)   (+ topleft_offset)
///   horizontal swaps the roles of k mod n and ⌊k / n⌋.
/// The items cover `extents` = lines of items × cell along the scroll axis. Whenever the
/// content moves, an item farther than `extents` / 2 from the viewport centre jumps by whole
/// blocks of `extents` towards it and shows the index of its new cell; an item whose new cell
/// lies outside the data stays where it is. With as many items as entries nothing recycles.
class UICycleGroup : public UIWrapGroup {
public:
    UICycleGroup(IHolder* holder, UILocator var_arg) : UIWrapGroup(holder, std::move(var_arg)) {}

    void OnCreate(const UIArgs& args) override;
    /// Adds as the plain list does, then anchors the item to the top-left with the cell size.
    UIBaseComponent* AddComponent(const UIComponentClass& cls, UILocator var_arg, const UIArgs& args = {}) override;
    using UIBaseContainer::AddComponent;
    /// Also sizes the content to hold `length` entries.
    void SetLength(int32_t length) override;
    /// Content back to the start, the i-th item at index i, then the plain reset.
    void ResetToBeginning() override;
    void WrapContent(bool force_reset) override;
    void RefreshContent() override;
    void SetHorizontal(float normalized) override;
    void SetVertical(float normalized) override;

    /// [Units: canvas units, from the content's top-left corner] Centre of cell `k`.
    eng::Vector3 GetLocalPosition(int32_t k) const;
    /// The data index of the cell at `position`.
    int32_t GetRealIndex(eng::Vector3 position) const;

    eng::Vector2 ItemSize() const { return item_size; }
    eng::Vector2 CellSize() const { return cell_size; }
    float Extents() const { return extents; }
    bool IsHorizontal() const { return horizontal; }
    eng::ScrollRect* NativeScrollRect() const { return native_scrollrect.Get(); }

protected:
    void OnDestroyed() override;

private:
    void OnScrollMoved(eng::Vector2 normalized);
    eng::Vector3 ItemPosition(const UIWrapComponent* item) const;
    void PlaceItem(UIWrapComponent* item, eng::Vector3 position);
    eng::Vector2 ContentTopLeftLocal() const;

    eng::Ref<eng::ScrollRect> native_scrollrect;
    eng::Ref<eng::GridLayoutGroup> native_grid;
    eng::Ref<eng::ContentSizeFitter> native_sizefitter;
    eng::Vector2 item_size;
    eng::Vector2 item_spacing;
    eng::Vector2 cell_size{1.f, 1.f};
    eng::Vector3 topleft_offset;
    eng::Vector2 bottomright_offset;
    eng::Vector2 padding_total;
    int32_t constraint_count = 1;
    bool horizontal = false;
    eng::Vector2 center;
    eng::Vector2 center_original;
    float extents = 0.f;
    float half_extents = 0.f;
    bool m_listening = false;
};

}  // namespace Korvane
