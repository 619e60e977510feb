/*
 * Makes the manager ahead of its first load simply by asking for its instance.
 */
#include "studio/loadscene/LoadSceneSettings.h"

#include "studio/loadscene/LoadSceneManager.h"

namespace Kelu::Common {

void LoadSceneSettings::Preload() {
    LoadSceneManager::Instance();
}

} // namespace Kelu::Common
