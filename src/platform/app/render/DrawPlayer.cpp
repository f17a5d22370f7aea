#include "platform/app/render/DrawPlayer.h"

#include <climits>

namespace engine {

namespace {

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
constexpr SDL_Rect kEverywhere{INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX};

}  // namespace

DrawPlayer::DrawPlayer(SDL_Renderer* renderer, SDL_Surface* output) : m_renderer(renderer), m_clip(kEverywhere) {
    if (SurfaceWriter::Takes(output)) m_writer.emplace(output);
    m_queued = true;  // whatever was drawn before this player (letterbox bars, say)
}

void DrawPlayer::SetClip(const SDL_Rect* clip) {
    SDL_RenderSetClipRect(m_renderer, clip);
    m_clip = clip ? *clip : kEverywhere;
}

void DrawPlayer::Play(const Draw& draw) {
    if (m_writer) {
        // What SDL holds must land first; flushing an empty queue costs nothing.
        if (m_queued) SDL_RenderFlush(m_renderer);
        m_queued = false;
        if (m_writer->Write(draw, m_clip)) return;
        m_queued = true;
    }
    PlayThroughSdl(draw);
}

void DrawPlayer::PlayThroughSdl(const Draw& draw) {
    switch (draw.kind) {
    case Draw::Kind::Fill:
        SDL_SetRenderDrawBlendMode(m_renderer, draw.blend);
        SDL_SetRenderDrawColor(m_renderer, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
        SDL_RenderFillRect(m_renderer, &draw.rect);
        return;
    case Draw::Kind::Copy:
    case Draw::Kind::Turned:
        SDL_SetTextureBlendMode(draw.texture, draw.blend);
        SDL_SetTextureColorMod(draw.texture, draw.color.r, draw.color.g, draw.color.b);
        SDL_SetTextureAlphaMod(draw.texture, draw.color.a);
        if (draw.kind == Draw::Kind::Copy) {
            SDL_RenderCopy(m_renderer, draw.texture, nullptr, &draw.rect);
        } else {
            SDL_RenderCopyExF(m_renderer, draw.texture, nullptr, &draw.turned, draw.angle, nullptr, draw.flip);
        }
        return;
    case Draw::Kind::Geometry:
        // The colour rides on the vertices.
        if (draw.texture) {
            SDL_SetTextureBlendMode(draw.texture, draw.blend);
            SDL_SetTextureColorMod(draw.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(draw.texture, 255);
        } else {
            SDL_SetRenderDrawBlendMode(m_renderer, draw.blend);
        }
        SDL_RenderGeometry(m_renderer, draw.texture, draw.vertices, 4, kQuadIndices, 6);
        return;
    }
}

}  // namespace engine
