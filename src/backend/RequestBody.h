#pragma once

// Reads the fields of a request body, refusing with a clear InvalidRequest (or TooLarge) error
// what has the wrong type, shape or size.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace nebrix::backend {

enum class Presence { Required, Optional };

class RequestBody {
public:
    explicit RequestBody(const nlohmann::json& body) : body_(body) {}

    // A UTF-8 text without control characters, of 1 to maxBytes bytes when present.
    std::optional<std::string> Text(const char* name, std::size_t maxBytes,
                                    Presence presence = Presence::Required) const;
    bool Bool(const char* name, bool fallback) const;
    std::int64_t Int(const char* name, std::int64_t min, std::int64_t max,
                     std::int64_t fallback) const;
    // An optional array of texts; none when absent.
    std::optional<std::vector<std::string>> TextList(const char* name, std::size_t maxItems,
                                                     std::size_t maxBytes) const;
    const nlohmann::json* Find(const char* name) const;

    // Checks one text value against the same rules; `what` names it in the error.
    static void CheckText(const std::string& what, const std::string& text, std::size_t maxBytes);

private:
    const nlohmann::json& body_;
};

}  // namespace nebrix::backend
