#pragma once

// The start-up scene's singleton. It holds nothing; its presence marks that scene.

#include "foundation/Singleton.h"

namespace nebrix {

class Buffer : public Singleton<Buffer> {
    NEBRIX_CLASS(Buffer)
};

}  // namespace nebrix
