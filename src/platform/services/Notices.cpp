/*
 * Stores each distinct text in posting order, then hands it to onPost if set.
 */
#include "platform/services/Notices.h"

#include <algorithm>

namespace aq {

void Notices::Post(const std::string& text) {
    if (std::find(texts_.begin(), texts_.end(), text) != texts_.end()) return;
    texts_.push_back(text);
    if (onPost) onPost(text);
}

}  // namespace aq
