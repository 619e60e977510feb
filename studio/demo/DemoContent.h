#pragma once
// Small scenes that show the library's pieces at work on their own, for trying them through the
// driver (`load NAME`) and in the window: "LuckySpinDemo", "GridDemo", "CountdownDemo", "PaintDemo".
namespace Kelu {

void RegisterDemoContent();

} // namespace Kelu
