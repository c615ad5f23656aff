#pragma once

// Sends the app from the start-up scene to "Splash" as soon as it starts.

#include "platform/Component.h"

namespace nebrix {

class BufferController : public platform::Component {
    NEBRIX_CLASS(BufferController)
public:
    void Start() override;
};

}  // namespace nebrix
