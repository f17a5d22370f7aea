#pragma once
#include "platform/scene/Component.h"

namespace blockshot {

// Put by the pool on every object it makes: which stack the object goes back to and where it
// is parked while idle. Objects the pool did not make carry none.
class PoolKey : public engine::Component {
public:
    int key() const { return m_key; }
    void SetKey(int key) { m_key = key; }

    engine::GameObject* m_root = nullptr;  // the key holder under the pool root
    int m_iInitCounts = 0;                 // times handed out again; 0 when made (-1 while stocked and never out)

private:
    int m_key = 0;
};

}  // namespace blockshot
