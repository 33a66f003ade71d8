#include "core/secret_text.hpp"

#include <string.h>

#include "core/utf8.hpp"

namespace harbrix {

void wipe_secret_text(std::string& text) {
    // explicit_bzero is never optimised away, even though the bytes are not read again.
    if (text.capacity() > 0) explicit_bzero(text.data(), text.capacity());
    text.clear();
}

void erase_last_secret_character(std::string& text) {
    if (text.empty()) return;
    const std::size_t start = utf8::last_character_start(text);
    explicit_bzero(text.data() + start, text.size() - start);
    text.resize(start);
}

}  // namespace harbrix
