// A stand-in for the desktop's notification service, for tests on a private session bus:
//
//     dbus-run-session -- notify_stub RECORD -- COMMAND [ARGS...]
//
// It owns org.freedesktop.Notifications, runs COMMAND once it does, appends one JSON line per
// Notify call to RECORD, and exits with COMMAND's status when it ends (124 after 20 seconds,
// 3 when the name cannot be had).
#include <gio/gio.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

// Under the sanitizer build the stub's own bookkeeping (glib's, the bus thread's) is not what the
// tests look at, and a leak report would turn its exit status into a false failure.
extern "C" const char* __asan_default_options() {
    // The sanitizer runtime calls this hook by its exact name at startup, hence the C linkage; in
    // a build without the sanitizer nothing calls it.
    return "detect_leaks=0";
}

namespace {

// GDBus checks incoming calls against this description before OnCall runs, so a method or argument
// signature not declared here is refused with an error and never reaches the handler. The types
// must agree with the format strings in OnCall.
constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
  </interface>
</node>)";

// One instance lives on main's stack and reaches every callback as user data. The callbacks all
// run from the main loop on main's thread, so no locking is needed.
struct Stub {
    std::string record;
    std::vector<std::string> command;
    GMainLoop* loop = nullptr;
    // Starts at the timeout's exit status: the timer only stops the loop, while the other endings
    // overwrite this first.
    int status = 124;
    guint32 nextId = 1;
};

// Maps the common hint types to native JSON values. Any other type becomes its GVariant text with
// the type annotated, so an unsigned 5 is recorded as the string "uint32 5".
nlohmann::json HintValue(GVariant* v) {
    if (g_variant_is_of_type(v, G_VARIANT_TYPE_STRING)) return g_variant_get_string(v, nullptr);
    if (g_variant_is_of_type(v, G_VARIANT_TYPE_BYTE)) return g_variant_get_byte(v);
    // gboolean is an int, so without the cast JSON would hold 1 instead of true.
    if (g_variant_is_of_type(v, G_VARIANT_TYPE_BOOLEAN)) return bool(g_variant_get_boolean(v));
    if (g_variant_is_of_type(v, G_VARIANT_TYPE_INT32)) return g_variant_get_int32(v);
    gchar* text = g_variant_print(v, TRUE);
    nlohmann::json out = text;
    g_free(text);
    return out;
}

void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
            GVariant* params, GDBusMethodInvocation* invocation, gpointer data) {
    Stub* stub = static_cast<Stub*>(data);
    const std::string name = method;
    if (name == "Notify") {
        const gchar *app, *icon, *summary, *body;
        guint32 replaces;
        GVariantIter *actions, *hints;
        gint32 timeout;
        // The "&s" strings are borrowed from params and must not be freed, while the two iterators
        // are allocated here and are freed below.
        g_variant_get(params, "(&su&s&s&sasa{sv}i)", &app, &replaces, &icon, &summary, &body,
                      &actions, &hints, &timeout);
        nlohmann::json call = {{"app_name", app},  {"replaces_id", replaces},
                               {"app_icon", icon}, {"summary", summary},
                               {"body", body},     {"timeout", timeout}};
        // Set explicitly so that a call without actions records [] and not null; hints get {} the
        // same way.
        call["actions"] = nlohmann::json::array();
        const gchar* action;
        while (g_variant_iter_next(actions, "&s", &action)) call["actions"].push_back(action);
        call["hints"] = nlohmann::json::object();
        const gchar* key;
        GVariant* value;
        // The "v" in the format unwraps the variant, so HintValue sees the inner type. Each value
        // comes with a reference that has to be dropped.
        while (g_variant_iter_next(hints, "{&sv}", &key, &value)) {
            call["hints"][key] = HintValue(value);
            g_variant_unref(value);
        }
        g_variant_iter_free(actions);
        g_variant_iter_free(hints);
        // The file is closed before the reply goes out, so a caller that has its id can already
        // read the line. dump() escapes newlines inside strings, which keeps each call on one
        // line.
        if (FILE* f = std::fopen(stub->record.c_str(), "a")) {
            std::fprintf(f, "%s\n", call.dump().c_str());
            std::fclose(f);
        }
        // Ids count up from 1 whatever replaces_id says: a second call that replaces 1 is answered
        // with 2.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", stub->nextId++));
    } else if (name == "CloseNotification") {
        g_dbus_method_invocation_return_value(invocation, nullptr);
    } else if (name == "GetCapabilities") {
        const gchar* caps[] = {"body", "icon-static", nullptr};
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
    } else {
        // Only GetServerInformation gets here, since GDBus turns away undeclared methods.
        g_dbus_method_invocation_return_value(
            invocation, g_variant_new("(ssss)", "notify-stub", "nebrix-tests", "1", "1.2"));
    }
}

void OnChildExit(GPid pid, gint waitStatus, gpointer data) {
    Stub* stub = static_cast<Stub*>(data);
    // A command that exits with 3 yields 3; one killed by a signal has no exit code and yields
    // 125.
    stub->status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 125;
    g_spawn_close_pid(pid);
    g_main_loop_quit(stub->loop);
}

void OnNameAcquired(GDBusConnection*, const gchar*, gpointer data) {
    Stub* stub = static_cast<Stub*>(data);
    std::vector<gchar*> argv;
    // Iterates by reference because argv keeps pointers into the stored strings; a copy would
    // leave them dangling.
    for (auto& a : stub->command) argv.push_back(a.data());
    argv.push_back(nullptr);
    GPid pid;
    GError* error = nullptr;
    // Leaving the child unreaped is what lets the watch below collect its exit status.
    if (!g_spawn_async(nullptr, argv.data(), nullptr,
                       GSpawnFlags(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_SEARCH_PATH), nullptr,
                       nullptr, &pid, &error)) {
        std::fprintf(stderr, "notify_stub: %s\n", error->message);
        g_error_free(error);
        stub->status = 126;
        g_main_loop_quit(stub->loop);
        return;
    }
    g_child_watch_add(pid, OnChildExit, stub);
}

// Also called when no bus connection could be made, in which case OnBus and OnNameAcquired never
// ran.
void OnNameLost(GDBusConnection*, const gchar*, gpointer data) {
    Stub* stub = static_cast<Stub*>(data);
    std::fprintf(stderr, "notify_stub: the notification service name is taken or no bus\n");
    stub->status = 3;
    g_main_loop_quit(stub->loop);
}

const GDBusInterfaceVTable kVTable = {OnCall, nullptr, nullptr, {}};

// Runs once connected but before the name is requested, so the object already answers when the
// name appears.
void OnBus(GDBusConnection* connection, const gchar*, gpointer data) {
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications",
                                      node->interfaces[0], &kVTable, data, nullptr, nullptr);
    g_dbus_node_info_unref(node);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || std::string(argv[2]) != "--") {
        std::fprintf(stderr, "usage: notify_stub RECORD -- COMMAND [ARGS...]\n");
        return 2;
    }
    Stub stub;
    stub.record = argv[1];
    for (int i = 3; i < argc; ++i) stub.command.push_back(argv[i]);
    stub.loop = g_main_loop_new(nullptr, FALSE);
    // Without DO_NOT_QUEUE a taken name would leave the stub waiting in line until the timeout
    // instead of failing at once.
    g_bus_own_name(G_BUS_TYPE_SESSION, "org.freedesktop.Notifications",
                   G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE, OnBus, OnNameAcquired, OnNameLost, &stub,
                   nullptr);
    g_timeout_add_seconds(
        20,
        [](gpointer data) -> gboolean {
            g_main_loop_quit(static_cast<Stub*>(data)->loop);
            return G_SOURCE_REMOVE;
        },
        &stub);
    g_main_loop_run(stub.loop);
    g_main_loop_unref(stub.loop);
    return stub.status;
}
