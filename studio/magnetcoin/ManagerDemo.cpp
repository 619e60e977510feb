/*
 * Starts the overload without a start point, so coins burst from the control's own origin. Holding
 * the key does not repeat it.
 */
#include "studio/magnetcoin/ManagerDemo.h"

#include "engine/input/Input.h"
#include "studio/magnetcoin/MagnetCoinControl.h"

namespace Tolm::MagnetCoin {

void ManagerDemo::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Space) && magnetCoinControl) magnetCoinControl->Play();
}

} // namespace Tolm::MagnetCoin
