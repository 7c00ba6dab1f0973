// Decides which items of a list have frames: only those in view, placed along the list's axis.

#include "Engine/UI/GameUi/Frames/ListComponent.h"

#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Platform/Core/Truncate.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Widgets/ScrollRect.h"

#include <fmt/core.h>

#include <cmath>

// Positions within the list count from its top-left corner, y downwards.
namespace ZEVO::Engine::UI {
namespace {

using Platform::RectOf;

// Setters only store a value and mark the list dirty, so the work happens in the layout that
// follows. There `UpdateLayout` reports the length of all items, shown or not, and places the
// frames that exist; `RefreshVisibleItems` then moves the run of shown items to match the view.
// That run has no gaps: `m_visibleItems[k]` shows item `m_visibleStart + k`, so the two must
// change together. Frames that leave it wait in `m_freeList`, and `TakeItem` builds a new one only
// when that list has none to give.
Vec2 StartPadding(const Frame& list)
{
    return {list.Layout().Padding.Left, list.Layout().Padding.Top};
}

Vec2 TotalPadding(const Frame& list)
{
    return StartPadding(list) + Vec2(list.Layout().Padding.Right, list.Layout().Padding.Bottom);
}

/// A frame's top-left corner relative to its parent's.
Vec2 GetOffsetFromParent(const Frame& frame)
{
    const Platform::RectTransform& rect = RectOf(*frame.Object());
    const Vec2 topLeft(0, 1);
    // Anchor point plus anchored position gives the pivot, and stepping back by the pivot's share
    // of the size gives the corner. With parent 200x100, frame 50x20, anchors and pivot centred
    // and position 0: (100, -50) - (25, -10) = (75, -40), flipped to (75, 40).
    return Vec2(1, -1) * (rect.AnchoredPosition() + (rect.AnchorMin() - topLeft) * frame.Parent()->RectSize() -
                          (rect.Pivot() - topLeft) * rect.Size());
}

} // namespace

void ListComponent::SetItemName(std::string name)
{
    if (!m_itemName.empty())
        throw std::logic_error("List frame item name can only be set once.");
    m_itemName = std::move(name);
    m_list.MarkDirty();
}

void ListComponent::SetItemSize(float size)
{
    m_itemSize = size;
    m_list.MarkDirty();
}

void ListComponent::SetItemCount(int count)
{
    m_itemCount = std::max(count, 0);
    m_list.MarkDirty();
}

void ListComponent::SetItemDataCallback(DataCallback callback)
{
    m_itemDataCallback = std::move(callback);
    m_list.MarkDirty();
}

void ListComponent::RefreshItems(int startIndex, int endIndex)
{
    // The range is cut to the shown items: with 5 to 9 shown, a call for 0 to 6 binds 5 and 6, and
    // the callback gets 6 and 7. Callback and frame are held as copies, since the callback may
    // replace itself or have its frame released.
    for (int i = std::max(startIndex, m_visibleStart); i <= endIndex && i < VisibleEnd(); ++i) {
        if (const DataCallback callback = m_itemDataCallback)
            callback(*FramePtr(m_visibleItems[i - m_visibleStart]), i + 1);
    }
}

int ListComponent::Axis() const
{
    return m_scrollView.Type() == FrameType::HScroll ? 0 : 1;
}

void ListComponent::StopListening()
{
    // Zeroing the ticket lets the next `RefreshVisibleItems` listen again.
    if (m_scrollTicket != 0 && m_scrollView.Object())
        m_scrollView.Object()->Get<Platform::ScrollRect>()->OnValueChanged.Remove(std::exchange(m_scrollTicket, 0));
}

void ListComponent::Place(Frame& item, int index, Vec2 listSize) const
{
    if (!item.ActiveInHierarchy())
        return;
    // The result is the item's centre measured from the list's centre, y upwards. In a vertical
    // list of 300x500 with padding 10, item size 40 and spacing 5, item 2 has corner (10, 100) and
    // box (280, 40), which gives (0, -130), flipped to (0, 130).
    Vec2 box = listSize - TotalPadding(m_list), corner = StartPadding(m_list);
    box[Axis()] = m_itemSize;
    corner[Axis()] += (m_itemSize + m_list.Layout().Spacing) * static_cast<float>(index);
    item.UpdateLayoutIfDirty(box);
    RectOf(*item.Object()).SetAnchoredPosition((corner + (box - listSize) / 2.0f) * Vec2(1, -1));
}

Vec2 ListComponent::UpdateLayout(Vec2 size)
{
    const auto count = static_cast<float>(m_itemCount);
    // Three items of 40 with spacing 5 and padding 10 at both ends take 20 + 120 + 10 = 150.
    // Without items the formula would subtract a spacing, so an empty list takes 0, padding
    // included.
    const float length = TotalPadding(m_list)[Axis()] + m_itemSize * count + m_list.Layout().Spacing * (count - 1);
    size[Axis()] = m_itemCount == 0 ? 0 : length;
    for (int i = m_visibleStart; i < VisibleEnd(); ++i)
        Place(*m_visibleItems[i - m_visibleStart], i, size);
    return size;
}

std::optional<Vec2> ListComponent::GetOffsetFromScrollView() const
{
    Vec2 offset(0);
    // The walk ends only at the scroll frame, so the list must stay below it.
    for (const Frame* frame = &m_list; frame != &m_scrollView; frame = frame->Parent()) {
        if (!frame->Object())
            return std::nullopt;
        offset += GetOffsetFromParent(*frame);
    }
    return offset;
}

void ListComponent::RefreshVisibleItems()
{
    const std::optional<Vec2> offset = m_list.ActiveInHierarchy() ? GetOffsetFromScrollView() : std::nullopt;
    if (!offset)
        return;
    if (m_scrollTicket == 0) {
        // The listener owns the list, which therefore lives at least until `StopListening` removes
        // it.
        m_scrollTicket = m_scrollView.Object()->Get<Platform::ScrollRect>()->OnValueChanged.Add(
            [list = m_list.shared_from_this()](Vec2) { list->List().RefreshVisibleItems(); });
    }
    const float step = m_itemSize + m_list.Layout().Spacing;
    // A list scrolled by 100 has offset -100, so with padding 10 the view starts 90 into the
    // items. With a step of 45 and a view of 200, `first` is 90 / 45 = 2 and `last` is floor(290 /
    // 45) = 6.
    const float viewStart = -(*offset + StartPadding(m_list))[Axis()];
    const auto indexAt = [&](float position) { return Platform::TruncateToInt32(std::floor(position / step)); };
    const int first = std::max(0, indexAt(viewStart));
    // No items, or a step that is not positive, gives -1, which releases everything shown.
    const int last = step > 0 ? std::min(m_itemCount - 1, indexAt(viewStart + m_scrollView.RectSize()[Axis()])) : -1;

    // Releasing comes before taking, so frames that leave can serve the items that enter: going
    // from 2 to 6 to 4 to 8 frees two frames, then used for 7 and 8.
    for (; !m_visibleItems.empty() && m_visibleStart < first; ++m_visibleStart, m_visibleItems.pop_front())
        Release(m_visibleItems.front());
    for (; !m_visibleItems.empty() && VisibleEnd() - 1 > last; m_visibleItems.pop_back())
        Release(m_visibleItems.back());
    if (m_visibleItems.empty())
        m_visibleStart = first;
    // A callback may switch the list off or destroy it.
    while (m_visibleStart > first && m_list.ActiveInHierarchy()) {
        // `TakeItem` may throw, so it runs before the run or its start changes.
        m_visibleItems.push_front(TakeItem());
        Show(--m_visibleStart);
    }
    while (VisibleEnd() <= last && m_list.ActiveInHierarchy()) {
        m_visibleItems.push_back(TakeItem());
        Show(VisibleEnd() - 1);
    }
}

void ListComponent::Release(const FramePtr& item)
{
    item->SetActive(false);
    m_freeList.push_back(item);
}

FramePtr ListComponent::TakeItem()
{
    while (!m_freeList.empty()) {
        const FramePtr item = std::move(m_freeList.front());
        m_freeList.pop_front();
        if (!item->Destroyed())
            return item;
    }
    std::string error;
    FramePtr item = m_list.Host().Xml.Build(m_list, m_itemName, error);
    // A build may return a frame along with an error; that frame is destroyed, so that it does not
    // stay in the list.
    if (item && error.empty())
        return item;
    if (item)
        item->Destroy();
    throw std::runtime_error(fmt::format("Failed to create list item \"{}\", error: {}", m_itemName, error));
}

void ListComponent::Show(int index)
{
    const FramePtr item = m_visibleItems[index - m_visibleStart];
    Platform::RunGuarded(m_list.Host(), [&] { RefreshItems(index, index); });
    // Activated before `Place`, which skips inactive frames.
    item->SetActive(true);
    // What the callback changed must be there before the item is measured.
    m_list.Host().UpdateUiState();
    m_list.Host().Pending.SynchronizeVirtualHierarchyToGameObjectHierarchy();
    Place(*item, index, m_list.RectSize());
}

} // namespace ZEVO::Engine::UI
