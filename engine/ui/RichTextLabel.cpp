#include "engine/ui/RichTextLabel.h"

namespace engine {

std::string RichTextLabel::ParsedText() const {
    const std::string& text = GetText();
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            // A '<' that opens no tag is shown as it is.
            if (close != std::string::npos && text.find('<', i + 1) > close) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace engine
