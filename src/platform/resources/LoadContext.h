#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class ResourceStore;

// A template (or the main scene) that cannot be built: the message names the file and node.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a component sees while its checked properties are applied (Component::Load). The
// whole node tree of the template exists already, so properties may name other nodes.
class LoadContext {
public:
    virtual ~LoadContext() = default;

    // Design units (900 x 1600 reference) to pixels.
    virtual float canvasScale() const = 0;
    virtual ResourceStore& resources() = 0;
    // A node by path from the template's root ("" is the root itself); fails if missing.
    virtual GameObject& Node(std::string_view path) = 0;
    // Stops the build: throws TemplateError naming the file, the node and the message.
    [[noreturn]] virtual void Fail(std::string_view message) const = 0;
};

}  // namespace engine
