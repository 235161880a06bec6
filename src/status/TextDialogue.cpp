/*
 * Registers the four text lines under their own names, so reflection can reach them by name.
 */
#include "status/TextDialogue.h"

namespace aq {

void TextDialogue::Reflect(Fields<TextDialogue>& r) {
    r.field("textLine1", &TextDialogue::textLine1);
    r.field("textLine2", &TextDialogue::textLine2);
    r.field("textLine3", &TextDialogue::textLine3);
    r.field("textLine4", &TextDialogue::textLine4);
}

}  // namespace aq
