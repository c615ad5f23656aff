// Describer: how a component shows itself to automation. Describe() reports authored object
// fields (shown or not), text fields (their text), plain values, and the operations a scene or a
// script may call. Arguments arrive as a JSON array in the operation's order.
#pragma once

#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Text.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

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
};

}  // namespace nebrix::platform
