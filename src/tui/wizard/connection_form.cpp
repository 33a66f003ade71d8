// Step 1 of the connection setup wizard: the address and the login, their checks, and the
// answers built from them.

#include <fmt/format.h>

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/secret_text.hpp"
#include "core/utf8.hpp"
#include "tui/form/secret_field.hpp"
#include "tui/wizard/connection.hpp"

namespace harbrix::tui {
namespace wizard_connection_form {
namespace {

// Text that starts with this PEM prefix is the key itself. The key path check and the paste
// handler both look for it.
constexpr std::string_view kBeginKey = "-----BEGIN ";
constexpr std::string_view kNotKeyContents = "Enter the private key file path, not the key contents.";
constexpr std::string_view kReviewMessage = "Review this value using the details just shown, then check again.";
// Serves as the focus order in new_address_login_form and as the check order in submit, so moving
// an entry changes both the Tab path and which failing field gets the focus.
constexpr std::array<std::uint8_t, 7> kAllFields = {kAddressField,  kUsernameField,        kSignInMethodField,
                                                   kPasswordField, kKeyPathField,         kConnectionTypeField,
                                                   kAllowFtpField};

// The result is a view into the field's own text, so it must not outlive an edit of that field;
// build_answers copies it into strings.
std::string_view trimmed(const FormTextField& field) { return utf8::trim_white_space(field.text); }

std::uint8_t method(const AddressLoginForm& form) { return selected_choice_value(form.sign_in_method); }

// The address as parsed, or nothing when it is refused.
std::optional<ParsedOldHostAddress> parsed_address(const AddressLoginForm& form) {
    OldHostAddressParse parse = parse_old_host_address(trimmed(form.address));
    if (auto* parsed = std::get_if<ParsedOldHostAddress>(&parse)) return std::move(*parsed);
    return std::nullopt;
}

// Stores the outcome either way: a failed check puts its message on the field, and a passed one
// hands over nothing, which takes the place of an older message.
bool check_and_mark(AddressLoginForm& form, std::uint8_t kind) {
    std::optional<std::string> message = validate_address_login_field(form, kind);
    // Read before the move below, because message is given away there.
    bool fine = !message.has_value();
    set_field_error(form.errors, kind, std::move(message));
    return fine;
}

// Takes at least one step, then goes on past hidden fields. With password sign-in, Next from the
// password field passes the key path and rests on the connection type. The bound of one step per
// field ends the loop even if nothing is visible.
void rest_on_visible_field(AddressLoginForm& form, FormKeyAction direction) {
    for (std::size_t step = 0; step < form.focus.kinds.size(); ++step) {
        if (direction == FormKeyAction::Previous) {
            focus_previous_field(form.focus);
        } else {
            focus_next_field(form.focus);
        }
        if (is_address_login_field_visible(form, focused_field_kind(form.focus))) return;
    }
}

// Drops what was entered for the methods no longer chosen. build_answers moves the password out
// whatever the method is, so a password left behind here would travel with a key login.
void after_method_change(AddressLoginForm& form) {
    switch (method(form)) {
        case kSignInPassword:
            form.key_path = {};
            break;
        case kSignInGenerateKey:
            form.password.clear();
            // The refusal goes together with the text it was about; left set, it would fail the
            // password check as soon as password sign-in is chosen again.
            form.password_refused = SecretRefusal::None;
            form.key_path = {};
            break;
        // This is the key file case: the path is kept and only the password goes.
        default:
            form.password.clear();
            form.password_refused = SecretRefusal::None;
            break;
    }
    // Errors of the two method-dependent fields go once their field is hidden, where the user
    // could neither see nor mend them. The error of the field that is now shown stays.
    if (method(form) != kSignInPassword) set_field_error(form.errors, kPasswordField, std::nullopt);
    if (method(form) != kSignInKeyFile) set_field_error(form.errors, kKeyPathField, std::nullopt);
}

// The password has the hidden prompt's limit, and like it takes only UTF-8: past the one or
// with bytes that are not the other, the field is emptied and says why.
void mark_refused_password(AddressLoginForm& form) {
    // Only sets an error and never clears one. An older message stays until check_and_mark passes
    // the field or the sign-in method changes.
    if (form.password_refused != SecretRefusal::None) {
        set_field_error(form.errors, kPasswordField, secret_refusal_message(form.password_refused));
    }
}

// The address, username or key path field of `kind`, of the form or of its const view; nothing
// for the others.
template <typename Form>
auto* text_field_of(Form& form, std::uint8_t kind) {
    using Field = std::conditional_t<std::is_const_v<Form>, const FormTextField, FormTextField>;
    // A typed null pointer, because the deduced return type needs the same pointer type from each
    // return; a bare nullptr would not compile here.
    Field* none = nullptr;
    switch (kind) {
        case kAddressField:
            return &form.address;
        case kUsernameField:
            return &form.username;
        case kKeyPathField:
            return &form.key_path;
        default:
            return none;
    }
}

// A text field holding bytes that were not UTF-8 says so at once (text_field_refusal).
void mark_refused_text(AddressLoginForm& form, std::uint8_t kind) {
    if (FormTextField* field = text_field_of(form, kind)) {
        if (std::optional<std::string> refused = text_field_refusal(*field)) {
            set_field_error(form.errors, kind, std::move(refused));
        }
    }
}

// Reached only for keys that classify_form_key gives no form-wide meaning, so moving, submitting
// and cancelling are already dealt with.
void handle_field_key(AddressLoginForm& form, const KeyEvent& key) {
    switch (focused_field_kind(form.focus)) {
        case kAddressField:
            apply_text_field_key(form.address, key);
            break;
        case kUsernameField:
            apply_text_field_key(form.username, key);
            break;
        case kKeyPathField:
            apply_text_field_key(form.key_path, key);
            break;
        case kSignInMethodField:
            // The clean-up hangs on the result of move_form_choice, so a key for which it returns
            // false leaves the password and key path as they were.
            if (move_form_choice(form.sign_in_method, key)) after_method_change(form);
            break;
        case kPasswordField:
            apply_limited_secret_key(form.password, form.password_refused, key);
            mark_refused_password(form);
            break;
        case kConnectionTypeField:
            move_form_choice(form.connection_type, key);
            break;
        case kAllowFtpField:
            move_form_choice(form.allow_ftp, key);
            break;
        default:
            break;
    }
}

// Expects a form that submit has just checked. It is not const because the password is moved out,
// not copied, so the form no longer holds it afterwards.
AddressLoginAnswers build_answers(AddressLoginForm& form) {
    AddressLoginAnswers answers;
    // The empty fallback only keeps this line total: submit refuses an address that does not parse
    // before it gets here.
    ParsedOldHostAddress address = parsed_address(form).value_or(ParsedOldHostAddress{});
    // The text is kept as typed, untrimmed, so that rebuild_address_login_form can show the same
    // address again.
    answers.address_text = form.address.text;
    answers.host = address.host;
    answers.port = address.port;
    answers.start_path = address.path;
    std::string_view username = trimmed(form.username);
    // The username field wins, and the user named in the address fills in when the field is blank.
    // If both are given, the username check has already made sure they are equal.
    answers.username = !username.empty() ? std::string(username) : address.user.value_or(std::string());
    answers.password = std::move(form.password);
    switch (method(form)) {
        case kSignInGenerateKey:
            answers.credential_kind = CredentialKind::GeneratedKey;
            break;
        case kSignInKeyFile:
            answers.credential_kind = CredentialKind::PrivateKey;
            answers.key_path = std::string(trimmed(form.key_path));
            break;
        default:
            answers.credential_kind = CredentialKind::Password;
            break;
    }
    std::uint8_t type = selected_choice_value(form.connection_type);
    // A key login is tried over SFTP only. The connection type check has already turned down any
    // other type chosen by hand, so what remains here is SFTP or the find choice.
    if (answers.credential_kind != CredentialKind::Password) {
        answers.candidate_kinds = {kOldHostKindSftp};
    } else if (type == kFindConnectionKind && address.kind == kOldHostKindUnnamed) {
        // The order matches the choice's label: SFTP, then FTPS, then FTP. FTP is listed whatever
        // the user allowed; that answer travels separately in allow_ftp.
        answers.candidate_kinds = {kOldHostKindSftp, kOldHostKindFtps, kOldHostKindFtp};
    } else if (type == kFindConnectionKind) {
        // An address that names its type narrows the search to that one, so an SFTP address with
        // the find choice gives a list of just SFTP.
        answers.candidate_kinds = {address.kind};
    } else {
        answers.candidate_kinds = {type};
    }
    answers.allow_ftp = selected_choice_value(form.allow_ftp);
    answers.connection_type = type;
    return answers;
}

// Checks all fields instead of stopping at the first failure, so each wrong field shows its
// message at once, and the focus goes to the first of them in kAllFields order.
AddressLoginResult submit(AddressLoginForm& form) {
    std::optional<std::uint8_t> first_error;
    for (std::uint8_t kind : kAllFields) {
        // check_and_mark must stay on the left of the &&. On the right it would be skipped after
        // the first failure, and later fields would keep outdated marks.
        if (!check_and_mark(form, kind) && !first_error) first_error = kind;
    }
    if (first_error) {
        focus_field_kind(form.focus, *first_error);
        return {};
    }
    return {AddressLoginEnd::Done, build_answers(form)};
}

}  // namespace
}  // namespace wizard_connection_form

AddressLoginForm new_address_login_form() {
    using namespace wizard_connection_form;
    AddressLoginForm form;
    form.sign_in_method = make_form_choice(
        {kSignInPassword, "Password"},
        {{kSignInGenerateKey, "Generate a key for me"}, {kSignInKeyFile, "Use an existing private key file"}});
    form.connection_type = make_form_choice({kFindConnectionKind, "Find it for me (SFTP, then FTPS; FTP only if allowed)"},
                                            {{kOldHostKindSftp, "SFTP / SSH"},
                                             {kOldHostKindFtps, "FTPS (FTP with encryption)"},
                                             {kOldHostKindFtp, "FTP (unencrypted)"},
                                             {kOldHostKindWebdav, "WebDAV (web folders over HTTPS)"},
                                             {kOldHostKindS3, "S3-compatible storage"}});
    // These values are what answers.allow_ftp carries, and rebuild_address_login_form selects by
    // them again.
    form.allow_ftp = make_form_choice({0, "No (recommended)"}, {{1, "Yes, allow FTP without encryption"}});
    form.focus.kinds.assign(kAllFields.begin(), kAllFields.end());
    return form;
}

// The reverse of build_answers, for coming back to this step. It moves the password out of
// answers, so the same answers cannot fill a second form completely.
AddressLoginForm rebuild_address_login_form(AddressLoginAnswers& answers, std::optional<std::uint8_t> review_kind) {
    using namespace wizard_connection_form;
    AddressLoginForm form = new_address_login_form();
    form.address = make_text_field(answers.address_text);
    // If the username came from the address, the field now shows it. Changing the user in the
    // address later then makes the two differ, and the username check reports it.
    form.username = make_text_field(answers.username);
    // The choice is set directly, without after_method_change, so nothing is cleared. It has to
    // happen before the visibility test below, which depends on the method.
    switch (answers.credential_kind) {
        case CredentialKind::Password:
            select_choice_value(form.sign_in_method, kSignInPassword);
            break;
        case CredentialKind::PrivateKey:
            select_choice_value(form.sign_in_method, kSignInKeyFile);
            break;
        case CredentialKind::GeneratedKey:
            select_choice_value(form.sign_in_method, kSignInGenerateKey);
            break;
    }
    form.password = std::move(answers.password);
    form.key_path = make_text_field(answers.key_path.value_or(std::string()));
    select_choice_value(form.connection_type, answers.connection_type);
    select_choice_value(form.allow_ftp, answers.allow_ftp);
    if (review_kind) {
        // A hidden field cannot take the focus usefully, so the mark falls back to the sign-in
        // method. Asking for a review of the password after a generated key login does this.
        std::uint8_t kind = is_address_login_field_visible(form, *review_kind) ? *review_kind
                                                                               : std::uint8_t{kSignInMethodField};
        focus_field_kind(form.focus, kind);
        // The message lasts until the field is next checked, on leaving it or on submit, when
        // check_and_mark replaces it with the real outcome.
        set_field_error(form.errors, kind, std::string(kReviewMessage));
    }
    return form;
}

// The password and key path exclude each other, and a generated key shows neither. Any other kind
// counts as visible.
bool is_address_login_field_visible(const AddressLoginForm& form, std::uint8_t kind) {
    using namespace wizard_connection_form;
    if (kind == kPasswordField) return method(form) == kSignInPassword;
    if (kind == kKeyPathField) return method(form) == kSignInKeyFile;
    return true;
}

// Only reads the form; check_and_mark stores the result. Some checks also look at other fields, so
// a field's outcome can change without an edit to it.
std::optional<std::string> validate_address_login_field(const AddressLoginForm& form, std::uint8_t kind) {
    using namespace wizard_connection_form;
    if (const FormTextField* field = text_field_of(form, kind)) {
        // This test runs for the key path even while it is hidden. An abandoned path with bad
        // bytes would therefore block submit if after_method_change did not reset it.
        if (std::optional<std::string> refused = text_field_refusal(*field)) return refused;
    }
    switch (kind) {
        case kAddressField: {
            OldHostAddressParse parse = parse_old_host_address(trimmed(form.address));
            if (auto* error = std::get_if<OldHostAddressError>(&parse)) return describe_old_host_address_error(*error);
            return std::nullopt;
        }
        case kUsernameField: {
            std::string_view username = trimmed(form.username);
            std::optional<ParsedOldHostAddress> address = parsed_address(form);
            // A refused address counts as naming no user, so a blank username is then reported
            // along with the address error.
            std::optional<std::string> user = address ? address->user : std::nullopt;
            if (username.empty() && !user) return "Type the username for this login";
            // Compared exactly, including case: an address for "anna" passes with "anna" or a
            // blank field, but not with "Anna".
            if (!username.empty() && user && *user != username) {
                return fmt::format("The address says the user is \"{}\"; clear one of them or make them match", *user);
            }
            return std::nullopt;
        }
        case kPasswordField:
            // Tested before the empty check, because a refused password has been emptied and would
            // otherwise only be reported as missing.
            if (method(form) == kSignInPassword && form.password_refused != SecretRefusal::None) {
                return secret_refusal_message(form.password_refused);
            }
            if (method(form) == kSignInPassword && form.password.empty()) return "Type the password for this login";
            return std::nullopt;
        case kKeyPathField: {
            if (method(form) != kSignInKeyFile) return std::nullopt;
            std::string_view path = trimmed(form.key_path);
            if (path.empty()) return "Enter the path to the existing private key file.";
            if (path.starts_with(kBeginKey)) return std::string(kNotKeyContents);
            return std::nullopt;
        }
        case kConnectionTypeField: {
            std::uint8_t chosen = selected_choice_value(form.connection_type);
            std::optional<ParsedOldHostAddress> address = parsed_address(form);
            std::uint8_t named = address ? address->kind : std::uint8_t{kOldHostKindUnnamed};
            // A conflict needs two definite types. An SFTP address with FTP chosen fails, while
            // the same address with the find choice passes.
            if (named != kOldHostKindUnnamed && chosen != kFindConnectionKind && named != chosen) {
                return "The address names a different connection type; change the address or this choice";
            }
            if (method(form) != kSignInPassword && chosen != kOldHostKindSftp && chosen != kFindConnectionKind) {
                return "Private keys work only with SFTP / SSH; choose SFTP or use an SFTP address.";
            }
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// The field being left is checked before the focus moves, since afterwards the focused kind is
// another one. A failed check marks the field but does not hold the focus there.
void move_address_login_focus(AddressLoginForm& form, FormKeyAction direction) {
    using namespace wizard_connection_form;
    check_and_mark(form, focused_field_kind(form.focus));
    rest_on_visible_field(form, direction);
}

AddressLoginResult handle_address_login_key(AddressLoginForm& form, const KeyEvent& key) {
    using namespace wizard_connection_form;
    // Only releases are dropped, so a held key's repeats act like presses.
    if (key.kind == KeyKind::Release) return {};
    switch (FormKeyAction action = classify_form_key(key)) {
        case FormKeyAction::Next:
        case FormKeyAction::Previous:
            move_address_login_focus(form, action);
            return {};
        case FormKeyAction::Submit:
            return submit(form);
        case FormKeyAction::Cancel:
        case FormKeyAction::Interrupt:
            return {AddressLoginEnd::Cancel, std::nullopt};
        case FormKeyAction::None:
            handle_field_key(form, key);
            return {};
    }
    return {};
}

// A paste does not pass through classify_form_key, so a line break inside it cannot submit the
// form. The choice fields ignore pastes.
void handle_address_login_paste(AddressLoginForm& form, const PasteEvent& paste) {
    using namespace wizard_connection_form;
    const std::string_view text = paste.text;
    switch (focused_field_kind(form.focus)) {
        case kAddressField:
            insert_pasted_text(form.address, text);
            mark_refused_text(form, kAddressField);
            break;
        case kUsernameField:
            insert_pasted_text(form.username, text);
            mark_refused_text(form, kUsernameField);
            break;
        case kPasswordField:
            // The flag is read for the password alone; the text fields are instead examined after
            // the insertion by mark_refused_text.
            if (paste.had_invalid_bytes) refuse_undecodable_secret(form.password, form.password_refused);
            append_pasted_secret(form.password, form.password_refused, text);
            mark_refused_password(form);
            break;
        case kKeyPathField: {
            std::string_view body = text;
            while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.remove_suffix(1);
            // Line breaks at the end are ignored for this test, so a copied path followed by a
            // newline is still accepted. A break further in, or the PEM prefix, means key
            // contents.
            if (body.find_first_of("\r\n") != std::string_view::npos || text.starts_with(kBeginKey)) {
                // The whole field is emptied, including anything typed before the paste, so no
                // part of the key stays on screen.
                form.key_path = {};
                set_field_error(form.errors, kKeyPathField, std::string(kNotKeyContents));
            } else {
                insert_pasted_text(form.key_path, text);
                // The old error is cleared first because mark_refused_text only adds one; in the
                // other order a fresh refusal would be wiped out.
                set_field_error(form.errors, kKeyPathField, std::nullopt);
                mark_refused_text(form, kKeyPathField);
            }
            break;
        }
        default:
            break;
    }
}

// Input that could not be decoded empties the password, but only leaves a mark in a text field,
// whose other text stays. On a choice field nothing happens.
void handle_address_login_undecodable(AddressLoginForm& form) {
    using namespace wizard_connection_form;
    const std::uint8_t kind = focused_field_kind(form.focus);
    if (kind == kPasswordField) {
        refuse_undecodable_secret(form.password, form.password_refused);
        mark_refused_password(form);
    } else if (FormTextField* field = text_field_of(form, kind)) {
        insert_undecodable_mark(*field);
        mark_refused_text(form, kind);
    }
}

}  // namespace harbrix::tui
