/*
 * Lets templates carry this component without properties: Define lists no keys of its own and Load
 * has nothing to copy.
 */
#include "platform/physics/Rigidbody2D.h"

#include <nlohmann/json.hpp>

#include <string>

#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"

namespace engine {

Rigidbody2D::Props Rigidbody2D::Define(const PropsReader& reader) {
    reader.OnlyKeys("Rigidbody2D", {});
    return {};
}

void Rigidbody2D::Load(const ComponentProps&, LoadContext&) {}

}  // namespace engine
