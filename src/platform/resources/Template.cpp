/*
 * Turns a template's JSON into TemplateNode trees in two passes and reports what it refuses as a
 * TemplateError that names the file. Text enters at ParseText, which limits nesting and number
 * size while parsing and hands the document to Parse. Parse wraps ParseNodes, which tells the
 * single-node form from the scene form and lets TemplateParser walk the nodes; components still
 * hold raw JSON at that point. Define is the second pass: it walks the same trees, has the
 * registry turn each component's JSON into its type's definition, and drops the JSON.
 */
#include "platform/resources/Template.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <stdexcept>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"

namespace engine {

namespace {

using nlohmann::json;

// Reads one file's node trees into definitions, keeping the node path for messages.
class TemplateParser {
public:
    explicit TemplateParser(const std::string& file) : m_file(file) {}

    // Reads one node and, by recursion, its children. Until its name is known a node is addressed
    // by position, counted from 0: a second child of UIRoot that has no name fails as "UIRoot/#1",
    // a nameless single root as "#0".
    TemplateNode Node(const json& j, const std::string& parentPath, std::size_t index) {
        std::string path = parentPath.empty() ? std::string() : parentPath + "/";
        if (!j.is_object()) Fail(path + "#" + std::to_string(index), "a node must be an object");
        const auto name = j.find("name");
        if (name == j.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
            Fail(path + "#" + std::to_string(index), "a node needs a non-empty string \"name\"");
        }
        TemplateNode node;
        node.name = name->get<std::string>();
        path += node.name;
        // Keys left out keep the TemplateNode defaults, while a key outside this list is an error,
        // so a misspelt one cannot silently leave its default in place.
        for (const auto& [key, value] : j.items()) {
            // Read before the loop, because every message below needs the node's full path.
            if (key == "name") continue;
            if (key == "tag") {
                if (!value.is_string()) Fail(path, "\"tag\" must be a string");
                node.tag = value.get<std::string>();
            } else if (key == "layer") {
                if (!value.is_number_integer() || value.get<int>() < 0 || value.get<int>() > 31) {
                    Fail(path, "\"layer\" must be a whole number from 0 to 31");
                }
                node.layer = value.get<int>();
            } else if (key == "active") {
                if (!value.is_boolean()) Fail(path, "\"active\" must be true or false");
                node.active = value.get<bool>();
            } else if (key == "rect") {
                node.rect = Rect(value, path);
            } else if (key == "components") {
                if (!value.is_array()) Fail(path, "\"components\" must be an array");
                for (const json& c : value) node.components.push_back(Component(c, path));
            } else if (key == "children") {
                if (!value.is_array()) Fail(path, "\"children\" must be an array");
                node.children.reserve(value.size());
                for (std::size_t i = 0; i < value.size(); ++i) node.children.push_back(Node(value[i], path, i));
            } else {
                Fail(path, "unknown key '" + key + "'");
            }
        }
        return node;
    }

    // The callers rely on this never returning: they convert the value right after a failed check,
    // without a return of their own.
    [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
        throw TemplateError(m_file + ": node " + path + ": " + message);
    }

private:
    // Starts from the RectDef defaults and overwrites only the keys present: {"size": [100, 40]}
    // leaves the anchors and pivot at 0.5 and the scale at 1.
    RectDef Rect(const json& j, const std::string& path) const {
        if (!j.is_object()) Fail(path, "\"rect\" must be an object");
        RectDef rect;
        for (const auto& [key, value] : j.items()) {
            if (key == "anchorMin") rect.anchorMin = Vec2(value, path, key);
            else if (key == "anchorMax") rect.anchorMax = Vec2(value, path, key);
            else if (key == "pivot") rect.pivot = Vec2(value, path, key);
            else if (key == "position") rect.position = Vec2(value, path, key);
            else if (key == "size") rect.size = Vec2(value, path, key);
            else if (key == "scale") rect.scale = Vec2(value, path, key);
            else if (key == "rotation") {
                if (!value.is_number()) Fail(path, "rect \"rotation\" must be a number");
                rect.rotation = value.get<float>();
            } else {
                Fail(path, "unknown rect key '" + key + "'");
            }
        }
        return rect;
    }

    Vector2 Vec2(const json& value, const std::string& path, const std::string& key) const {
        // The order matters: the elements are indexed only once the value is known to be an array
        // of exactly two.
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
            Fail(path, "rect \"" + key + "\" must be an array of two numbers");
        }
        return {value[0].get<float>(), value[1].get<float>()};
    }

    ComponentDef Component(const json& j, const std::string& path) const {
        if (!j.is_object()) Fail(path, "a component must be an object");
        const auto type = j.find("type");
        if (type == j.end() || !type->is_string()) Fail(path, "a component needs a string \"type\"");
        // Keeps the whole entry, "type" included, and leaves the definition null until Define. The
        // type is not looked up here, so a template can be parsed before its component types are
        // registered.
        return {type->get<std::string>(), j, nullptr};
    }

    // Borrowed from ParseNodes, whose argument outlives the parser.
    const std::string& m_file;
};

// Defines a node's own components, then its children, so the first error thrown is the first in
// tree order.
void DefineNode(TemplateNode& node, const std::string& path, const std::string& file, const ComponentRegistry& registry,
                ResourceStore& resources) {
    const std::string where = file + ": node " + path;
    for (ComponentDef& c : node.components) {
        if (!registry.Has(c.type)) throw TemplateError(where + ": unknown component type '" + c.type + "'");
        const PropsReader reader(c.props, resources, where);
        try {
            c.defined = registry.Define(c.type, reader);
        } catch (const TemplateError&) {
            // Caught ahead of the general handler, which would put a second location in front of
            // the message.
            throw;
        } catch (const std::exception& e) {
            // A type that trips over its own properties still names where it was.
            throw TemplateError(where + ": component '" + c.type + "': " + e.what());
        }
        // Dropped only now, because the reader above was built over it. Builds use `defined` from
        // here on.
        c.props = nullptr;
    }
    for (TemplateNode& child : node.children) DefineNode(child, path + "/" + child.name, file, registry, resources);
}

}  // namespace

// The flag is set last: if any node throws, the template stays undefined and TemplateLoader
// refuses it, even though earlier nodes have already traded their JSON for definitions.
void Template::Define(const ComponentRegistry& registry, ResourceStore& resources) {
    for (TemplateNode& root : m_roots) DefineNode(root, root.name, m_file, registry, resources);
    m_defined = true;
}

Template::Template(std::string file, std::vector<TemplateNode> roots, bool isScene)
    : m_file(std::move(file)), m_roots(std::move(roots)), m_isScene(isScene) {}

std::unique_ptr<Template> Template::Parse(const nlohmann::json& document, std::string file) {
    try {
        return ParseNodes(document, file);
    } catch (const nlohmann::json::exception& e) {
        // A value the JSON library refuses to convert still names the file it came from.
        throw TemplateError(file + ": " + e.what());
    }
}

// The presence of "roots" alone decides the form: without it the document itself is the one node,
// with it the document is a scene.
std::unique_ptr<Template> Template::ParseNodes(const nlohmann::json& document, const std::string& file) {
    if (!document.is_object()) throw TemplateError(file + ": the template must be a JSON object");
    TemplateParser parser(file);
    std::vector<TemplateNode> roots;
    const auto sceneRoots = document.find("roots");
    if (sceneRoots == document.end()) {
        roots.push_back(parser.Node(document, "", 0));
        return std::make_unique<Template>(file, std::move(roots), false);
    }
    // A document with both "name" and "roots" has size 2 and is refused here, so its other keys
    // are not quietly ignored.
    if (document.size() != 1) throw TemplateError(file + ": a scene holds only \"roots\"");
    // Template::root() takes the front of the list, so a template must have at least one root.
    if (!sceneRoots->is_array() || sceneRoots->empty()) {
        throw TemplateError(file + ": \"roots\" must be a non-empty array of nodes");
    }
    for (std::size_t i = 0; i < sceneRoots->size(); ++i) roots.push_back(parser.Node((*sceneRoots)[i], "", i));
    return std::make_unique<Template>(file, std::move(roots), true);
}

std::unique_ptr<Template> Template::ParseText(std::string_view text, std::string file) {
    nlohmann::json document;
    // The parser and the node reader walk nested values by recursion; a file nested far
    // deeper than any screen needs is refused before it can exhaust the stack.
    // Every number of a template ends up a float: one past the float range would reach the
    // engine as infinity (a collider of infinite size stops Box2D on an assertion).
    const nlohmann::json::parser_callback_t depthCap = [&file](int depth, nlohmann::json::parse_event_t event,
                                                                nlohmann::json& parsed) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        // The depth counts the containers already open, so the outermost one opens at 0. With a
        // limit of 128 the 128th level opens at 127 and passes; the 129th opens at 128 and is
        // refused.
        if (opens && depth >= kMaxDepth) {
            throw TemplateError(file + ": nested deeper than " + std::to_string(kMaxDepth) + " levels of objects and arrays");
        }
        // Integers need no test, since 64 bits end near 1.8e19 and a float reaches about 3.4e38.
        // 1e39 is a valid double, so the JSON parser accepts it and only this check stops it; fabs
        // covers -1e39 too.
        if (event == nlohmann::json::parse_event_t::value && parsed.is_number_float() &&
            std::fabs(parsed.get<double>()) > std::numeric_limits<float>::max()) {
            throw TemplateError(file + ": the number " + parsed.dump() + " is beyond the range of a float");
        }
        // Keeps the value; returning false would make the parser discard it.
        return true;
    };
    try {
        document = nlohmann::json::parse(text, depthCap);
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors and numbers out of range ("1E999") alike.
        throw TemplateError(file + ": not valid JSON: " + e.what());
    }
    return Parse(document, std::move(file));
}

}  // namespace engine
