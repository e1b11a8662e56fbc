// RichText: a label whose text carries simple markup ("<b>", "<color=#ff0000>", "</size>"). The text
// keeps the markup for the front end to render; plainText() is what a reader sees, for tests and
// for headless output. A rich text label is a text label, so code that looks for a Text finds it.
#pragma once

#include "engine/ui/Text.h"

#include <string>

namespace Engine {

class RichText : public Text {
public:
    static void Describe(TypeBuilder<RichText>& type);

    // The text without its tags. A tag is "<", an optional "/", letters, an optional "=value" and
    // ">"; any other "<" is ordinary text ("a < b" stays as it is).
    std::string plainText() const;
};

} // namespace Engine
