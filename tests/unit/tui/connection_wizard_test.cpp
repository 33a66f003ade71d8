// Step 1 of the connection setup wizard: the checks of each field, the answers a valid form
// gives (candidate kinds above all), the password kept in one buffer through Esc and back, pastes
// into the password and key path, and the screen of both steps.

#include "tui/form/secret_field.hpp"
#include "tui/wizard/connection.hpp"
#include "support/cell_rows.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace harbrix::tui {
namespace connection_wizard_test {
namespace {

using testing::frame_row;

const KeyEvent kTab = make_key(KeyCode::Tab);
const KeyEvent kEnter = make_key(KeyCode::Enter);
const KeyEvent kDown = make_key(KeyCode::Down);

void type(AddressLoginForm& form, std::string_view text) {
    for (char c : text) handle_address_login_key(form, make_char_key(static_cast<char32_t>(c)));
}

void choose(FormChoice& choice, std::uint8_t value) { select_choice_value(choice, value); }

AddressLoginForm filled(std::string_view address, std::string_view username, std::uint8_t method,
                        std::uint8_t type_value = kFindConnectionKind) {
    AddressLoginForm form = new_address_login_form();
    form.address = make_text_field(address);
    form.username = make_text_field(username);
    choose(form.sign_in_method, method);
    if (method == kSignInPassword) form.password.append("pw");
    if (method == kSignInKeyFile) form.key_path = make_text_field(" ~/.ssh/id_ed25519 ");
    choose(form.connection_type, type_value);
    return form;
}

TEST(ConnectionWizardStep1, FieldChecks) {
    struct Case {
        const char* name;
        AddressLoginForm form;
        std::uint8_t kind;
        std::optional<std::string> message;
    };
    std::vector<Case> cases;
    cases.push_back({"user in both, different", filled("sftp://alice@old.example", "bob", kSignInPassword),
                     kUsernameField, "The address says the user is \"alice\"; clear one of them or make them match"});
    cases.push_back({"no user anywhere", filled("old.example", " ", kSignInPassword), kUsernameField,
                     "Type the username for this login"});
    cases.push_back({"user only in the address", filled("alice@old.example", "", kSignInPassword), kUsernameField,
                     std::nullopt});
    cases.push_back({"empty password", filled("old.example", "u", kSignInGenerateKey), kPasswordField, std::nullopt});
    {
        AddressLoginForm form = filled("old.example", "u", kSignInPassword);
        form.password.clear();
        cases.push_back({"password missing", std::move(form), kPasswordField, "Type the password for this login"});
    }
    {
        AddressLoginForm form = filled("old.example", "u", kSignInKeyFile);
        form.key_path = make_text_field("  ");
        cases.push_back({"key path missing", std::move(form), kKeyPathField,
                         "Enter the path to the existing private key file."});
    }
    {
        AddressLoginForm form = filled("old.example", "u", kSignInKeyFile);
        form.key_path = make_text_field("-----BEGIN OPENSSH PRIVATE KEY-----");
        cases.push_back({"key contents", std::move(form), kKeyPathField,
                         "Enter the private key file path, not the key contents."});
    }
    cases.push_back({"scheme and type differ", filled("ftp://old.example", "u", kSignInPassword, kOldHostKindSftp),
                     kConnectionTypeField,
                     "The address names a different connection type; change the address or this choice"});
    cases.push_back({"key over ftp", filled("ftp://old.example", "u", kSignInGenerateKey, kOldHostKindFtp),
                     kConnectionTypeField,
                     "Private keys work only with SFTP / SSH; choose SFTP or use an SFTP address."});
    cases.push_back({"key with find it for me", filled("ftp://old.example", "u", kSignInGenerateKey),
                     kConnectionTypeField, std::nullopt});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(validate_address_login_field(c.form, c.kind), c.message);
    }
}

TEST(ConnectionWizardStep1, AnswersAndCandidateKinds) {
    struct Case {
        const char* name;
        std::string address;
        std::uint8_t method;
        std::uint8_t type_value;
        std::vector<std::uint8_t> kinds;
    } cases[] = {
        {"find, no scheme", "old.example", kSignInPassword, kFindConnectionKind,
         {kOldHostKindSftp, kOldHostKindFtps, kOldHostKindFtp}},
        {"find, scheme", "webdav://old.example", kSignInPassword, kFindConnectionKind, {kOldHostKindWebdav}},
        {"chosen", "old.example", kSignInPassword, kOldHostKindS3, {kOldHostKindS3}},
        {"key, find", "ftp://old.example", kSignInGenerateKey, kFindConnectionKind, {kOldHostKindSftp}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddressLoginForm form = filled(c.address, "u", c.method, c.type_value);
        AddressLoginResult result = handle_address_login_key(form, kEnter);
        ASSERT_EQ(result.end, AddressLoginEnd::Done) << (form.errors.entries.empty() ? "" : form.errors.entries[0].second);
        EXPECT_EQ(result.answers->candidate_kinds, c.kinds);
    }

    AddressLoginForm form = filled("sftp://alice@[2001:db8::1]:2222/www", "", kSignInKeyFile);
    AddressLoginResult result = handle_address_login_key(form, kEnter);
    ASSERT_EQ(result.end, AddressLoginEnd::Done);
    const AddressLoginAnswers& answers = *result.answers;
    EXPECT_EQ(answers.username, "alice");
    EXPECT_EQ(display_old_host(answers.host), "[2001:db8::1]");
    EXPECT_EQ(answers.port, 2222);
    EXPECT_EQ(answers.start_path, "/www");
    EXPECT_EQ(answers.credential_kind, CredentialKind::PrivateKey);
    EXPECT_EQ(answers.key_path, "~/.ssh/id_ed25519");
    EXPECT_FALSE(answers.limits.connections.has_value());

    // A refused submit marks every bad field and focuses the first.
    AddressLoginForm empty = new_address_login_form();
    EXPECT_EQ(handle_address_login_key(empty, kEnter).end, AddressLoginEnd::Stay);
    EXPECT_EQ(focused_field_kind(empty.focus), kAddressField);
    EXPECT_TRUE(find_field_error(empty.errors, kUsernameField).has_value());
    EXPECT_TRUE(find_field_error(empty.errors, kPasswordField).has_value());
}

TEST(ConnectionWizardStep1, KeysPastesAndThePasswordRoundTrip) {
    AddressLoginForm form = new_address_login_form();
    type(form, "old.example");
    handle_address_login_key(form, kTab);
    type(form, "shop");
    handle_address_login_key(form, kTab);
    EXPECT_EQ(focused_field_kind(form.focus), kSignInMethodField);
    handle_address_login_key(form, kTab);
    EXPECT_EQ(focused_field_kind(form.focus), kPasswordField);
    handle_address_login_paste(form, PasteEvent{"se cret\n"});
    EXPECT_EQ(form.password.view(), "se cret");
    handle_address_login_key(form, make_key(KeyCode::Backspace));
    handle_address_login_key(form, make_char_key(U'x', kControl));  // ignored
    EXPECT_EQ(form.password.view(), "se cre");
    // The words go as in the hidden prompt: Alt-Backspace, then Ctrl-W past the space.
    type(form, " ab");
    handle_address_login_key(form, make_key(KeyCode::Backspace, kAlt));
    EXPECT_EQ(form.password.view(), "se cre ");
    handle_address_login_key(form, make_char_key(U'w', kControl));
    EXPECT_EQ(form.password.view(), "se ");
    handle_address_login_key(form, make_char_key(U'u', kControl));
    EXPECT_TRUE(form.password.empty());
    type(form, "pw");

    // Switching to the key file empties the password; its field is hidden and skipped.
    ConnectionWizardState state;
    state.form = std::move(form);
    focus_field_kind(state.form.focus, kSignInMethodField);
    handle_address_login_key(state.form, kDown);
    handle_address_login_key(state.form, kDown);
    EXPECT_TRUE(state.form.password.empty());
    handle_address_login_key(state.form, kTab);
    EXPECT_EQ(focused_field_kind(state.form.focus), kKeyPathField);
    handle_address_login_paste(state.form, PasteEvent{"-----BEGIN OPENSSH PRIVATE KEY-----\nabc\n"});
    EXPECT_EQ(state.form.key_path.text, "");
    EXPECT_EQ(find_field_error(state.form.errors, kKeyPathField),
              std::optional<std::string_view>("Enter the private key file path, not the key contents."));
    handle_address_login_paste(state.form, PasteEvent{"/keys/id"});
    EXPECT_EQ(state.form.key_path.text, "/keys/id");
    EXPECT_FALSE(find_field_error(state.form.errors, kKeyPathField).has_value());

    // Back to a password, then through Step 1 and back from Step 2 with the password in place.
    focus_field_kind(state.form.focus, kSignInMethodField);
    handle_address_login_key(state.form, make_key(KeyCode::Up));
    handle_address_login_key(state.form, make_key(KeyCode::Up));
    EXPECT_EQ(state.form.key_path.text, "");
    state.form.password.append("pw");
    AddressLoginResult done = handle_address_login_key(state.form, kEnter);
    ASSERT_EQ(done.end, AddressLoginEnd::Done);
    EXPECT_TRUE(state.form.password.empty());
    EXPECT_EQ(done.answers->password.view(), "pw");
    AddressLoginForm again = rebuild_address_login_form(*done.answers, kPasswordField);
    EXPECT_EQ(again.password.view(), "pw");
    EXPECT_TRUE(done.answers->password.empty());
    EXPECT_EQ(again.address.text, "old.example");
    EXPECT_EQ(focused_field_kind(again.focus), kPasswordField);
    EXPECT_EQ(find_field_error(again.errors, kPasswordField),
              std::optional<std::string_view>("Review this value using the details just shown, then check again."));
    // A review of a hidden field marks the sign-in method instead.
    AddressLoginResult once_more = handle_address_login_key(again, kEnter);
    ASSERT_EQ(once_more.end, AddressLoginEnd::Done);
    AddressLoginForm hidden = rebuild_address_login_form(*once_more.answers, kKeyPathField);
    EXPECT_EQ(focused_field_kind(hidden.focus), kSignInMethodField);

    EXPECT_EQ(handle_address_login_key(hidden, make_key(KeyCode::Esc)).end, AddressLoginEnd::Cancel);
}

// The password field keeps the hidden prompt's limit, for a paste and for keys alike: past it
// the field is emptied and says why, and drops what comes until Ctrl-U; a password at the limit
// goes through.
TEST(ConnectionWizardStep1, ThePasswordHasTheHiddenPromptsLimit) {
    AddressLoginForm form = new_address_login_form();
    focus_field_kind(form.focus, kPasswordField);
    handle_address_login_paste(form, PasteEvent{std::string(kPasswordMaximum, 'p')});
    EXPECT_EQ(form.password.view().size(), kPasswordMaximum);
    EXPECT_FALSE(find_field_error(form.errors, kPasswordField).has_value());
    type(form, "q");
    EXPECT_TRUE(form.password.empty());
    EXPECT_EQ(find_field_error(form.errors, kPasswordField),
              std::optional<std::string_view>("The password is larger than 16384 bytes."));
    handle_address_login_paste(form, PasteEvent{std::string(1'000'251, 'p')});
    type(form, "pw");
    EXPECT_TRUE(form.password.empty());
    EXPECT_EQ(validate_address_login_field(form, kPasswordField),
              std::optional<std::string>("The password is larger than 16384 bytes."));
    handle_address_login_key(form, make_char_key(U'u', kControl));
    type(form, "pw");
    EXPECT_EQ(form.password.view(), "pw");
    EXPECT_FALSE(validate_address_login_field(form, kPasswordField).has_value());
}

TEST(ConnectionWizardScreen, FormAboveFooterAndTheFocusedFieldInView) {
    ConnectionWizardState state;
    state.limits = build_old_host_limits_step(OldHostLimits{});
    CellBuffer frame(100, 12);
    draw_connection_wizard(state, frame);
    EXPECT_EQ(frame_row(frame, 0), "Set up a connection to your old host");
    EXPECT_EQ(frame_row(frame, 1), "Step 1: paste the old host's address and login");
    EXPECT_EQ(frame_row(frame, 3), "▸ Address or URL (for example sftp://user@files.example.com)");
    EXPECT_EQ(frame_row(frame, 9), "Tab next  Shift-Tab previous  Enter continue  Esc/Ctrl-C cancel");
    EXPECT_EQ(frame_row(frame, 11), "Host details: check your old host's control panel or welcome email.");

    // The last field focused: the form scrolls so that its end is on screen.
    focus_field_kind(state.form.focus, kAllowFtpField);
    CellBuffer scrolled(100, 12);
    draw_connection_wizard(state, scrolled);
    EXPECT_EQ(frame_row(scrolled, 4), "▸ Allow unencrypted FTP (up/down to choose)");
    EXPECT_EQ(frame_row(scrolled, 7), "  ( ) Yes, allow FTP without encryption");
    EXPECT_EQ(frame_row(scrolled, 8), "");

    state.step = WizardStep::Limits;
    CellBuffer limits(100, 12);
    draw_connection_wizard(state, limits);
    EXPECT_EQ(frame_row(limits, 1), "Step 2: old host limits");
    EXPECT_EQ(frame_row(limits, 10), "Tab next  Shift-Tab previous  Enter check the connection  Esc back  Ctrl-C cancel");
}

}  // namespace
}  // namespace connection_wizard_test
}  // namespace harbrix::tui
