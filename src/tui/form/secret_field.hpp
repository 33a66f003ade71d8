#pragma once
// A password being typed: how its keys edit it, the same in the hidden prompt and in the
// wizard's password field. Nothing of it is ever shown, so only characters typed as text go
// in, and the line-editing keys a terminal user trusts do what the terminal's own would.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/secret_buffer.hpp"
#include "tui/keys.hpp"

namespace harbrix::tui {

// The most bytes a typed password may hold, in the hidden prompt and in the wizard alike: the
// limit a password read from a file or standard input has.
inline constexpr std::size_t kPasswordMaximum = 16384;

// Why a password being typed is refused, once it is.
enum class SecretRefusal : std::uint8_t {
    None,
    // It grew past its limit.
    TooLong,
    // The terminal sent bytes that are not UTF-8 (one set to another encoding): dropping them
    // would send a credential that was never typed, and a password file holding them is refused
    // too.
    NotUtf8,
};

// What a password past `maximum` bytes is refused with: "The password is larger than {} bytes.".
[[nodiscard]] std::string password_too_long_message(std::size_t maximum = kPasswordMaximum);
// What the refusal says: password_too_long_message for TooLong; empty for None.
[[nodiscard]] std::string secret_refusal_message(SecretRefusal refusal, std::size_t maximum = kPasswordMaximum);

// Applies one key to the password, always at its end: a character typed without Control or
// Alt is added; Backspace removes the last character; Ctrl-W and Alt-Backspace remove the
// last word (the spaces at the end, then the characters back to the space before them);
// Ctrl-U removes everything. Every other key changes nothing.
void apply_secret_key(SecretBuffer& secret, const KeyEvent& key);

// The same for a password held to `maximum` bytes. Once a key takes it past the limit it is
// wiped, so that nothing of a refused password stays in memory, and `refused` says why; from
// then on every key is read and dropped (none of them reaches whatever reads next) until
// Ctrl-U starts a fresh password.
void apply_limited_secret_key(SecretBuffer& secret, SecretRefusal& refused, const KeyEvent& key,
                              std::size_t maximum = kPasswordMaximum);

// Typed bytes that are not UTF-8 (an UndecodableEvent, or a paste that held some): the password
// is wiped and refused as apply_limited_secret_key refuses one past its limit, unless it is
// refused already.
void refuse_undecodable_secret(SecretBuffer& secret, SecretRefusal& refused);

// Adds pasted text, its printable characters only (a line break copied along with a password
// stays out), held to the limit as apply_limited_secret_key holds keys. A paste that held bytes
// that are not UTF-8 goes to refuse_undecodable_secret first.
void append_pasted_secret(SecretBuffer& secret, SecretRefusal& refused, std::string_view text,
                          std::size_t maximum = kPasswordMaximum);

}  // namespace harbrix::tui
