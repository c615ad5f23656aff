/*
 * Loads the "Splash" scene from Start and does nothing more.
 */
#include "screens/BufferController.h"

#include "platform/SceneManager.h"

namespace nebrix {

void BufferController::Start() {
    platform::LoadScene("Splash");
}

}  // namespace nebrix
