#pragma once
#include "platform/anim/Shake.h"
#include "platform/scene/Math.h"

namespace engine {

class Random;

// The path of one shake, drawn leg by leg as it plays (so a shake of any length needs no
// storage). It moves the rect by deltas from the offset it applied last, so the object may be
// moved or re-parented meanwhile; an object left alone is put back exactly where it rested.
class ShakeMotion {
public:
    // Begins at the rect's present position. It works on the anchored position, which is
    // stored as set, so a rect left alone ends bit for bit where it began.
    void Start(const Shake& shake, Random* random);
    // Moves the rect on by `dt`; false once the shake is over (the rect is back at rest).
    bool Advance(float dt);

private:
    Vector2 LegTarget(int leg);
    void Place(Vector2 offset);

    Shake m_shake;
    Random* m_random = nullptr;
    Vector2 m_rest{};
    Vector2 m_applied{};  // offset from m_rest the rect shows now
    Vector2 m_from{};     // the current leg runs from m_from to m_to
    Vector2 m_to{};
    float m_angle = 0.0f;  // degrees, direction of m_to
    float m_legLength = 0.0f;
    float m_legTime = 0.0f;
    int m_leg = 0;
    int m_legCount = 0;
};

}  // namespace engine
