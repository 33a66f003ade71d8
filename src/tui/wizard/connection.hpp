#pragma once
// The two-step wizard that sets up a connection to an old host: Step 1 asks for the address and
// the login, Step 2 for the limits (tui/wizard/limits.hpp). The caller prepares the state, runs
// the wizard, tries the answers, and may reopen Step 1 on a field the platform refused.
//
//   ConnectionWizardState state{.limits = build_old_host_limits_step(limits)};
//   HARBRIX_TRY(std::optional<AddressLoginAnswers> answers, run_connection_setup_wizard(state));
//   if (!answers) ... the user left ...

#include <cstdint>
#include <optional>
#include <string>

#include "core/result.hpp"
#include "core/secret_buffer.hpp"
#include "platform/terminal.hpp"
#include "tui/cells.hpp"
#include "tui/form/choice.hpp"
#include "tui/form/form.hpp"
#include "tui/form/lines.hpp"
#include "tui/form/secret_field.hpp"
#include "tui/form/text.hpp"
#include "tui/keys.hpp"
#include "tui/screen.hpp"
#include "tui/wizard/connection_answers.hpp"
#include "tui/wizard/limits.hpp"

namespace harbrix::tui {

// Field kinds of Step 1, in field order.
enum AddressLoginField : std::uint8_t {
    kAddressField = 0,
    kUsernameField = 1,
    kSignInMethodField = 2,
    kPasswordField = 3,
    kKeyPathField = 4,
    kConnectionTypeField = 5,
    kAllowFtpField = 6,
};

// Values of the sign-in method choice.
enum SignInMethod : std::uint8_t {
    kSignInPassword = 0,
    kSignInGenerateKey = 1,
    kSignInKeyFile = 2,
};

struct AddressLoginForm {
    FormTextField address;
    FormTextField username;
    FormChoice sign_in_method;
    SecretBuffer password;
    // Typed or pasted past kPasswordMaximum, or with bytes that are not UTF-8: the password was
    // wiped, and keys are dropped until Ctrl-U starts it afresh (apply_limited_secret_key).
    SecretRefusal password_refused = SecretRefusal::None;
    FormTextField key_path;
    FormChoice connection_type;
    FormChoice allow_ftp;
    FormErrors errors;
    FormFocus focus;  // all seven kinds; hidden ones are skipped when moving
};

[[nodiscard]] AddressLoginForm new_address_login_form();
// Step 1 again from the answers, the password moved back into the form. With `review_kind`,
// that field (or the sign-in method when it is hidden) is focused and marked for review.
[[nodiscard]] AddressLoginForm rebuild_address_login_form(AddressLoginAnswers& answers,
                                                          std::optional<std::uint8_t> review_kind);
[[nodiscard]] bool is_address_login_field_visible(const AddressLoginForm& form, std::uint8_t kind);
[[nodiscard]] std::optional<std::string> validate_address_login_field(const AddressLoginForm& form,
                                                                      std::uint8_t kind);
// Validates the field being left, then moves on to the next visible field (wrapping).
void move_address_login_focus(AddressLoginForm& form, FormKeyAction direction);

enum class AddressLoginEnd : std::uint8_t { Stay, Done, Cancel };

struct AddressLoginResult {
    AddressLoginEnd end = AddressLoginEnd::Stay;
    std::optional<AddressLoginAnswers> answers;  // with Done
};

// Done carries the answers and leaves the form's password empty (it moved into them).
AddressLoginResult handle_address_login_key(AddressLoginForm& form, const KeyEvent& key);
// A paste into the focused field; bytes in it that were not UTF-8 refuse the password
// (refuse_undecodable_secret) and stay marked in a text field, which is refused until they are
// erased (text_field_refusal).
void handle_address_login_paste(AddressLoginForm& form, const PasteEvent& paste);
// A typed byte that is not UTF-8, in the focused field: the password refuses itself, a text
// field marks it where it was typed and is refused until the mark is erased.
void handle_address_login_undecodable(AddressLoginForm& form);

enum class WizardStep : std::uint8_t { AddressLogin, Limits };

struct ConnectionWizardState {
    WizardStep step = WizardStep::AddressLogin;
    AddressLoginForm form = new_address_login_form();
    std::optional<AddressLoginAnswers> answers;  // in Step 2
    OldHostLimitsForm limits;
};

// The whole screen of the current step, and where the cursor goes.
std::optional<CursorSpot> draw_connection_wizard(const ConnectionWizardState& state, CellBuffer& frame);

// Runs the wizard from Step 1 on the context's terminal, which its standard input and output
// must both be: the answers when the user finishes, nothing when the user leaves.
Result<std::optional<AddressLoginAnswers>> run_connection_setup_wizard(ConnectionWizardState& state,
                                                                       const platform::Context& context);

// The wizard's loop once the terminal is taken: a frame, then every event that has already
// arrived, then the next frame. What run_connection_setup_wizard runs on the terminal.
Result<std::optional<AddressLoginAnswers>> drive_connection_wizard(ConnectionWizardState& state, Screen& screen,
                                                                   ScreenEvents& events);

}  // namespace harbrix::tui
