// `screenshot FILE.png`: the current frame, drawn by the same renderer as the window, written as a
// PNG. Nothing is stepped: the picture is what the last frame left.
#include "app/DriverCommands.h"

#include "engine/imaging/ImageConversion.h"
#include "engine/platform/Files.h"
#include "engine/render/FrameRenderer.h"

#include <ostream>

namespace app {

namespace {

bool Screenshot(const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    const std::string path = RestOfLine(args);
    if (path.empty()) {
        error = "screenshot needs the file to write (FILE.png)";
        return false;
    }
    const engine::FrameImage frame = engine::FrameRenderer::RenderScreen();
    const std::vector<uint8_t> png = engine::ImageConversion::EncodeToPNG(*frame.ToTexture());
    if (!engine::Files::WriteAllBytesAtomic(path, png)) {
        error = "cannot write the screenshot to '" + path + "'";
        return false;
    }
    out << "screenshot " << frame.width << "x" << frame.height << " " << path << "\n";
    return true;
}

const DriverModule screenshotCommands([] { RegisterDriverCommand("screenshot", Screenshot); });

} // namespace

} // namespace app
