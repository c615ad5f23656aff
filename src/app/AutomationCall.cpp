/*
 * Runs a named operation on one live component for a scripted request. Components show their
 * contents through Describe, so one describer gathers values to compare with the request's where
 * filter and another looks up the operation by name. Call narrows the live instances of the class
 * to one through Select, and invokes the operation only once both the instance and the operation
 * are found.
 */
#include "app/AutomationCommands.h"

#include "platform/Component.h"
#include "platform/Describer.h"
#include "platform/GameObject.h"

#include <optional>
#include <string>
#include <vector>

namespace nebrix::automation {

using nlohmann::json;
using platform::Component;

namespace {

class ValueCollector : public platform::Describer {
public:
    using Describer::Label;
    using Describer::Object;
    using Describer::Op;
    void Value(std::string_view name, const json& value) override {
        values[std::string(name)] = value;
    }
    json values = json::object();
};

class OpFinder : public platform::Describer {
public:
    using Describer::Label;
    using Describer::Object;
    using Describer::Op;
    // Keeps a view, not a copy: the wanted text must outlive the finder, as opName does in Call.
    explicit OpFinder(std::string_view wanted) : wanted_(wanted) {}
    void Op(std::string_view name, platform::Operation op) override {
        // The first operation of that name wins. Names are still gathered after a match, for the
        // error text that lists them.
        if (!found && name == wanted_) found = std::move(op);
        if (!names.empty()) names += ", ";
        names += name;
    }
    std::optional<platform::Operation> found;
    std::string names;

private:
    std::string_view wanted_;
};

bool Shown(const Component* c) {
    return c->gameObject() && c->gameObject()->activeInHierarchy();
}

// The live instances of the class, shown or hidden, in creation order.
std::vector<Component*> Candidates(platform::Engine& engine, const std::string& target) {
    std::vector<Component*> all;
    for (Component* c : engine.AllComponents())
        if (!c->isDestroyed() && c->ClassName() == target) all.push_back(c);
    return all;
}

// Takes the list by value because the filter replaces it; matches keep their creation order, which
// is what index counts in.
Component* Select(std::vector<Component*> candidates, const std::string& target,
                  const Request& request) {
    auto whereIt = request.find("where");
    std::optional<size_t> index;
    if (whereIt != request.end() && !whereIt->is_null()) {
        if (!whereIt->is_object()) throw CommandError("where must be an object");
        std::vector<Component*> matching;
        for (Component* c : candidates) {
            ValueCollector v;
            c->Describe(v);
            bool ok = true;
            // Each key must equal a described value. A name the component doesn't describe counts
            // as a mismatch, not an error, and an empty where matches every candidate.
            for (auto it = whereIt->begin(); it != whereIt->end() && ok; ++it) {
                if (it.key() == "index") continue;
                auto found = v.values.find(it.key());
                ok = found != v.values.end() && *found == it.value();
            }
            if (ok) matching.push_back(c);
        }
        candidates = std::move(matching);
        // The index counts within the matches, hidden ones included: if the filter keeps the
        // second and third of three instances, index 1 gives the third.
        if (auto idx = whereIt->find("index"); idx != whereIt->end()) {
            // 2.0 is refused as a float. An integer of 2^63 or more turns negative in the
            // conversion, so it is refused as well.
            if (!idx->is_number_integer() || idx->get<long long>() < 0)
                throw CommandError("index must be a whole number from 0");
            index = idx->get<size_t>();
        }
    }
    // Call has already refused a class with no live instance, so an empty list here means the
    // filter removed them all.
    if (candidates.empty()) throw CommandError("no " + target + " matches where");
    // Without an index the player's instance is meant: the first shown one, if any is shown.
    if (!index) {
        for (Component* c : candidates)
            if (Shown(c)) return c;
        return candidates.front();
    }
    size_t i = *index;
    if (i >= candidates.size())
        throw CommandError("index " + std::to_string(i) + " is past the " +
                           std::to_string(candidates.size()) + " matching " + target);
    return candidates[i];
}

}  // namespace

Answer Call(platform::Engine& engine, const Request& request) {
    std::string target = StringField(request, "target");
    std::string opName = StringField(request, "op");
    json args = json::array();
    if (auto it = request.find("args"); it != request.end() && !it->is_null()) {
        if (!it->is_array()) throw CommandError("args must be an array");
        args = *it;
    }
    std::vector<Component*> candidates = Candidates(engine, target);
    if (candidates.empty()) throw CommandError("no live " + target);
    Component* chosen = Select(std::move(candidates), target, request);

    OpFinder finder(opName);
    chosen->Describe(finder);
    if (!finder.found)
        throw CommandError(target + " has no op '" + opName + "'" +
                           (finder.names.empty() ? std::string() : " (ops: " + finder.names + ")"));
    json result = (*finder.found)(platform::CallArgs(args));
    Answer a;
    // Without a result the answer stays null rather than an empty object; Dispatch copies fields
    // only from an object, so the script gets just "ok":true.
    if (!result.is_null()) a["result"] = result;
    return a;
}

}  // namespace nebrix::automation
