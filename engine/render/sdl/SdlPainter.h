#pragma once
// Draws one frame of a runtime through an SDL renderer (a window's, or a software one on a
// surface): first what each camera sees of the 3D scene, render-texture cameras before the
// screen's, each in depth order, then the UI draw list on top, back to front, clipped by its
// masks. Used by both SDL window backends.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/UiGeometry.h"
#include "engine/render/Window.h"
#include "engine/render/sdl/SdlText.h"
#include "engine/render/sdl/SdlTextures.h"

namespace tw {

class Runtime;
class Camera;

class SdlPainter {
public:
    explicit SdlPainter(SDL_Renderer* renderer) : _renderer(renderer), _textures(renderer), _text(renderer) {}

    void DrawFrame(const Runtime& runtime);
    // What the screen shows now (alpha always opaque).
    RenderResult<FramePixels> ReadPixels();

private:
    void DrawCamera(const Runtime& runtime, const Camera& camera, int targetHeight);
    void DrawUi(const Runtime& runtime, int targetHeight);
    void DrawImage(const UiDrawItem& item, int targetHeight);
    // Triangles of UI vertices; pieces that are upright rectangles (six vertices each) are
    // copied as rectangles, which scale with linear filtering on every SDL renderer.
    void DrawVertices(const std::vector<UiVertex>& vertices, SDL_Texture* texture, SDL_Color color, int targetHeight,
                      bool quads);

    SDL_Renderer* _renderer;
    SdlTextures _textures;
    SdlText _text;
    std::vector<UiVertex> _vertices;
    std::vector<SDL_Vertex> _sdl;
};

}  // namespace tw
