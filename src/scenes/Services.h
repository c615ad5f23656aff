#pragma once

// The long-lived services every scene starts with. Each scene builder calls
// BuildPersistentServices() first; on later loads the copies it makes remove themselves and the
// first ones stay.

namespace nebrix {

// Makes the PlayerData, GameManager, SoundManager (with its clips), BackendManager and
// AnalystManager objects, the house-ad network with its panel, and the AdsManager.
void BuildPersistentServices();

// Adds the "player" section of the automation snapshot (idempotent).
void RegisterPlayerSection();

}  // namespace nebrix
