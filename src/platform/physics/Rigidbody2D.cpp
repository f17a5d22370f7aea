#include "platform/physics/Rigidbody2D.h"

#include <nlohmann/json.hpp>

#include <string>

#include "platform/resources/LoadContext.h"

namespace engine {

void Rigidbody2D::Load(const nlohmann::json& props, LoadContext& ctx) {
    for (const auto& [key, value] : props.items()) {
        if (key != "type") ctx.Fail("Rigidbody2D: unknown property '" + key + "'");
    }
}

}  // namespace engine
