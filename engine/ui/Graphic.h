#pragma once
// Graphic: the base of everything a canvas draws (text, images). It has a colour and can be a
// target of the pointer. A graphic is drawn and hit only inside a canvas, on an object with a
// RectTransform.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace tw {

class Canvas;
class RectTransform;
struct UiDrawItem;

class Graphic : public Behaviour {
public:
    std::string TypeName() const override { return "Graphic"; }

    Color color;
    // Whether the pointer can hit it (and is stopped by it).
    bool raycastTarget = true;

    RectTransform* GetRectTransform() const;
    // The nearest enabled canvas on the object or above it.
    Canvas* GetCanvas() const;

    // A fade applied by a control on top of the colour (a toggle hides its check mark with it);
    // not saved.
    float ShownAlpha() const { return _shownAlpha; }
    void SetShownAlpha(float alpha) { _shownAlpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }

    // A further per-point test after the rectangle test (none by default).
    virtual bool IsRaycastLocationValid(Vector2 /*screen*/) const { return true; }
    // Fills the kind-specific part of a draw-list entry.
    virtual void Describe(UiDrawItem& item) const = 0;

    static void Reflect(TypeBuilder<Graphic>& t) {
        t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }

private:
    float _shownAlpha = 1;
};

}  // namespace tw
