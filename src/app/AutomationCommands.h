#pragma once

// The console's commands. Each takes the parsed request and returns the answer's fields after
// "ok":true; a bad request throws CommandError with the text the script sees.

#include "platform/Engine.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace nebrix::automation {

using Answer = nlohmann::ordered_json;
using Request = nlohmann::json;

class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Field access with the error texts scripts see.
const nlohmann::json& Field(const Request& request, const char* name);
std::string StringField(const Request& request, const char* name);
double NumberField(const Request& request, const char* name);

Answer Advance(platform::Engine& engine, const Request& request);
Answer LoadScene(platform::Engine& engine, const Request& request);
Answer Resource(const Request& request);
Answer Click(const Request& request);
// A key press, as the window posts it: seen by the next frame (run an advance after it).
Answer KeyPress(platform::Engine& engine, const Request& request);
Answer Call(platform::Engine& engine, const Request& request);
Answer State(platform::Engine& engine);
Answer Events();
Answer PrefsGet(const Request& request);
Answer PrefsSet(const Request& request);
Answer PrefsDeleteAll();
Answer ClockCommand(const Request& request);

}  // namespace nebrix::automation
