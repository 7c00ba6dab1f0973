#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"

#include <deque>

namespace ZEVO::Engine::UI {

/// Shows a long run of items of one size inside a scroll frame, with frames only for those in view. Items that leave
/// the view are used again. Each setter takes effect with the next layout, and does not bind shown items again.
class ListComponent {
public:
    /// Gives an item's frame its data. The index counts from 1.
    using DataCallback = std::function<void(Frame& item, int index)>;

    ListComponent(Frame& list, Frame& scrollView) : m_list(list), m_scrollView(scrollView) {}

    /// The template that items are built from. Throws if there already is one.
    void SetItemName(std::string name);
    void SetItemSize(float size);
    void SetItemCount(int count);
    void SetItemDataCallback(DataCallback callback);
    /// Binds the shown items within a range again. Both ends count from 0 and are included.
    void RefreshItems(int startIndex, int endIndex);

    /// `size` is what the list's limits leave of the offer. Returns the size that all items take together.
    Vec2 UpdateLayout(Vec2 size);
    /// Runs after every layout of the list and, from then until `StopListening`, whenever the view scrolls.
    void RefreshVisibleItems();
    void StopListening();

private:
    int Axis() const;
    int VisibleEnd() const { return m_visibleStart + static_cast<int>(m_visibleItems.size()); }
    std::optional<Vec2> GetOffsetFromScrollView() const;
    FramePtr TakeItem();
    void Show(int index);
    void Release(const FramePtr& item);
    void Place(Frame& item, int index, Vec2 listSize) const;

    Frame& m_list;
    /// An ancestor of the list.
    Frame& m_scrollView;
    std::string m_itemName;
    DataCallback m_itemDataCallback;
    float m_itemSize = 0;
    int m_itemCount = 0;
    int m_visibleStart = 0;
    std::deque<FramePtr> m_visibleItems, m_freeList;
    int m_scrollTicket = 0;
};

} // namespace ZEVO::Engine::UI
