/*
 * Reads typed fields out of a parsed JSON body and throws an ApiError when one breaks its limits.
 * The readers go through Find, which decides what counts as absent, then test the JSON type before
 * converting, so a wrong type gives a clear message and not a JSON exception. Texts, alone or in a
 * list, share the rules of CheckText.
 */
#include "backend/RequestBody.h"

#include "backend/ApiError.h"
#include "backend/Utf8.h"

namespace nebrix::backend {

// An explicit null counts as absent, and so does any field when the body is not an object. The
// pointer leads into the caller's body and is good while that body lives unchanged.
const nlohmann::json* RequestBody::Find(const char* name) const {
    auto it = body_.find(name);
    if (it == body_.end() || it->is_null()) return nullptr;
    return &*it;
}

void RequestBody::CheckText(const std::string& what, const std::string& text,
                            std::size_t maxBytes) {
    if (text.empty()) throw ApiError::Invalid(what + " is empty");
    // Counts bytes, not characters, and comes before the UTF-8 scans so that an oversized text is
    // refused without being read through.
    if (text.size() > maxBytes)
        throw ApiError::TooLarge(what + " is longer than " + std::to_string(maxBytes) + " bytes");
    if (!Utf8::Length(text)) throw ApiError::Invalid(what + " is not valid UTF-8");
    if (Utf8::HasControl(text)) throw ApiError::Invalid(what + " holds a control character");
}

// With Presence::Required the result holds a value whenever the call returns; nullopt is possible
// for optional fields alone.
std::optional<std::string> RequestBody::Text(const char* name, std::size_t maxBytes,
                                             Presence presence) const {
    const auto* v = Find(name);
    if (!v) {
        if (presence == Presence::Required)
            throw ApiError::Invalid(std::string(name) + " is missing");
        return std::nullopt;
    }
    if (!v->is_string()) throw ApiError::Invalid(std::string(name) + " must be a text");
    std::string text = v->get<std::string>();
    CheckText(name, text, maxBytes);
    return text;
}

bool RequestBody::Bool(const char* name, bool fallback) const {
    const auto* v = Find(name);
    if (!v) return fallback;
    if (!v->is_boolean()) throw ApiError::Invalid(std::string(name) + " must be true or false");
    return v->get<bool>();
}

// The fallback is returned as it is, without the range test. A number written as 5.0 is refused,
// because the parser stores it as floating point.
std::int64_t RequestBody::Int(const char* name, std::int64_t min, std::int64_t max,
                              std::int64_t fallback) const {
    const auto* v = Find(name);
    if (!v) return fallback;
    if (!v->is_number_integer())
        throw ApiError::Invalid(std::string(name) + " must be a whole number");
    // A huge unsigned number does not fit int64: compare as unsigned first.
    if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(max))
        throw ApiError::Invalid(std::string(name) + " must be at most " + std::to_string(max));
    std::int64_t n = v->get<std::int64_t>();
    if (n < min || n > max)
        throw ApiError::Invalid(std::string(name) + " must be from " + std::to_string(min) +
                                " to " + std::to_string(max));
    return n;
}

// An absent field gives nullopt, an empty array an empty list. The number of entries is checked
// before the copying starts, and one bad entry refuses the whole list.
std::optional<std::vector<std::string>> RequestBody::TextList(const char* name,
                                                              std::size_t maxItems,
                                                              std::size_t maxBytes) const {
    const auto* v = Find(name);
    if (!v) return std::nullopt;
    if (!v->is_array()) throw ApiError::Invalid(std::string(name) + " must be a list of texts");
    if (v->size() > maxItems)
        throw ApiError::TooLarge(std::string(name) + " holds more than " +
                                 std::to_string(maxItems) + " entries");
    std::vector<std::string> out;
    for (const auto& item : *v) {
        if (!item.is_string())
            throw ApiError::Invalid(std::string(name) + " must be a list of texts");
        out.push_back(item.get<std::string>());
        CheckText(std::string("an entry of ") + name, out.back(), maxBytes);
    }
    return out;
}

}  // namespace nebrix::backend
