// Result<T>: a value or an error text, for bad data and I/O.
//
// Contract:
// - A Result made from a T (or Result<T>::Ok) holds that value; Result<T>::Fail(text) holds an
//   error text and no value.
// - value() on a failed Result and error() on a good one are caller mistakes (asserted).
// - Status is the value-less form: Status::Ok() or Status::Fail(text).
// No exceptions are thrown; callers test ok() and fall back.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace nebrix::platform {

template <class T>
class Result {
public:
    Result(T v) : value_(std::move(v)) {}

    static Result Ok(T v = T{}) { return Result(std::move(v)); }
    static Result Fail(std::string message) {
        Result r;
        r.error_ = std::move(message);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    const T& value() const& {
        assert(value_ && "value() of a failed Result");
        return *value_;
    }
    T& value() & {
        assert(value_ && "value() of a failed Result");
        return *value_;
    }
    T&& value() && {
        assert(value_ && "value() of a failed Result");
        return std::move(*value_);
    }
    T value_or(T fallback) const { return value_ ? *value_ : std::move(fallback); }

    const std::string& error() const {
        assert(!value_ && "error() of a good Result");
        return error_;
    }

private:
    Result() = default;

    std::optional<T> value_;
    std::string error_;
};

using Status = Result<std::monostate>;

}  // namespace nebrix::platform
