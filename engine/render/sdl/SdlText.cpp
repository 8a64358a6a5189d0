/*
 * Draws text items by laying them out and copying one cached texture per piece. Draw first has
 * Choose set _source, and FontAt then opens fonts of that source, also when LayoutText measures
 * through Width, LineHeight and Ascent; measuring therefore depends on the last Choose. Fonts are
 * cached by source and size, pieces by everything that changes their pixels. EndFrame sweeps these
 * caches and belongs after all texts of a frame.
 */
#include "engine/render/sdl/SdlText.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/assets/Font.h"
#include "engine/platform/Log.h"

namespace tw {

namespace {
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

// When SDL_ttf doesn't start, _ttf stays false and FontAt returns null from then on, so texts are
// skipped. The first default file that exists wins; the error code overload keeps a failed file
// check from throwing.
SdlText::SdlText(SDL_Renderer* renderer) : _renderer(renderer) {
    _ttf = TTF_Init() == 0;
    if (!_ttf) EngineLog::Warning(std::string("Texts won't be drawn: ") + TTF_GetError());
    std::error_code ec;
    for (const char* path : kDefaultFontFiles)
        if (std::filesystem::is_regular_file(path, ec)) {
            _defaultPath = path;
            break;
        }
}

SdlText::~SdlText() {
    for (auto& [key, p] : _pieces) SDL_DestroyTexture(p.texture);
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [key, f] : _fonts) TTF_CloseFont(f.first);
    if (_ttf) TTF_Quit();
}

// Sets _source to the item's font asset or, failing that, to the default font file, and returns
// whether a font can be opened from it.
bool SdlText::Choose(const UiDrawItem& item) {
    if (auto* asset = dynamic_cast<Font*>(item.resource.Get()); asset && asset->Size() > 0) {
        std::string key = "asset:" + std::to_string(asset->InstanceId());
        auto it = _assets.find(key);
        if (it == _assets.end()) {
            // The bytes are copied once per asset, so open fonts don't depend on the asset staying
            // alive.
            auto bytes = std::make_shared<std::string>(reinterpret_cast<const char*>(asset->Bytes().data()), asset->Size());
            it = _assets.emplace(key, Source{key, bytes, Ref<Font>(asset)}).first;
        }
        _source = it->second;
        // Opening at size 12 tests whether the bytes are a font at all. The outcome, good or bad,
        // stays in _fonts, so later texts of this asset don't repeat the test.
        if (FontAt(12, false, false)) return true;
        // Not a font SDL_ttf reads (a bitmap-font description): the default font instead.
    }
    // Null bytes tell FontAt to treat the key as a file path.
    _source = {_defaultPath, nullptr, {}};
    if (_defaultPath.empty()) {
        if (!_warnedNoFont) EngineLog::Warning("Texts won't be drawn: no font asset and no system font found");
        _warnedNoFont = true;
        return false;
    }
    return FontAt(12, false, false) != nullptr;
}

// Returns the cached font of _source at this size, opening it on first use, or null when it can't
// be opened. The cache keeps the ownership, so callers must not close it.
TTF_Font* SdlText::FontAt(int size, bool bold, bool italic) {
    if (!_ttf || _source.key.empty()) return nullptr;
    size = std::clamp(size, 1, kMaxFontPixels);
    auto key = std::make_pair(_source.key, size);
    auto it = _fonts.find(key);
    if (it == _fonts.end()) {
        TTF_Font* font = nullptr;
        if (_source.bytes) {
            // SDL reads straight from this memory without copying it. The 1 passed below hands the
            // stream to SDL_ttf, which closes it along with the font.
            SDL_RWops* rw = SDL_RWFromConstMem(_source.bytes->data(), static_cast<int>(_source.bytes->size()));
            font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
        } else {
            font = TTF_OpenFont(_source.key.c_str(), size);
        }
        if (!font) {
            // Remembered, so a font that doesn't open is tried once.
            if (_source.asset)
                EngineLog::Warning("Font asset '" + _source.asset->Name() + "' can't be read (" + TTF_GetError() +
                                   "): its texts use the default font");
            _fonts[key] = {nullptr, nullptr};
            return nullptr;
        }
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        // The entry shares the bytes because SDL_ttf goes on reading glyphs from them while the
        // font is open.
        it = _fonts.emplace(key, std::make_pair(font, _source.bytes)).first;
    }
    TTF_Font* font = it->second.first;
    if (font) {
        // Bold and italic share one font object per size, so the style must be set again whenever
        // it differs from the last user's. The comparison avoids needless changes, which throw
        // away SDL_ttf's cached glyphs.
        int style = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
        if (TTF_GetFontStyle(font) != style) TTF_SetFontStyle(font, style);
    }
    return font;
}

float SdlText::Width(std::string_view text, int size, bool bold, bool italic) {
    TTF_Font* font = FontAt(size, bold, italic);
    if (!font || text.empty()) return 0;
    int w = 0, h = 0;
    // A string_view need not end in a null character, which the C function needs.
    std::string s(text);
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return static_cast<float>(w);
}

float SdlText::LineHeight(int size) {
    TTF_Font* font = FontAt(size, false, false);
    // Without a font the size itself stands in, so layout still gets a usable height.
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : static_cast<float>(size);
}

float SdlText::Ascent(int size) {
    TTF_Font* font = FontAt(size, false, false);
    return font ? static_cast<float>(TTF_FontAscent(font)) : static_cast<float>(size);
}

// Lays the text out in the item's bounds, then draws each piece from the cache, rendering it first
// if it is new. A piece that can't be rendered is skipped and the rest still appear.
void SdlText::Draw(const UiDrawItem& item, int targetHeight) {
    if (item.text.empty() || !Choose(item)) return;
    const Rect& b = item.bounds;
    TextBox box;
    box.width = b.width;
    box.height = b.height;
    // The scale is drawn pixels per layout unit: bounds 60 high for a size of 30 give 2. Width
    // serves when the height is zero, and 1 when neither is usable; the negated test below also
    // catches NaN.
    box.scale = item.size.y > 0 ? b.height / item.size.y : (item.size.x > 0 ? b.width / item.size.x : 1);
    if (!(box.scale > 0) || !std::isfinite(box.scale)) box.scale = 1;
    box.fontSize = item.fontSize > 0 ? item.fontSize : 14;
    box.fontStyle = item.fontStyle;
    box.alignment = item.alignment;
    box.horizontalOverflow = item.horizontalOverflow;
    box.verticalOverflow = item.verticalOverflow;
    box.lineSpacing = item.lineSpacing;
    box.bestFit = item.bestFit;
    box.bestFitMinSize = item.bestFitMinSize;
    box.bestFitMaxSize = item.bestFitMaxSize;
    std::vector<TextRun> runs = ParseRichText(item.text, item.richText);
    LaidText laid = LayoutText(runs, box, *this);
    float left = b.x, top = static_cast<float>(targetHeight) - (b.y + b.height);
    for (const LaidPiece& p : laid.pieces) {
        const TextRun& run = runs[p.run];
        Color c = run.hasColor ? run.color : item.color;
        // A coloured run still fades with its item: 0.5 in the run and 0.5 in the item give 0.25.
        float alpha = run.hasColor ? run.color.a * item.color.a : item.color.a;
        SDL_Color fg{Byte(c.r), Byte(c.g), Byte(c.b), 255};
        // Colour is part of the key because it is baked into the texture. Alpha is not: it is
        // applied at each copy, so a fading text reuses its pieces.
        std::string key = _source.key + '\x1f' + std::to_string(p.size) + (p.bold ? "b" : "") + (p.italic ? "i" : "") +
                          '\x1f' + std::to_string(fg.r) + "," + std::to_string(fg.g) + "," + std::to_string(fg.b) +
                          '\x1f' + p.text;
        auto it = _pieces.find(key);
        if (it == _pieces.end()) {
            TTF_Font* font = FontAt(p.size, p.bold, p.italic);
            if (!font) continue;
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, p.text.c_str(), fg);
            if (!s) continue;
            SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, s);
            Piece piece{tex, s->w, s->h, true};
            SDL_FreeSurface(s);
            if (!tex) continue;
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
            it = _pieces.emplace(std::move(key), piece).first;
        }
        Piece& piece = it->second;
        piece.used = true;
        SDL_SetTextureAlphaMod(piece.texture, Byte(alpha));
        // Whole pixel positions keep the glyphs sharp, as the linear filter would smear them at
        // fractions.
        SDL_FRect dst{std::round(left + p.x), std::round(top + p.y), static_cast<float>(piece.w),
                      static_cast<float>(piece.h)};
        SDL_RenderCopyF(_renderer, piece.texture, nullptr, &dst);
    }
}

// A piece is born with used set, loses it at the end of that frame, and is destroyed at the end of
// the next one unless Draw has set it again.
void SdlText::EndFrame() {
    for (auto it = _pieces.begin(); it != _pieces.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        it = _pieces.erase(it);
    }
    for (auto it = _assets.begin(); it != _assets.end();) {
        if (it->second.asset) {
            ++it;
            continue;
        }
        for (auto f = _fonts.begin(); f != _fonts.end();) {
            // One asset may have fonts at several sizes, so all entries with its key go, including
            // the null ones of failed openings.
            if (f->first.first != it->first) {
                ++f;
                continue;
            }
            if (f->second.first) TTF_CloseFont(f->second.first);
            f = _fonts.erase(f);
        }
        it = _assets.erase(it);
    }
}

}  // namespace tw
