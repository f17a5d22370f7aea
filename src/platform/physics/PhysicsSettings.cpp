/*
 * Turns the layer pairs written in a template into calls that stop those layers meeting. Define
 * checks the JSON and builds the pairs, Load copies them into the component, and Awake passes them
 * to the scene's physics service. Nothing else here passes them on, so a list set after Awake has
 * no effect by itself.
 */
#include "platform/physics/PhysicsSettings.h"

#include <nlohmann/json.hpp>

#include <string>

#include "platform/physics/Physics2D.h"
#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {
constexpr const char* kIgnoreKey = "ignoreLayerCollisions";
}  // namespace

PhysicsSettings::Props PhysicsSettings::Define(const PropsReader& reader) {
    reader.OnlyKeys("PhysicsSettings", {kIgnoreKey});
    Props props;
    if (const nlohmann::json* list = reader.Find(kIgnoreKey)) {
        if (!list->is_array()) reader.Fail(std::string("PhysicsSettings: '") + kIgnoreKey + "' must be a list of layer pairs");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& entry = (*list)[i];
            const std::string where = std::string("PhysicsSettings: '") + kIgnoreKey + "' entry " + std::to_string(i);
            if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number_integer() || !entry[1].is_number_integer()) {
                reader.Fail(where + " must be a pair of layer numbers like [11, 11], not " + entry.dump());
            }
            // Read as 64-bit so that the range check sees the number as written: 4294967307 is
            // refused, while narrowed to 32 bits first it would pass as layer 11.
            const long long a = entry[0].get<long long>();
            const long long b = entry[1].get<long long>();
            for (const long long layer : {a, b}) {
                if (layer < 0 || layer >= Physics2D::kLayerCount) {
                    reader.Fail(where + ": layer " + std::to_string(layer) + " is outside 0..31");
                }
            }
            props.ignoredLayerPairs.emplace_back(static_cast<int>(a), static_cast<int>(b));
        }
    }
    return props;
}

void PhysicsSettings::Load(const ComponentProps& authored, LoadContext&) {
    m_ignoredLayerPairs = static_cast<const Props&>(authored).ignoredLayerPairs;
}

void PhysicsSettings::Awake() {
    Physics2D* physics = scene().services().physics;
    if (!physics) return;
    // Define has already held authored pairs to 0..31; pairs given through SetIgnoredLayerPairs
    // meet their first range check in this call.
    for (const auto& [a, b] : m_ignoredLayerPairs) physics->IgnoreLayerCollision(a, b);
}

}  // namespace engine
