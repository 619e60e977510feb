#pragma once
// The shape of the focus window's opening; the value indexes the window sprites.
namespace Kelu::Tutorial {

enum class FocusType { Defaut = 0, Circle = 1 };

} // namespace Kelu::Tutorial
