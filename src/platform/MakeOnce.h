#pragma once

// A part of a scene made on its first use: the scene builder sets the call, the owner runs it
// before the part is needed, and it runs at most once (it lets go of what it held as it runs).

#include <functional>
#include <utility>

namespace nebrix::platform {

class MakeOnce {
public:
    MakeOnce& operator=(std::function<void()> make) {
        make_ = std::move(make);
        return *this;
    }
    void operator()() {
        if (!make_) return;
        auto once = std::move(make_);
        make_ = nullptr;
        once();
    }
    explicit operator bool() const { return static_cast<bool>(make_); }

private:
    std::function<void()> make_;
};

}  // namespace nebrix::platform
