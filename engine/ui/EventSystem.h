#pragma once
// EventSystem: routes the pointer and keys of the runtime's input to UI objects, once per frame
// (in its every-frame hook). Only the current one routes: the first enabled event system on an
// active object of the loaded scenes, in hierarchy order; any further ones wait.
//
// Pointer: the top-most raycast-target graphic under the pointer (by sorting order, then
// hierarchy order) is the object the pointer is over. Events go to the handler components of
// that object or of the first parent that has one: enter/exit along the hierarchy as the pointer
// moves; down on press; up, then click when released over the object that took the press; drag
// begin once the pointer has moved pixelDragThreshold pixels from the press (at once for
// controls that ask for it), drag on each move, drop on the object under the pointer and drag
// end on release. A drag that starts on a parent (a scroll view under a button) cancels the
// click. Pressing selects the object's selectable (pressing elsewhere clears the selection).
// Keys: submitKey and cancelKey go to the selected object, the arrow keys as moves; the
// selected object gets an update every frame; text typed (the input's typed text, or TypeText)
// goes to a focused input field. The wheel is the input's scroll delta plus the scroll axis. Pointer positions are screen pixels with the origin at the bottom-left, y up.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/EventData.h"

namespace tw {

class Input;
class Runtime;

class EventSystem : public Behaviour {
public:
    static constexpr const char* kTypeName = "EventSystem";
    std::string TypeName() const override { return kTypeName; }

    int pixelDragThreshold = 10;
    std::string submitKey = "return";
    std::string cancelKey = "escape";
    // Axis added to the input's wheel movement (its value is a movement this frame); empty: none.
    std::string scrollAxis = "Mouse ScrollWheel";
    // Two presses on one object within this many seconds count as a double click.
    float doubleClickTime = 0.3f;

    // The event system that routes input in the runtime's scenes, or null.
    static EventSystem* Current(const Runtime& runtime);

    SceneObject* SelectedObject() const { return _selected.Get(); }
    // Deselects the previous object and selects this one (null: none).
    void SetSelectedObject(SceneObject* object);

    // UI graphics of the loaded scenes under a screen point, top-most first.
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
    // Whether the pointer is over a UI graphic (as of the last routed frame).
    bool IsPointerOverUi() const { return _pointer.pointerCurrentRaycast.IsValid(); }
    const PointerEventData& Pointer() const { return _pointer; }

    // Routes one frame of input (the every-frame hook calls it with the runtime's input).
    void Process(const Input& input, double unscaledTime);
    // Text input of the window: typed into the selected input field when it is focused.
    void TypeText(const std::string& utf8);

    static void Reflect(TypeBuilder<EventSystem>& t) {
        t.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
            .Field("submitKey", &EventSystem::submitKey)
            .Field("cancelKey", &EventSystem::cancelKey)
            .Field("scrollAxis", &EventSystem::scrollAxis)
            .Field("doubleClickTime", &EventSystem::doubleClickTime);
    }

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void UpdateHover(SceneObject* over);
    void Press(SceneObject* over, double now);
    void Drag();
    void Release(SceneObject* over);
    void Keys(const Input& input);
    PointerEventData Event();

    PointerEventData _pointer;
    Ref<SceneObject> _selected;
    bool _pressActive = false;
    bool _pointerSeen = false;
    bool _selecting = false;
};

}  // namespace tw
