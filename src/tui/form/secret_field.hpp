#pragma once
// A password being typed: how its keys edit it, the same in the hidden prompt and in the
// wizard's password field. Nothing of it is ever shown, so only characters typed as text go
// in, and the line-editing keys a terminal user trusts do what the terminal's own would.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/secret_buffer.hpp"
#include "tui/keys.hpp"

namespace harbrix::tui {

// The most bytes a typed password may hold, in the hidden prompt and in the wizard alike: the
// limit a password read from a file or standard input has.
inline constexpr std::size_t kPasswordMaximum = 16384;

// What a password past `maximum` bytes is refused with: "The password is larger than {} bytes.".
[[nodiscard]] std::string password_too_long_message(std::size_t maximum = kPasswordMaximum);

// Applies one key to the password, always at its end: a character typed without Control or
// Alt is added; Backspace removes the last character; Ctrl-W and Alt-Backspace remove the
// last word (the spaces at the end, then the characters back to the space before them);
// Ctrl-U removes everything. Every other key changes nothing.
void apply_secret_key(SecretBuffer& secret, const KeyEvent& key);

// The same for a password held to `maximum` bytes. Once a key takes it past the limit it is
// wiped, so that nothing of a refused password stays in memory, and `too_long` is set; from
// then on every key is read and dropped (none of them reaches whatever reads next) until
// Ctrl-U starts a fresh password.
void apply_limited_secret_key(SecretBuffer& secret, bool& too_long, const KeyEvent& key,
                              std::size_t maximum = kPasswordMaximum);

// Adds pasted text, its printable characters only (a line break copied along with a password
// stays out), held to the limit as apply_limited_secret_key holds keys.
void append_pasted_secret(SecretBuffer& secret, bool& too_long, std::string_view text,
                          std::size_t maximum = kPasswordMaximum);

}  // namespace harbrix::tui
