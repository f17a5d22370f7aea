#pragma once

namespace engine {
class DrawAhead;
class GameObject;
}  // namespace engine

namespace blockshot {

// Names to the renderer every look a screen can show, at the sizes it will show them: every
// image of its tree, shown or not, as its rects are laid out now, and the run HUD's icons at
// the sizes they are fitted to. A screen named before its first show finds its copies made.
void NameScreenLooksAhead(engine::DrawAhead& ahead, const engine::GameObject& screen);

}  // namespace blockshot
