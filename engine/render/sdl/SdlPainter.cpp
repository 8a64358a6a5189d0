/*
 * Turns one frame into SDL renderer calls, cameras first and the UI over them. Scene triangles and
 * UI items arrive with y up, and each drawing step flips y with the target height passed down,
 * which must be that of the target bound at the time. Textures come from the cache in _textures
 * and texts from _text; both release what they no longer need at the end of the frame. _vertices
 * and _sdl are scratch buffers that are cleared before each filling.
 */
#include "engine/render/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Sprite.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneProjection.h"
#include "engine/ui/UiDrawList.h"

namespace tw {

namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
SDL_Color ToSdl(const Color& c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// The draw list's space is y up from the bottom of the target; SDL's is y down from its top.
SDL_Rect ToSdlRect(const Rect& r, int targetHeight) {
    // Edges round outwards so partly covered pixels are kept. On a target 100 high, y 10.5 with
    // height 20 gives y0 = floor(69.5) = 69 and y1 = ceil(89.5) = 90, so h is 21. A negative size
    // becomes 0, which callers take as nothing to draw.
    int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.x + r.width));
    int y0 = static_cast<int>(std::floor(targetHeight - r.y - r.height)), y1 = static_cast<int>(std::ceil(targetHeight - r.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Near(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}

}  // namespace

void SdlPainter::DrawFrame(const Runtime& runtime) {
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    std::vector<Camera*> cameras = CamerasInOrder(runtime);
    // Render textures first, so raw images show this frame's picture.
    for (Camera* camera : cameras) {
        RenderTexture* target = camera->targetTexture.Get();
        if (!target) continue;
        SDL_Texture* tex = _textures.TargetFor(target);
        // When the target can't be made or bound the camera is skipped; drawing anyway would put
        // its picture on whichever target was bound before.
        if (!tex || SDL_SetRenderTarget(_renderer, tex) != 0) continue;
        DrawCamera(runtime, *camera, target->Height());
    }
    // Back to the screen before asking for the output size, because SDL answers for the target
    // that is bound.
    SDL_SetRenderTarget(_renderer, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 24, 28, 36, 255);
    SDL_RenderClear(_renderer);
    for (Camera* camera : cameras)
        if (!camera->targetTexture) DrawCamera(runtime, *camera, h);
    SDL_RenderSetViewport(_renderer, nullptr);
    DrawUi(runtime, h);
    // Both sweeps wait until the cameras and the UI are done, since they may destroy textures
    // whose raw pointers were handed out during the frame.
    _text.EndFrame();
    _textures.DropDead();
}

// Draws one camera into the bound target, confined to its pixel rectangle by the clip. The
// viewport stays the whole target, so projected positions need only the y flip and no offset.
void SdlPainter::DrawCamera(const Runtime& runtime, const Camera& camera, int targetHeight) {
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    Rect px = camera.PixelRect();
    SDL_Rect area = ToSdlRect(px, targetHeight);
    if (area.w <= 0 || area.h <= 0) return;
    SDL_RenderSetClipRect(_renderer, &area);
    ClearColors clear;
    // When there is nothing to clear, what earlier cameras drew stays underneath.
    if (CameraClearColors(runtime, camera, clear)) {
        // Without blending, the clear colour replaces the old pixels, alpha included, even when it
        // is translucent.
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        if (clear.top == clear.bottom) {
            SDL_Color c = ToSdl(clear.top);
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(_renderer, &area);
        } else {
            SDL_Color top = ToSdl(clear.top), bottom = ToSdl(clear.bottom);
            float x0 = static_cast<float>(area.x), y0 = static_cast<float>(area.y);
            float x1 = x0 + area.w, y1 = y0 + area.h;
            // The corners go clockwise from the top left, and the renderer blends the two colours
            // down the area.
            SDL_Vertex v[4] = {{{x0, y0}, top, {0, 0}}, {{x1, y0}, top, {0, 0}}, {{x1, y1}, bottom, {0, 0}},
                               {{x0, y1}, bottom, {0, 0}}};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(_renderer, nullptr, v, 4, idx, 6);
        }
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }
    std::vector<SceneTriangle> triangles = ProjectScene(runtime, camera);
    // Consecutive triangles of one texture go in one call.
    size_t i = 0;
    // The inner loop always takes at least the triangle that set texture, so the outer one
    // advances. Only neighbours are merged, which keeps the order ProjectScene gave: textures A,
    // A, B, A make three calls. A null texture draws in plain vertex colours.
    while (i < triangles.size()) {
        Texture* texture = triangles[i].texture;
        SDL_Texture* tex = texture ? _textures.For(texture) : nullptr;
        _sdl.clear();
        for (; i < triangles.size() && triangles[i].texture == texture; ++i)
            for (const SceneVertex& v : triangles[i].v)
                _sdl.push_back({{v.position.x, static_cast<float>(targetHeight) - v.position.y}, ToSdl(v.color),
                                {v.uv.x, v.uv.y}});
        SDL_RenderGeometry(_renderer, tex, _sdl.data(), static_cast<int>(_sdl.size()), nullptr, 0);
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
}

void SdlPainter::DrawUi(const Runtime& runtime, int targetHeight) {
    for (const UiDrawItem& item : BuildUiDrawList(runtime)) {
        // The clip is set or lifted for each item, so one item's mask can't carry over to the
        // next. An item whose clip is empty is skipped whole.
        if (item.clipped) {
            SDL_Rect clip = ToSdlRect(item.clip, targetHeight);
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(_renderer, &clip);
        } else {
            SDL_RenderSetClipRect(_renderer, nullptr);
        }
        if (item.kind == UiDrawKind::Text) {
            _text.Draw(item, targetHeight);
        } else {
            DrawImage(item, targetHeight);
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
}

// Builds the item's triangles in _vertices and passes them on with one colour. A resource of
// another type, or a texture that can't be made, leaves tex null, and the shape is then filled
// with the flat item colour.
void SdlPainter::DrawImage(const UiDrawItem& item, int targetHeight) {
    _vertices.clear();
    SDL_Texture* tex = nullptr;
    bool quads = true;
    if (item.kind == UiDrawKind::RawImage) {
        tex = _textures.For(dynamic_cast<Texture*>(item.resource.Get()));
        RawImageTriangles(item, _vertices);
    } else {
        auto* sprite = dynamic_cast<Sprite*>(item.resource.Get());
        if (sprite && sprite->GetTexture()) tex = _textures.For(sprite->GetTexture());
        // The sprite counts only when its texture is there; otherwise the geometry is that of a
        // plain rectangle.
        ImageTriangles(item, SourceOf(tex ? sprite : nullptr), _vertices);
        // Radial fills go out as loose triangles, because their vertices can't be read as
        // rectangles of six.
        quads = !(item.imageType == ImageType::Filled && item.fillMethod != FillMethod::Horizontal &&
                  item.fillMethod != FillMethod::Vertical);
    }
    DrawVertices(_vertices, tex, ToSdl(item.color), targetHeight, quads);
}

void SdlPainter::DrawVertices(const std::vector<UiVertex>& v, SDL_Texture* texture, SDL_Color color, int targetHeight,
                              bool quads) {
    int tw = 1, th = 1;
    if (texture) {
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        // The modulation tints the rectangle copies below, which have no vertex colours of their
        // own.
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
    }
    auto y = [targetHeight](float up) { return static_cast<float>(targetHeight) - up; };
    _sdl.clear();
    size_t i = 0;
    if (quads) {
        for (; i + 6 <= v.size(); i += 6) {
            // bottom left, top left, top right, bottom left, top right, bottom right
            const UiVertex &bl = v[i], &tl = v[i + 1], &tr = v[i + 2], &br = v[i + 5];
            // The comparisons allow a thousandth of a unit for rounding. Rotated, mirrored or
            // empty pieces fail the test and are collected in _sdl, to be drawn after the upright
            // ones.
            bool upright = Near(bl.position.x, tl.position.x) && Near(tl.position.y, tr.position.y) &&
                           Near(tr.position.x, br.position.x) && Near(bl.position.y, br.position.y) &&
                           tr.position.x > bl.position.x && tr.position.y > bl.position.y;
            if (!upright) {
                for (size_t k = 0; k < 6; ++k)
                    _sdl.push_back({{v[i + k].position.x, y(v[i + k].position.y)}, color, {v[i + k].uv.x, v[i + k].uv.y}});
                continue;
            }
            SDL_FRect dst{bl.position.x, y(tl.position.y), tr.position.x - bl.position.x, tl.position.y - bl.position.y};
            if (!texture) {
                SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
                SDL_RenderFillRectF(_renderer, &dst);
                continue;
            }
            // Texture coordinates become whole pixels: on a texture 64 wide, u from 0.25 to 0.5
            // gives src.x 16 and src.w 16. Were u to run from 0.5 to 0.25, the rectangle would be
            // the same and the horizontal flip below would mirror it.
            float u0 = bl.uv.x * tw, u1 = tr.uv.x * tw, v0 = tl.uv.y * th, v1 = bl.uv.y * th;
            SDL_Rect src{static_cast<int>(std::lround(std::min(u0, u1))), static_cast<int>(std::lround(std::min(v0, v1))),
                         static_cast<int>(std::lround(std::fabs(u1 - u0))), static_cast<int>(std::lround(std::fabs(v1 - v0)))};
            if (src.w <= 0 || src.h <= 0) continue;
            SDL_RendererFlip flip = static_cast<SDL_RendererFlip>((u1 < u0 ? SDL_FLIP_HORIZONTAL : 0) |
                                                                  (v1 < v0 ? SDL_FLIP_VERTICAL : 0));
            SDL_RenderCopyExF(_renderer, texture, &src, &dst, 0, nullptr, flip);
        }
    }
    // Takes the whole list when quads is false, since i is still 0, and otherwise what is left
    // after the last full six.
    for (; i < v.size(); ++i) _sdl.push_back({{v[i].position.x, y(v[i].position.y)}, color, {v[i].uv.x, v[i].uv.y}});
    if (!_sdl.empty()) {
        // Geometry takes the colour from its vertices, not from the texture's modulation.
        if (texture) SDL_SetTextureColorMod(texture, 255, 255, 255), SDL_SetTextureAlphaMod(texture, 255);
        SDL_RenderGeometry(_renderer, texture, _sdl.data(), static_cast<int>(_sdl.size()), nullptr, 0);
    }
}

// Reads the screen's picture, so the render target is unbound before its size is asked for. A
// failed call or an empty size returns NoPixels with SDL's error text.
RenderResult<FramePixels> SdlPainter::ReadPixels() {
    SDL_SetRenderTarget(_renderer, nullptr);
    FramePixels out;
    if (SDL_GetRendererOutputSize(_renderer, &out.width, &out.height) != 0 || out.width < 1 || out.height < 1)
        return {RenderCode::NoPixels, std::string("no picture to read: ") + SDL_GetError()};
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    SDL_RenderSetViewport(_renderer, nullptr);
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, as FramePixels expects.
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) != 0)
        return {RenderCode::NoPixels, std::string("can't read the picture: ") + SDL_GetError()};
    // Index 3 is the alpha of the first pixel, and each fourth byte after it is the next one's.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}

}  // namespace tw
