/*
 * Turns each frame's pointer, key and text input into handler calls on scene objects, and keeps
 * the selection. OnUpdate runs Process if this is the current system; Process raycasts, then
 * handles hover, press, drag, release, scroll, keys and typed text in that order. The steps share
 * _pointer, which lasts between frames, while handlers get copies of it made by Event. A handler
 * may destroy objects or this system itself, so methods hold Refs across dispatches and return as
 * soon as self is dead.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiDispatch.h"
#include "engine/ui/UiRaycast.h"

namespace tw {

namespace {
// Lists from and its ancestors, leaf first, leaving out stop; a null stop goes up to the root.
// Refs are stored because handlers called along the chain may destroy later members.
std::vector<Ref<SceneObject>> ChainUp(SceneObject* from, const SceneObject* stop) {
    std::vector<Ref<SceneObject>> chain;
    for (auto* o = from; o && o != stop; o = o->Parent()) chain.emplace_back(o);
    return chain;
}

// An object counts as its own ancestor here, so if a lies above b the result is a. Objects in
// separate trees give null.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    for (auto* x = a; x; x = x->Parent())
        for (auto* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}
}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    Runtime* rt = GetRuntime();
    if (!rt) return {};
    return RaycastUi(CollectUiGraphics(LoadedRoots(*rt)), screen);
}

void EventSystem::SetSelectedObject(SceneObject* object) {
    if (_selecting) {
        EngineLog::Error("Selection of '" + (object ? object->Name() : std::string("nothing")) +
                         "' ignored: a selection change is already under way");
        return;
    }
    if (_selected.Get() == object) return;
    // Guards against re-entry: a handler that changes the selection from OnDeselect or OnSelect is
    // refused with the error above, so the two messages of one change stay paired.
    _selecting = true;
    Ref<EventSystem> self(this);
    BaseEventData e;
    e.eventSystem = this;
    Ref<SceneObject> old = _selected;
    // Set before the old object is told, so code that reads the selection during OnDeselect
    // already sees the new one.
    _selected = Ref<SceneObject>(object);
    UiDispatch::Send<DeselectHandler>(old.Get(), [&](DeselectHandler& h) { h.OnDeselect(e); });
    if (!self) return;
    UiDispatch::Send<SelectHandler>(_selected.Get(), [&](SelectHandler& h) { h.OnSelect(e); });
    if (self) _selecting = false;
}

// The first enabled system on an active object wins, in ForEachObject order. The callback can't
// end the iteration, so found turns the remaining visits into no-ops.
EventSystem* EventSystem::Current(const Runtime& runtime) {
    EventSystem* found = nullptr;
    runtime.ForEachObject([&](SceneObject& o) {
        if (found || !o.ActiveInHierarchy()) return;
        for (auto* e : o.GetComponents<EventSystem>())
            if (e->IsEnabled()) {
                found = e;
                return;
            }
    });
    return found;
}

void EventSystem::OnUpdate() {
    Runtime* rt = GetRuntime();
    // With several enabled systems only the current one processes input, so events aren't
    // delivered twice.
    if (rt && Current(*rt) == this) Process(rt->GetInput(), rt->Time().unscaledTime);
}

void EventSystem::OnDisable() {
    Ref<EventSystem> self(this);
    PointerEventData e = Event();
    // Loops over a copy, so a handler that causes _pointer.hovered to change can't invalidate the
    // iteration.
    for (auto& h : std::vector<Ref<SceneObject>>(_pointer.hovered)) {
        UiDispatch::Send<PointerExitHandler>(h.Get(), [&](PointerExitHandler& x) { x.OnPointerExit(e); });
        if (!self) return;
    }
    // A press or drag under way is forgotten here without a pointer-up or end-drag message; the
    // selection is kept.
    _pointer = PointerEventData{};
    _pressActive = false;
}

// Returns a snapshot with used cleared. What handlers write to it doesn't reach _pointer, except
// for useDragThreshold, which Press copies back.
PointerEventData EventSystem::Event() {
    _pointer.eventSystem = this;
    _pointer.used = false;
    return _pointer;
}

void EventSystem::Process(const Input& input, double now) {
    Ref<EventSystem> self(this);
    Vector2 pos = input.PointerPosition();
    bool pressed = input.PointerPressedThisFrame();
    bool released = input.PointerReleasedThisFrame();
    // Until there is a button action or a position other than (0, 0), the pointer counts as
    // absent, so objects in that corner aren't hovered by default.
    if (!_pointerSeen && (pressed || released || input.PointerHeld() || pos.x != 0 || pos.y != 0))
        _pointerSeen = true;
    // Must come before position is overwritten, as it needs the previous frame's value.
    _pointer.delta = _pointerSeen ? pos - _pointer.position : Vector2{};
    _pointer.position = pos;
    _pointer.scrollDelta = input.ScrollDelta();
    if (!scrollAxis.empty()) _pointer.scrollDelta.y += input.FedAxis(scrollAxis);

    if (_pointerSeen) {
        auto hits = RaycastAll(pos);
        _pointer.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
        SceneObject* over = _pointer.pointerCurrentRaycast.object.Get();
        // Hover and press handlers may destroy the object, so later steps read it through this Ref
        // instead of over.
        Ref<SceneObject> overRef(over);
        UpdateHover(over);
        if (!self) return;
        // Press, drag and release are tested in turn within one frame, so a press and release
        // reported together can still make a click.
        if (pressed) Press(overRef.Get(), now);
        if (!self) return;
        if (_pressActive) Drag();
        if (!self) return;
        if (released && _pressActive) Release(overRef.Get());
        if (!self) return;
        if (_pointer.scrollDelta.x != 0 || _pointer.scrollDelta.y != 0) {
            PointerEventData e = Event();
            UiDispatch::SendUp<ScrollHandler>(overRef.Get(), [&](ScrollHandler& h) { h.OnScroll(e); });
            if (!self) return;
        }
    }
    Keys(input);
    if (!self) return;
    if (!input.TypedText().empty()) TypeText(input.TypedText());
}

void EventSystem::UpdateHover(SceneObject* over) {
    Ref<EventSystem> self(this);
    SceneObject* entered = _pointer.pointerEnter.Get();
    if (over == entered && over) return;
    PointerEventData e = Event();
    // A null entered also covers a hovered object that was destroyed: its surviving ancestors get
    // an exit, and over's whole chain is then entered afresh.
    if (!over || !entered) {
        // Leave everything hovered (what is still alive).
        for (auto& h : std::vector<Ref<SceneObject>>(_pointer.hovered)) {
            UiDispatch::Send<PointerExitHandler>(h.Get(), [&](PointerExitHandler& x) { x.OnPointerExit(e); });
            if (!self) return;
        }
        _pointer.hovered.clear();
        _pointer.pointerEnter.Reset();
        if (!over) return;
    }
    Ref<SceneObject> overRef(over);
    SceneObject* previous = _pointer.pointerEnter.Get();
    SceneObject* common = previous ? CommonRoot(previous, over) : nullptr;
    if (previous) {
        // Only the part below the common ancestor changes. Moving from C to its sibling D under B
        // exits C and enters D, while B and everything above it stay hovered.
        for (auto& h : ChainUp(previous, common)) {
            UiDispatch::Send<PointerExitHandler>(h.Get(), [&](PointerExitHandler& x) { x.OnPointerExit(e); });
            if (!self) return;
            std::erase_if(_pointer.hovered,
                          [&](const Ref<SceneObject>& r) { return r.Identity() == h.Identity(); });
        }
    }
    if (!overRef) return;
    _pointer.pointerEnter = overRef;
    // e was copied before pointerEnter changed, so it has to be updated by hand.
    e.pointerEnter = overRef;
    auto chain = ChainUp(overRef.Get(), common);
    for (auto& h : chain) {
        UiDispatch::Send<PointerEnterHandler>(h.Get(), [&](PointerEnterHandler& x) { x.OnPointerEnter(e); });
        if (!self) return;
        _pointer.hovered.push_back(h);
    }
    std::erase_if(_pointer.hovered, [](const Ref<SceneObject>& r) { return !r; });
}

void EventSystem::Press(SceneObject* over, double now) {
    Ref<EventSystem> self(this);
    Ref<SceneObject> overRef(over);
    _pressActive = true;
    _pointer.eligibleForClick = true;
    // Makes IsPointerMoving false, so the Drag call that follows in the same frame does nothing.
    _pointer.delta = {};
    _pointer.dragging = false;
    _pointer.useDragThreshold = true;
    _pointer.pressPosition = _pointer.position;
    _pointer.pointerPressRaycast = _pointer.pointerCurrentRaycast;

    // Pressing outside the selected object's selectable clears the selection.
    if (UiDispatch::FindHandler<SelectHandler>(over) != _selected.Get()) SetSelectedObject(nullptr);
    if (!self) return;

    PointerEventData e = Event();
    SceneObject* pressedBy = UiDispatch::SendUp<PointerDownHandler>(
        overRef.Get(), [&](PointerDownHandler& h) { h.OnPointerDown(e); });
    if (!self) return;
    // An object with a click handler but no down handler still becomes pointerPress, which Release
    // needs to recognise a click.
    if (!pressedBy) pressedBy = UiDispatch::FindHandler<PointerClickHandler>(overRef.Get());

    if (pressedBy && _pointer.lastPress.Get() == pressedBy && now - _pointer.clickTime < doubleClickTime)
        ++_pointer.clickCount;
    else
        _pointer.clickCount = 1;
    // Timed from press to press. With doubleClickTime at 0.3, presses on one object at 1.0, 1.2
    // and 1.6 count 1, 2 and 1, since the last gap is 0.4.
    _pointer.clickTime = now;
    _pointer.pointerPress = Ref<SceneObject>(pressedBy);
    _pointer.lastPress = _pointer.pointerPress;
    _pointer.rawPointerPress = overRef;

    _pointer.pointerDrag = Ref<SceneObject>(UiDispatch::FindHandler<DragHandler>(overRef.Get()));
    if (auto* drag = _pointer.pointerDrag.Get()) {
        PointerEventData d = Event();
        UiDispatch::Send<InitializePotentialDragHandler>(
            drag, [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
        // Lets the drag target opt out of the threshold, so that its drag starts on the first
        // movement.
        if (self) _pointer.useDragThreshold = d.useDragThreshold;
    }
}

void EventSystem::Drag() {
    Ref<EventSystem> self(this);
    SceneObject* drag = _pointer.pointerDrag.Get();
    if (!drag || !_pointer.IsPointerMoving()) return;
    if (!_pointer.dragging) {
        Vector2 moved = _pointer.position - _pointer.pressPosition;
        // Distance is measured from the press, not per frame: with a threshold of 10, two moves of
        // 6 in one direction start the drag on the second. Once dragging is set the test is
        // skipped, so moving back near the start doesn't stop it.
        if (_pointer.useDragThreshold && moved.Length() < static_cast<float>(pixelDragThreshold)) return;
        _pointer.dragging = true;
        PointerEventData e = Event();
        UiDispatch::Send<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
        if (!self) return;
    }
    // A drag taken by another object than the press cancels the press.
    if (SceneObject* press = _pointer.pointerPress.Get(); press && press != _pointer.pointerDrag.Get()) {
        PointerEventData e = Event();
        UiDispatch::Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
        if (!self) return;
        _pointer.eligibleForClick = false;
        // With no press left, this block doesn't run again for the same press, and Release makes
        // no click.
        _pointer.pointerPress.Reset();
        _pointer.rawPointerPress.Reset();
    }
    PointerEventData e = Event();
    UiDispatch::Send<DragHandler>(_pointer.pointerDrag.Get(), [&](DragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(SceneObject* over) {
    Ref<EventSystem> self(this);
    Ref<SceneObject> overRef(over);
    PointerEventData e = Event();
    Ref<SceneObject> press = _pointer.pointerPress;
    UiDispatch::Send<PointerUpHandler>(press.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    if (!self) return;
    // A click needs the release to resolve to the object that took the press, so pressing one
    // button and releasing over another clicks neither.
    SceneObject* clickHandler = UiDispatch::FindHandler<PointerClickHandler>(overRef.Get());
    // Read before the click or drop is sent, and reused below to decide on the end-drag message. A
    // release that counts as a click sends no drop, but still ends the drag.
    bool dragging = _pointer.dragging && _pointer.pointerDrag.Get();
    if (press.Get() && press.Get() == clickHandler && _pointer.eligibleForClick) {
        PointerEventData c = Event();
        UiDispatch::Send<PointerClickHandler>(press.Get(),
                                              [&](PointerClickHandler& h) { h.OnPointerClick(c); });
        if (!self) return;
    } else if (dragging) {
        PointerEventData d = Event();
        UiDispatch::SendUp<DropHandler>(overRef.Get(), [&](DropHandler& h) { h.OnDrop(d); });
        if (!self) return;
    }
    // Cleared before OnEndDrag, whose event therefore has no press but still has dragging and
    // pointerDrag set.
    _pointer.eligibleForClick = false;
    _pointer.pointerPress.Reset();
    _pointer.rawPointerPress.Reset();
    if (dragging) {
        PointerEventData d = Event();
        UiDispatch::Send<EndDragHandler>(_pointer.pointerDrag.Get(),
                                         [&](EndDragHandler& h) { h.OnEndDrag(d); });
        if (!self) return;
    }
    _pointer.dragging = false;
    _pointer.pointerDrag.Reset();
    _pressActive = false;
}

void EventSystem::Keys(const Input& input) {
    Ref<EventSystem> self(this);
    SceneObject* selected = _selected.Get();
    if (!selected) return;
    // Fixes the target for the whole call: if a submit handler changes the selection, cancel and
    // move still go to the old object this frame.
    Ref<SceneObject> sel(selected);
    BaseEventData e;
    e.eventSystem = this;
    UiDispatch::Send<UpdateSelectedHandler>(sel.Get(),
                                            [&](UpdateSelectedHandler& h) { h.OnUpdateSelected(e); });
    if (!self) return;
    if (!submitKey.empty() && input.GetKeyDown(submitKey)) {
        UiDispatch::Send<SubmitHandler>(sel.Get(), [&](SubmitHandler& h) { h.OnSubmit(e); });
        if (!self) return;
    }
    if (!cancelKey.empty() && input.GetKeyDown(cancelKey)) {
        UiDispatch::Send<CancelHandler>(sel.Get(), [&](CancelHandler& h) { h.OnCancel(e); });
        if (!self) return;
    }
    static const struct {
        const char* key;
        MoveDirection dir;
        Vector2 v;
    } kMoves[] = {{"left", MoveDirection::Left, {-1, 0}},
                  {"right", MoveDirection::Right, {1, 0}},
                  {"up", MoveDirection::Up, {0, 1}},
                  {"down", MoveDirection::Down, {0, -1}}};
    // Arrow keys pressed in the same frame each send their own move, in table order.
    for (auto& m : kMoves) {
        if (!input.GetKeyDown(m.key)) continue;
        AxisEventData a;
        a.eventSystem = this;
        a.moveDir = m.dir;
        a.moveVector = m.v;
        UiDispatch::Send<MoveHandler>(sel.Get(), [&](MoveHandler& h) { h.OnMove(a); });
        if (!self) return;
    }
}

void EventSystem::TypeText(const std::string& utf8) {
    // Reads the selection again, so text typed in the frame of a selection change goes to the new
    // object. Only its first focused field receives it.
    SceneObject* selected = _selected.Get();
    if (!selected) return;
    for (auto* field : selected->GetComponents<InputField>())
        if (field->IsFocused()) {
            field->Type(utf8);
            return;
        }
}

}  // namespace tw
