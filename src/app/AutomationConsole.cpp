/*
 * Turns one line of request text into one line of JSON answer. Handle checks the nesting, parses
 * the text and hands a JSON object to Dispatch, which picks the command by its cmd text and puts
 * "ok" ahead of the fields it returns. Commands report failure by throwing; Handle turns the
 * exception into an "ok":false answer, so Dispatch builds only successful ones.
 */
#include "app/AutomationConsole.h"

#include "app/AutomationCommands.h"
#include "platform/BoundedInput.h"
#include "platform/Describer.h"

#include <exception>

namespace nebrix {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// The ordered type keeps insertion order, so "ok" is written before "error".
ordered_json Error(const std::string& text) {
    ordered_json a;
    a["ok"] = false;
    a["error"] = text;
    return a;
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

AutomationConsole::Answer AutomationConsole::Handle(std::string_view line) {
    Answer answer;
    if (IsBlank(line)) return answer;
    json request;
    ordered_json reply;
    std::string parseError;
    // Commands copy and convert their arguments recursively; deep nesting never gets that far.
    if (platform::Status shape = platform::BoundedInput::CheckNesting(line); !shape) {
        parseError = shape.error();
    } else {
        try {
            request = json::parse(line);
        } catch (const json::exception& e) {
            // Syntax errors and numbers too large to hold both land here.
            parseError = e.what();
        }
    }
    // Text in parseError is the sign that request was never filled. Valid JSON that is not an
    // object, such as [1], goes to the next branch.
    if (!parseError.empty()) {
        reply = Error("bad json: " + parseError);
    } else if (!request.is_object()) {
        reply = Error("a request must be a JSON object");
    } else {
        // Game code runs inside commands; nothing it throws may end the session.
        try {
            // CommandError and json::exception derive from std::exception, so their handlers must
            // stay ahead of the general one, or their texts would get the "failed: " prefix
            // instead.
            reply = Dispatch(request, answer.quit);
        } catch (const automation::CommandError& e) {
            reply = Error(e.what());
        } catch (const platform::CallError& e) {
            reply = Error(e.what());
        } catch (const json::exception& e) {
            reply = Error(std::string("bad arguments: ") + e.what());
        } catch (const std::exception& e) {
            reply = Error(std::string("failed: ") + e.what());
        }
    }
    // Texts from game code may hold broken UTF-8; replace rather than throw.
    answer.line = reply.dump(-1, ' ', false, json::error_handler_t::replace);
    return answer;
}

ordered_json AutomationConsole::Screenshot(const json& request) {
    std::string path = automation::StringField(request, "path");
    if (path.empty() || path.find('\0') != std::string::npos)
        throw automation::CommandError("path must be a non-empty file name");
    // Calling an empty std::function would throw bad_function_call, whose text tells the script
    // nothing about how to get a drawing session.
    if (!screenshot_)
        throw automation::CommandError(
            "screenshot needs a session that draws: start it with nebrix automate --render");
    return screenshot_(path);
}

// Sets quit only for the quit command and otherwise leaves it alone, so the caller must pass it in
// as false.
ordered_json AutomationConsole::Dispatch(const json& request, bool& quit) {
    auto cmdIt = request.find("cmd");
    if (cmdIt == request.end()) throw automation::CommandError("missing cmd");
    if (!cmdIt->is_string()) throw automation::CommandError("cmd must be a string");
    const std::string cmd = cmdIt->get<std::string>();

    // Stays null for quit, which has no fields to add.
    ordered_json fields;
    if (cmd == "advance")
        fields = automation::Advance(engine_, request);
    else if (cmd == "load_scene")
        fields = automation::LoadScene(engine_, request);
    else if (cmd == "resource")
        fields = automation::Resource(request);
    else if (cmd == "click")
        fields = automation::Click(request);
    else if (cmd == "key")
        fields = automation::KeyPress(engine_, request);
    else if (cmd == "call")
        fields = automation::Call(engine_, request);
    else if (cmd == "state")
        fields = automation::State(engine_);
    else if (cmd == "events")
        fields = automation::Events();
    else if (cmd == "prefs_get")
        fields = automation::PrefsGet(request);
    else if (cmd == "prefs_set")
        fields = automation::PrefsSet(request);
    else if (cmd == "prefs_delete_all")
        fields = automation::PrefsDeleteAll();
    else if (cmd == "clock")
        fields = automation::ClockCommand(request);
    else if (cmd == "screenshot")
        fields = Screenshot(request);
    else if (cmd == "quit")
        quit = true;
    else
        throw automation::CommandError("unknown cmd '" + cmd + "'");

    ordered_json reply;
    reply["ok"] = true;
    // Copies the fields in their own order after "ok": {"time":1.5} becomes
    // {"ok":true,"time":1.5}. A null from quit, or from a call without a result, adds nothing.
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) reply[it.key()] = it.value();
    return reply;
}

}  // namespace nebrix
