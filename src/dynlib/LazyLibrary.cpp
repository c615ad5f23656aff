/*
 * Opens shared libraries through one process-wide cache and resolves names in them. Both public
 * functions go through Open, which remembers failures as well as handles. A failed open ends the
 * process in Symbol but only becomes a line of text in MissingLibraries.
 */
#include "dynlib/LazyLibrary.h"

#include <dlfcn.h>
#include <errno.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <string_view>

namespace nebrix::dynlib {
namespace {

// A null handle marks a failed open, and error is filled only then.
struct Opened {
    void* handle = nullptr;
    std::string error;
};

// dlerror() is per thread and cleared by the next call, so the text is taken under the lock.
const Opened& Open(const char* library) {
    static std::mutex mutex;
    static std::map<std::string, Opened, std::less<>> opened;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = opened.find(std::string_view(library));
    if (it != opened.end()) return it->second;
    Opened o;
    // RTLD_NOW makes unresolved symbols fail here, not in the middle of a later call.
    o.handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!o.handle) {
        const char* e = dlerror();
        o.error = e ? e : "unknown error";
    }
    // Map nodes do not move, so the reference stays valid after the lock is released and other
    // libraries are added.
    return opened.emplace(library, std::move(o)).first->second;
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what.c_str());
    // _exit skips the usual stdio flushing and static destructors, so the message is pushed out
    // first.
    std::fflush(stderr);
    _exit(127);
}

}  // namespace

void* Symbol(const char* library, const char* name) {
    const Opened& o = Open(library);
    if (!o.handle) Fail("cannot load " + std::string(library) + ": " + o.error);
    // Clears any older error, so the text read below belongs to this dlsym.
    dlerror();
    void* address = dlsym(o.handle, name);
    if (!address) {
        const char* e = dlerror();
        Fail("cannot find " + std::string(name) + " in " + library + ": " +
             (e ? e : "no such symbol"));
    }
    return address;
}

std::string MissingLibraries(std::initializer_list<const char*> libraries) {
    std::string missing;
    for (const char* library : libraries) {
        const Opened& o = Open(library);
        if (o.handle) continue;
        if (!missing.empty()) missing += '\n';
        missing += "cannot load " + std::string(library) + ": " + o.error;
    }
    return missing;
}

}  // namespace nebrix::dynlib
