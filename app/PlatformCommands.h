#pragma once
// The running game's ad networks: stand-ins that fill every unit after a short latency, until the
// driver's `ads` commands say otherwise.
namespace app {

void UseFillingAdNetworks();

} // namespace app
