/*
 * Registers the text element's own fields; Graphic registers the colour and pointer flag.
 */
#include "platform/ui/Text.h"

namespace aq {

AQ_REGISTER(Text) {
    r.field("text", &Text::text);
    r.field("fontSize", &Text::fontSize);
    r.field("alignment", &Text::alignment);
    r.field("fontStyle", &Text::fontStyle);
    r.field("wordWrap", &Text::wordWrap);
}

}  // namespace aq
