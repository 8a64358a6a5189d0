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

// Lines longer than the rectangle: broken at spaces and between CJK characters, or left long.
enum class HorizontalWrapMode { Wrap, Overflow };
inline constexpr const char* kHorizontalWrapModeNames[] = {"Wrap", "Overflow"};
constexpr std::span<const char* const> EnumNames(HorizontalWrapMode) {
    return kHorizontalWrapModeNames;
}
template <>
struct FieldCodec<HorizontalWrapMode> : NamedEnumCodec<HorizontalWrapMode> {};

// Lines below the rectangle: left out, or drawn past its bottom.
enum class VerticalWrapMode { Truncate, Overflow };
inline constexpr const char* kVerticalWrapModeNames[] = {"Truncate", "Overflow"};
constexpr std::span<const char* const> EnumNames(VerticalWrapMode) {
    return kVerticalWrapModeNames;
}
template <>
struct FieldCodec<VerticalWrapMode> : NamedEnumCodec<VerticalWrapMode> {};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
inline constexpr const char* kFontStyleNames[] = {"Normal", "Bold", "Italic", "BoldAndItalic"};
constexpr std::span<const char* const> EnumNames(FontStyle) {
    return kFontStyleNames;
}
template <>
struct FieldCodec<FontStyle> : NamedEnumCodec<FontStyle> {};

class Text : public Graphic {
public:
    static constexpr const char* kTypeName = "Text";
    std::string TypeName() const override { return kTypeName; }

    std::string text;
    Ref<Font> font;
    int fontSize = 14;
    TextAlign alignment = TextAlign::TopLeft;
    FontStyle fontStyle = FontStyle::Normal;
    // Markup is interpreted rather than shown: <b>, <i>, <color=#rrggbb[aa]> or <color=red>,
    // <size=N>, each closed by its </tag>.
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Line height as a multiple of the font's.
    float lineSpacing = 1;
    // Best fit: the largest font size within min..max at which the whole text fits the rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    void Describe(UiDrawItem& item) const override;

    static void Reflect(TypeBuilder<Text>& t) {
        t.Field("text", &Text::text)
            .Field("font", &Text::font)
            .Field("fontSize", &Text::fontSize)
            .Field("alignment", &Text::alignment)
            .Field("fontStyle", &Text::fontStyle)
            .Field("richText", &Text::richText)
            .Field("horizontalOverflow", &Text::horizontalOverflow)
            .Field("verticalOverflow", &Text::verticalOverflow)
            .Field("lineSpacing", &Text::lineSpacing)
            .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
            .Field("resizeTextMinSize", &Text::resizeTextMinSize)
            .Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
    }
};

}  // namespace tw
