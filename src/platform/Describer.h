// Describer: how a component shows itself to automation. Describe() reports authored object
// fields (shown or not), text fields (their text), plain values, and the operations a scene or a
// script may call. Arguments arrive as a JSON array in the operation's order.
//
// A member reported under its own name is named once:
//     NEBRIX_DESCRIBE(d, goldTxt, winPopup, gameState, timePlay);
//     NEBRIX_OPS(d, ClickButtonNext, ClickButtonHome);
// Object handles report as objects, text handles as labels, enumerations as their numbers and
// everything else as a value (Describer::Field); each operation takes no arguments and returns
// nothing. Members reported under another name, or ops with arguments, are written out.
#pragma once

#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Text.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace nebrix::platform {

class CallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CallArgs {
public:
    explicit CallArgs(const nlohmann::json& a) : args_(a) {}
    size_t size() const { return args_.is_array() ? args_.size() : 0; }
    const nlohmann::json& At(size_t i) const {
        if (i >= size()) throw CallError("missing argument " + std::to_string(i + 1));
        return args_[i];
    }
    int Int(size_t i) const {
        const auto& v = At(i);
        if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
        if (!v.is_number())
            throw CallError("argument " + std::to_string(i + 1) + " must be a number");
        return v.get<int>();
    }
    float Float(size_t i) const {
        const auto& v = At(i);
        if (!v.is_number())
            throw CallError("argument " + std::to_string(i + 1) + " must be a number");
        return v.get<float>();
    }
    bool Bool(size_t i) const {
        const auto& v = At(i);
        if (v.is_boolean()) return v.get<bool>();
        if (v.is_number()) return v.get<double>() != 0;
        throw CallError("argument " + std::to_string(i + 1) + " must be a boolean");
    }
    std::string String(size_t i) const {
        const auto& v = At(i);
        if (!v.is_string())
            throw CallError("argument " + std::to_string(i + 1) + " must be a string");
        return v.get<std::string>();
    }
    template <class E>
    E Enum(size_t i) const {
        return static_cast<E>(Int(i));
    }

private:
    const nlohmann::json& args_;
};

using Operation = std::function<nlohmann::json(const CallArgs&)>;

class Describer {
public:
    virtual ~Describer() = default;
    virtual void Value(std::string_view, const nlohmann::json&) {}
    virtual void Object(std::string_view, const GameObject*) {}
    virtual void Label(std::string_view, const Text*) {}
    virtual void Op(std::string_view, Operation) {}

    // Conveniences for the usual field kinds.
    void Object(std::string_view name, const Ref<GameObject>& o) { Object(name, o.get()); }
    void Label(std::string_view name, const Ref<Text>& t) { Label(name, t.get()); }
    // An operation without arguments or result.
    void Op(std::string_view name, std::function<void()> fn) {
        Op(name, Operation([fn = std::move(fn)](const CallArgs&) {
               fn();
               return nlohmann::json();
           }));
    }

    // A member by its kind: what NEBRIX_DESCRIBE calls.
    void Field(std::string_view name, const Ref<GameObject>& o) { Object(name, o.get()); }
    void Field(std::string_view name, const Ref<Text>& t) { Label(name, t.get()); }
    template <class T>
    void Field(std::string_view name, const T& v) {
        if constexpr (std::is_enum_v<T>)
            Value(name, static_cast<std::underlying_type_t<T>>(v));
        else
            Value(name, v);
    }
};

}  // namespace nebrix::platform

// The preprocessor walks the member list (up to 64 names) by rescanning a step that names itself
// again only through a deferred call.
#define NEBRIX_DESCRIBE(d, ...) NEBRIX_FOR_EACH_(NEBRIX_FIELD_, d, __VA_ARGS__)
#define NEBRIX_OPS(d, ...) NEBRIX_FOR_EACH_(NEBRIX_OP_, d, __VA_ARGS__)
#define NEBRIX_FIELD_(d, field) (d).Field(#field, field)
#define NEBRIX_OP_(d, op) (d).Op(#op, [this] { op(); })
#define NEBRIX_PARENS_ ()
#define NEBRIX_EXPAND_(...) \
    NEBRIX_EXPAND3_(NEBRIX_EXPAND3_(NEBRIX_EXPAND3_(NEBRIX_EXPAND3_(__VA_ARGS__))))
#define NEBRIX_EXPAND3_(...) \
    NEBRIX_EXPAND2_(NEBRIX_EXPAND2_(NEBRIX_EXPAND2_(NEBRIX_EXPAND2_(__VA_ARGS__))))
#define NEBRIX_EXPAND2_(...) \
    NEBRIX_EXPAND1_(NEBRIX_EXPAND1_(NEBRIX_EXPAND1_(NEBRIX_EXPAND1_(__VA_ARGS__))))
#define NEBRIX_EXPAND1_(...) __VA_ARGS__
#define NEBRIX_FOR_EACH_(m, d, ...) __VA_OPT__(NEBRIX_EXPAND_(NEBRIX_STEP_(m, d, __VA_ARGS__)))
#define NEBRIX_STEP_(m, d, first, ...) \
    m(d, first) __VA_OPT__(; NEBRIX_AGAIN_ NEBRIX_PARENS_(m, d, __VA_ARGS__))
#define NEBRIX_AGAIN_() NEBRIX_STEP_
