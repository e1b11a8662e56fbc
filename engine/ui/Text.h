// Text: a label. Its text is kept as given; the front end lays it out in the widget's rectangle with
// the font size and alignment, which headless runs ignore.
#pragma once

#include "engine/ui/Widget.h"

#include <array>
#include <string>

namespace Engine {

enum class TextAlignment { Left, Center, Right };

template <>
inline constexpr std::array EnumNames<TextAlignment> = {EnumEntry{"Left", 0}, EnumEntry{"Center", 1},
                                                        EnumEntry{"Right", 2}};

class Text : public Widget {
public:
    static void Describe(TypeBuilder<Text>& type);

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Canvas pixels.
    float fontSize() const { return fontSize_; }
    void SetFontSize(float fontSize) { fontSize_ = fontSize; }
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

protected:
    // Adds the widget fields and the text fields to the description of a label type.
    template <typename T>
    static void DescribeText(TypeBuilder<T>& type) {
        DescribeWidget(type);
        type.Field("text", static_cast<std::string T::*>(&Text::text_))
            .Field("fontSize", static_cast<float T::*>(&Text::fontSize_), Positive)
            .Field("alignment", static_cast<TextAlignment T::*>(&Text::alignment_));
    }

private:
    std::string text_;
    float fontSize_ = 36.0f;
    TextAlignment alignment_ = TextAlignment::Left;
};

} // namespace Engine
