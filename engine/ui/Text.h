#pragma once
// Text: a UI label in a font (null: the renderer's default font).
#include <span>
#include <string>

#include "engine/assets/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NamedEnum.h"

namespace tw {

enum class TextAlign {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};
inline constexpr const char* kTextAlignNames[] = {"TopLeft",    "TopCenter",    "TopRight",
                                                  "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                  "BottomLeft", "BottomCenter", "BottomRight"};
constexpr std::span<const char* const> EnumNames(TextAlign) {
    return kTextAlignNames;
}
template <>
struct FieldCodec<TextAlign> : NamedEnumCodec<TextAlign> {};

class Text : public Graphic {
public:
    static constexpr const char* kTypeName = "Text";
    std::string TypeName() const override { return kTypeName; }

    std::string text;
    Ref<Font> font;
    int fontSize = 14;
    TextAlign alignment = TextAlign::TopLeft;
    // Markup such as <color=#ff0000>..</color> is interpreted rather than shown.
    bool richText = true;

    void Describe(UiDrawItem& item) const override;

    static void Reflect(TypeBuilder<Text>& t) {
        t.Field("text", &Text::text)
            .Field("font", &Text::font)
            .Field("fontSize", &Text::fontSize)
            .Field("alignment", &Text::alignment)
            .Field("richText", &Text::richText);
    }
};

}  // namespace tw
