#pragma once
// Secret text in memory (a password, a key, a pasted request): overwritten before its storage
// is released, so no stale copy stays behind in freed memory.

#include <string>

namespace harbrix {

// Overwrites every byte the string owns, its spare capacity included (characters removed
// earlier may linger there), and empties it. The storage itself is kept.
void wipe_secret_text(std::string& text);

// Removes the last UTF-8 character, overwriting the bytes it took.
void erase_last_secret_character(std::string& text);

// Wipes the string it watches when it goes out of scope, whichever way the scope is left.
class WipedOnExit {
public:
    explicit WipedOnExit(std::string& text) : text_(text) {}
    WipedOnExit(const WipedOnExit&) = delete;
    WipedOnExit& operator=(const WipedOnExit&) = delete;
    ~WipedOnExit() { wipe_secret_text(text_); }

private:
    std::string& text_;
};

}  // namespace harbrix
