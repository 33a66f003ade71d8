#pragma once
// A password typed at the terminal without an echo: the line is read key by key in raw mode,
// so nothing of it is shown and Ctrl-C arrives as a key rather than ending the process with
// the terminal left raw.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "core/secret_buffer.hpp"
#include "platform/terminal.hpp"
#include "tui/form/secret_field.hpp"
#include "tui/keys.hpp"

namespace harbrix::tui {

// Writes `label` to `ports.output` (the terminal behind standard error), reads keys from
// `ports.input` until Enter and gives back what was typed (never empty, at most
// kPasswordMaximum bytes, the wizard's limit too), then ends the line however the reading
// ended, an end by a signal too (platform::OpenLine). Keys are read one at a time, so whatever
// was typed after that Enter stays for the next reader of the terminal, whole; a few keys typed
// with it are looked at for the terminal's own signal keys first, where the terminal takes them
// back (act_on_keys_typed_with_answer). After a stop and a continue the shell's own lines stand
// between the label and the cursor, so the label is shown again on the cursor's line; nothing
// of what was typed is ever shown. The keys edit as apply_secret_key says; Ctrl-C stops with
// "Stopped; nothing was sent."; Enter on nothing with "The password was empty."; Enter after
// more than the limit with "The password is larger than {} bytes."; Enter after bytes that are
// not UTF-8 with secret_refusal_message's words for them; a terminal that cannot be
// read with "the terminal could not be read: {}" (all exit 2). What was typed is wiped on every
// refusal, and the terminal's mode is put back on every way out.
Result<std::string> read_hidden_password(std::string_view label, platform::TerminalPorts ports);

// The line being typed, one event at a time, edited by apply_secret_key. Whatever is still
// held is wiped when the line goes.
class HiddenLine {
  public:
    explicit HiddenLine(std::size_t maximum = kPasswordMaximum);

    // Nothing while the line goes on; the answer or the refusal once Enter or Ctrl-C ends it.
    std::optional<Result<std::string>> take(const TerminalEvent& event);

  private:
    std::size_t maximum_;
    SecretBuffer typed_;
    // Past the limit, or after bytes that are not UTF-8, the answer is refused, but only at
    // Enter (apply_limited_secret_key, refuse_undecodable_secret).
    SecretRefusal refused_ = SecretRefusal::None;
};

}  // namespace harbrix::tui
