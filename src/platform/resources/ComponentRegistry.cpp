#include "platform/resources/ComponentRegistry.h"

namespace engine {

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    auto it = m_factories.find(std::string(name));
    return it == m_factories.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) const { return m_factories.count(std::string(name)) > 0; }

}  // namespace engine
