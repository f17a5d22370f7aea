#include "platform/physics/PhysicsSettings.h"

#include <nlohmann/json.hpp>

#include <string>

#include "platform/physics/Physics2D.h"
#include "platform/resources/LoadContext.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {
constexpr const char* kIgnoreKey = "ignoreLayerCollisions";
}  // namespace

void PhysicsSettings::Load(const nlohmann::json& props, LoadContext& ctx) {
    for (const auto& [key, value] : props.items()) {
        if (key != "type" && key != kIgnoreKey) ctx.Fail("PhysicsSettings: unknown property '" + key + "'");
    }
    std::vector<LayerPair> pairs;
    if (const auto it = props.find(kIgnoreKey); it != props.end()) {
        if (!it->is_array()) ctx.Fail(std::string("PhysicsSettings: '") + kIgnoreKey + "' must be a list of layer pairs");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& entry = (*it)[i];
            const std::string where = std::string("PhysicsSettings: '") + kIgnoreKey + "' entry " + std::to_string(i);
            if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number_integer() || !entry[1].is_number_integer()) {
                ctx.Fail(where + " must be a pair of layer numbers like [11, 11], not " + entry.dump());
            }
            const long long a = entry[0].get<long long>();
            const long long b = entry[1].get<long long>();
            for (const long long layer : {a, b}) {
                if (layer < 0 || layer >= Physics2D::kLayerCount) {
                    ctx.Fail(where + ": layer " + std::to_string(layer) + " is outside 0..31");
                }
            }
            pairs.emplace_back(static_cast<int>(a), static_cast<int>(b));
        }
    }
    m_ignoredLayerPairs = std::move(pairs);
}

void PhysicsSettings::Awake() {
    Physics2D* physics = scene().services().physics;
    if (!physics) return;
    for (const auto& [a, b] : m_ignoredLayerPairs) physics->IgnoreLayerCollision(a, b);
}

}  // namespace engine
