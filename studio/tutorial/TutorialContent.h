#pragma once
// The tutorial overlay's content: the template "Tutorial Canvas" and the asset "Tutorial setting".

namespace Kelu::Tutorial {

void RegisterTutorialContent();

} // namespace Kelu::Tutorial
