/*
 * Looks up component types by name and runs their stored functions: the factory builds a new
 * component, the definer checks its properties.
 */
#include "platform/resources/ComponentRegistry.h"

namespace engine {

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    auto it = m_types.find(std::string(name));
    return it == m_types.end() ? nullptr : it->second.factory();
}

bool ComponentRegistry::Has(std::string_view name) const { return m_types.count(std::string(name)) > 0; }

std::unique_ptr<const ComponentProps> ComponentRegistry::Define(std::string_view name, const PropsReader& reader) const {
    auto it = m_types.find(std::string(name));
    // Tested first because calling an empty std::function throws bad_function_call.
    if (it == m_types.end() || !it->second.definer) return nullptr;
    return it->second.definer(reader);
}

}  // namespace engine
