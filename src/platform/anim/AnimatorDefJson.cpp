#include "platform/anim/AnimatorDefJson.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"

namespace engine {

namespace {

using Json = nlohmann::json;

class Reader {
public:
    explicit Reader(const PropsReader& reader) : m_ctx(reader) {}

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        m_ctx.Fail("Animator: '" + where + "' " + what);
        // Fail never returns; this keeps the promise should an implementation break it.
        throw TemplateError("Animator: '" + where + "' " + what);
    }

    void OnlyKeys(const Json& object, const std::string& where, std::initializer_list<std::string_view> keys) const {
        if (!object.is_object()) Fail(where, "must be an object");
        for (const auto& [key, value] : object.items()) {
            bool known = false;
            for (std::string_view k : keys) known = known || key == k;
            if (!known) Fail(Join(where, key), "is not a known property");
        }
    }

    static std::string Join(const std::string& where, std::string_view key) {
        return where.empty() ? std::string(key) : where + "." + std::string(key);
    }
    static std::string Item(const std::string& where, std::size_t i) { return where + "[" + std::to_string(i) + "]"; }

    float Number(const Json& v, const std::string& where) const {
        if (!v.is_number()) Fail(where, "must be a number");
        return v.get<float>();
    }

    Vector2 Pair(const Json& v, const std::string& where) const {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            Fail(where, "must be an array of two numbers");
        }
        return {v[0].get<float>(), v[1].get<float>()};
    }

    // [[time, value], ...] in ascending time within the clip.
    template <class T, class ReadValue>
    std::vector<Keyframe<T>> Track(const Json& clip, std::string_view key, const std::string& where, float duration,
                                   ReadValue readValue) const {
        std::vector<Keyframe<T>> keys;
        const auto it = clip.find(key);
        if (it == clip.end()) return keys;
        const std::string at = Join(where, key);
        if (!it->is_array() || it->empty()) Fail(at, "must be a non-empty array of [time, value] keys");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& k = (*it)[i];
            const std::string kat = Item(at, i);
            if (!k.is_array() || k.size() != 2) Fail(kat, "must be [time, value]");
            const float time = Number(k[0], kat);
            if (time < 0.0f || time > duration) Fail(kat, "has a time outside the clip's duration");
            if (!keys.empty() && time < keys.back().time) Fail(kat, "comes before the key ahead of it");
            keys.push_back({time, readValue(k[1], kat)});
        }
        return keys;
    }

    AnimationClip Clip(const Json& c, const std::string& where) const {
        OnlyKeys(c, where, {"duration", "loop", "frames", "scale", "alpha", "offset", "endEvent"});
        AnimationClip clip;
        const auto duration = c.find("duration");
        if (duration == c.end()) Fail(Join(where, "duration"), "is missing");
        clip.duration = Number(*duration, Join(where, "duration"));
        if (clip.duration < 0.0f) Fail(Join(where, "duration"), "must not be negative");
        clip.loop = m_ctx.BoolIn(c, "loop", false);
        clip.endEvent = m_ctx.StringIn(c, "endEvent", "");
        if (clip.loop && !(clip.duration > 0.0f)) Fail(Join(where, "duration"), "must be positive for a looping clip");
        if (clip.loop && !clip.endEvent.empty()) Fail(Join(where, "endEvent"), "never fires on a looping clip");

        if (const auto frames = c.find("frames"); frames != c.end()) {
            const std::string at = Join(where, "frames");
            if (!frames->is_array()) Fail(at, "must be an array of sprite names");
            for (std::size_t i = 0; i < frames->size(); ++i) {
                if (!(*frames)[i].is_string()) Fail(Item(at, i), "must be a sprite name");
                clip.frames.push_back(&m_ctx.SpriteNamed((*frames)[i].get<std::string>()));
            }
        }
        const float d = clip.duration;
        clip.scale = Track<Vector2>(c, "scale", where, d, [this](const Json& v, const std::string& at) {
            if (v.is_number()) return Vector2{v.get<float>(), v.get<float>()};
            return Pair(v, at);
        });
        clip.alpha = Track<float>(c, "alpha", where, d, [this](const Json& v, const std::string& at) { return Number(v, at); });
        clip.offset = Track<Vector2>(c, "offset", where, d, [this](const Json& v, const std::string& at) { return Pair(v, at); });
        return clip;
    }

    AnimatorDef Def(const Json& props) const {
        OnlyKeys(props, "", {"type", "states", "defaultIndex"});
        AnimatorDef def;
        def.defaultIndex = m_ctx.Int("defaultIndex").value_or(0);
        if (const auto states = props.find("states"); states != props.end()) {
            if (!states->is_array()) Fail("states", "must be an array");
            for (std::size_t i = 0; i < states->size(); ++i) {
                const Json& s = (*states)[i];
                const std::string at = Item("states", i);
                OnlyKeys(s, at, {"name", "index", "clip"});
                AnimatorStateDef state;
                if (!s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty()) {
                    Fail(Join(at, "name"), "must be a non-empty string");
                }
                state.name = s["name"].get<std::string>();
                if (state.name == Animator::kIdleState) Fail(Join(at, "name"), "is the idle state's name");
                if (!s.contains("index") || !s["index"].is_number_integer() || s["index"].get<int>() <= 0) {
                    Fail(Join(at, "index"), "must be a whole number above 0");
                }
                state.index = s["index"].get<int>();
                for (const AnimatorStateDef& earlier : def.states) {
                    if (earlier.name == state.name) Fail(Join(at, "name"), "repeats '" + state.name + "'");
                    if (earlier.index == state.index) Fail(Join(at, "index"), "repeats " + std::to_string(state.index));
                }
                if (!s.contains("clip")) Fail(Join(at, "clip"), "is missing");
                state.clip = Clip(s["clip"], Join(at, "clip"));
                def.states.push_back(std::move(state));
            }
        }
        if (def.defaultIndex < 0) Fail("defaultIndex", "must not be negative");
        if (def.defaultIndex != 0) {
            bool bound = false;
            for (const AnimatorStateDef& s : def.states) bound = bound || s.index == def.defaultIndex;
            if (!bound) Fail("defaultIndex", "names no state");
        }
        return def;
    }

private:
    const PropsReader& m_ctx;
};

}  // namespace

AnimatorDef ParseAnimatorDef(const PropsReader& reader) { return Reader(reader).Def(reader.props()); }

}  // namespace engine
