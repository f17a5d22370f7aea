#pragma once
#include <vector>

namespace engine {

class LayoutGroup;
class Scene;

// Places the children of every active, enabled layout group once a frame, in hierarchy order
// (so a group nested in a placed cell sees its cell's final size). Keeps its list between
// frames: no allocation once it has grown.
class LayoutSystem {
public:
    void Apply(Scene& scene);

private:
    std::vector<LayoutGroup*> m_groups;
};

}  // namespace engine
