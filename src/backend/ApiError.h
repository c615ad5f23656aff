#pragma once

// An error answer of the backend. Thrown inside an operation (which rolls its transaction back)
// and turned into {"error": code, "errorMessage": message} with its HTTP status by Api::Handle.

#include <stdexcept>
#include <string>

namespace nebrix::backend {

struct ApiError : std::runtime_error {
    ApiError(int httpStatus, std::string errorCode, const std::string& message)
        : std::runtime_error(message), status(httpStatus), code(std::move(errorCode)) {}

    static ApiError Invalid(const std::string& message) { return {400, "InvalidRequest", message}; }
    static ApiError TooLarge(const std::string& message) { return {413, "TooLarge", message}; }

    int status;
    std::string code;
};

}  // namespace nebrix::backend
