#pragma once

namespace nebrix::platform {
class GameObject;
}

namespace nebrix {

// Builds the card table of the "Game" scene under `root`: the CardController with its sprites and
// templates, the LoadLevel and stack nodes, the waste pile, the effect nodes and the banner. Also
// registers the "table" snapshot section and the automation card click.
void BuildGameTable(platform::GameObject* root);

}  // namespace nebrix
