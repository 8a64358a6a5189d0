#pragma once
// Texts of the UI draw list through SDL2_ttf: the font asset of the text when it has one (a
// TrueType/OpenType file), else the default font, a CJK-capable system font (WenQuanYi Micro Hei,
// installed by scripts/setup.sh; Noto Sans CJK or DejaVu Sans when it's missing). Laid out by
// TextLayout; each piece is rendered once and kept while it is drawn every frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>

#include "engine/assets/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/UiDrawItem.h"

namespace tw {

// Font files tried, in order, for texts whose graphic names no font asset.
inline constexpr const char* kDefaultFontFiles[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

class SdlText : public TextMeasure {
public:
    explicit SdlText(SDL_Renderer* renderer);
    ~SdlText() override;
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Draws the text item on a target `targetHeight` pixels high.
    void Draw(const UiDrawItem& item, int targetHeight);
    // Releases the pieces not drawn since the last call and the fonts of destroyed assets.
    void EndFrame();

    float Width(std::string_view text, int size, bool bold, bool italic) override;
    float LineHeight(int size) override;
    float Ascent(int size) override;

private:
    struct Source {
        std::string key;                     // "asset:<id>" or the file path
        std::shared_ptr<std::string> bytes;  // a font asset's bytes, kept while its fonts are open
        Ref<Font> asset;
    };
    struct Piece {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool used = true;
    };
    bool Choose(const UiDrawItem& item);
    TTF_Font* FontAt(int size, bool bold, bool italic);

    SDL_Renderer* _renderer;
    bool _ttf = false;
    Source _source;  // the font of the text being drawn
    std::map<std::string, Source> _assets;
    std::string _defaultPath;
    std::map<std::pair<std::string, int>, std::pair<TTF_Font*, std::shared_ptr<std::string>>> _fonts;
    std::map<std::string, Piece> _pieces;
    bool _warnedNoFont = false;
};

}  // namespace tw
