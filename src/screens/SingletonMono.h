#pragma once
#include "platform/scene/Component.h"

namespace blockshot {

// A component reachable through a class-wide Instance once it has been created. There is no
// check for a second instance: the scene holds exactly one.
template <class T>
class SingletonMono : public engine::Component {
public:
    static T* Instance() { return instance; }

protected:
    void Awake() override { instance = static_cast<T*>(this); }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;  // never point past the scene it lived in
    }

    inline static T* instance = nullptr;
};

}  // namespace blockshot
