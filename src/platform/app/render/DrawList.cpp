#include "platform/app/render/DrawList.h"

#include "platform/app/render/DrawPlayer.h"

namespace engine {

namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

bool Draw::operator==(const Draw& other) const {
    if (kind != other.kind || blend != other.blend || !SameColor(color, other.color) || texture != other.texture ||
        textureSerial != other.textureSerial || !SameRect(rect, other.rect) || light != other.light) {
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

void DrawList::PlayAll(DrawPlayer& player) const {
    for (const Draw& draw : m_draws) player.Play(draw);
}

void DrawList::PlayWithin(DrawPlayer& player, const SDL_Rect& clip) const {
    player.SetClip(&clip);
    for (const Draw& draw : m_draws) {
        if (SDL_HasIntersection(&draw.rect, &clip)) player.Play(draw);
    }
}

}  // namespace engine
