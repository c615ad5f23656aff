// `play` in a build made without the window (the fuzz build): say so instead of failing to link.
#ifndef NEBRIX_HAS_WINDOW

#include "app/Commands.h"

#include <cstdio>

namespace nebrix {

int RunPlay(const AppOptions&) {
    std::fprintf(stderr,
                 "nebrix: this build has no window; use `nebrix automate` or `nebrix sim`\n");
    return 2;
}

}  // namespace nebrix

#endif  // NEBRIX_HAS_WINDOW
