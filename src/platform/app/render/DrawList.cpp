#include "platform/app/render/DrawList.h"

#include <cstring>

namespace engine {

namespace {

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

bool Draw::operator==(const Draw& other) const {
    if (kind != other.kind || blend != other.blend || !SameColor(color, other.color) || texture != other.texture ||
        textureSerial != other.textureSerial || !SameRect(rect, other.rect)) {
        return false;
    }
    switch (kind) {
    case Kind::Fill:
    case Kind::Copy:
        return true;
    case Kind::Turned:
        return turned.x == other.turned.x && turned.y == other.turned.y && turned.w == other.turned.w &&
               turned.h == other.turned.h && angle == other.angle && flip == other.flip;
    case Kind::Geometry:
        for (int i = 0; i < 4; ++i) {
            const SDL_Vertex& a = vertices[i];
            const SDL_Vertex& b = other.vertices[i];
            if (a.position.x != b.position.x || a.position.y != b.position.y || a.tex_coord.x != b.tex_coord.x ||
                a.tex_coord.y != b.tex_coord.y || !SameColor(a.color, b.color)) {
                return false;
            }
        }
        return true;
    }
    return false;
}

void DrawList::PlayAll(SDL_Renderer* renderer) const {
    for (const Draw& draw : m_draws) Play(renderer, draw);
}

void DrawList::PlayWithin(SDL_Renderer* renderer, const SDL_Rect& clip) const {
    SDL_RenderSetClipRect(renderer, &clip);
    for (const Draw& draw : m_draws) {
        if (SDL_HasIntersection(&draw.rect, &clip)) Play(renderer, draw);
    }
}

void DrawList::Play(SDL_Renderer* renderer, const Draw& draw) {
    switch (draw.kind) {
    case Draw::Kind::Fill:
        SDL_SetRenderDrawBlendMode(renderer, draw.blend);
        SDL_SetRenderDrawColor(renderer, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
        SDL_RenderFillRect(renderer, &draw.rect);
        return;
    case Draw::Kind::Copy:
    case Draw::Kind::Turned:
        SDL_SetTextureBlendMode(draw.texture, draw.blend);
        SDL_SetTextureColorMod(draw.texture, draw.color.r, draw.color.g, draw.color.b);
        SDL_SetTextureAlphaMod(draw.texture, draw.color.a);
        if (draw.kind == Draw::Kind::Copy) {
            SDL_RenderCopy(renderer, draw.texture, nullptr, &draw.rect);
        } else {
            SDL_RenderCopyExF(renderer, draw.texture, nullptr, &draw.turned, draw.angle, nullptr, draw.flip);
        }
        return;
    case Draw::Kind::Geometry:
        // The colour rides on the vertices.
        if (draw.texture) {
            SDL_SetTextureBlendMode(draw.texture, draw.blend);
            SDL_SetTextureColorMod(draw.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(draw.texture, 255);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, draw.blend);
        }
        SDL_RenderGeometry(renderer, draw.texture, draw.vertices, 4, kQuadIndices, 6);
        return;
    }
}

}  // namespace engine
