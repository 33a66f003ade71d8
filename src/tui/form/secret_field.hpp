#pragma once
// A password being typed: how its keys edit it, the same in the hidden prompt and in the
// wizard's password field. Nothing of it is ever shown, so only characters typed as text go
// in, and the line-editing keys a terminal user trusts do what the terminal's own would.

#include "core/secret_buffer.hpp"
#include "tui/keys.hpp"

namespace harbrix::tui {

// Applies one key to the password, always at its end: a character typed without Control or
// Alt is added; Backspace removes the last character; Ctrl-W and Alt-Backspace remove the
// last word (the spaces at the end, then the characters back to the space before them);
// Ctrl-U removes everything. Every other key changes nothing.
void apply_secret_key(SecretBuffer& secret, const KeyEvent& key);

}  // namespace harbrix::tui
