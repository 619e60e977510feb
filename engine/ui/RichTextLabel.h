#pragma once
// A text label whose string may carry markup tags such as <color=#FF0000> or <b>: the tags stay in
// the text as set and shape how it is drawn.
#include "engine/ui/Text.h"

namespace engine {

class RichTextLabel : public Text {
public:
    // The text as drawn, without its tags.
    std::string ParsedText() const;
};

} // namespace engine
