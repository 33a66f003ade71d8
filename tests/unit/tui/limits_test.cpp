// The old host limits step: opening on given limits, validation, keys and pastes.

#include "tui/wizard/limits.hpp"

#include <gtest/gtest.h>

namespace harbrix::tui {
namespace limits_test {
namespace {

using Count = LimitSetting<std::uint32_t>;
using Speed = LimitSetting<std::string>;

// The members are filled by position, both in opened() and in the expected rows below. The five
// texts share one type, so changing their order here would still compile and would compare the
// wrong fields.
struct Opened {
    OldHostLimitsPreset preset;
    bool advanced;
    std::string connections, speed, requests, imports, retry;
};

// The texts are taken raw from the fields, before any trimming or parsing, so "off" and "OFF"
// count as different here.
Opened opened(const OldHostLimitsForm& form) {
    return {selected_preset(form), advanced_shown(form),          form.connections.text,
            form.speed_limit.text, form.requests_per_second.text, form.host_imports.text,
            form.retry_wait.text};
}

// Comparing member by member makes a failure name the value that differs, and EXPECT lets the
// remaining ones be checked too.
void expect_opened(const OldHostLimitsForm& form, const Opened& want) {
    Opened got = opened(form);
    EXPECT_EQ(got.preset, want.preset);
    EXPECT_EQ(got.advanced, want.advanced);
    EXPECT_EQ(got.connections, want.connections);
    EXPECT_EQ(got.speed, want.speed);
    EXPECT_EQ(got.requests, want.requests);
    EXPECT_EQ(got.imports, want.imports);
    EXPECT_EQ(got.retry, want.retry);
}

// An omitted argument leaves that limit unset, which is not the same as Count::none(): both open
// as a blank field, but submitting a blank field gives none(). Requests come before speed here,
// while Opened lists speed before requests.
OldHostLimits limits_with(std::optional<std::uint32_t> connections, Count requests = {},
                          Speed speed = {}, std::optional<std::uint32_t> imports = {},
                          Count retry = {}) {
    OldHostLimits limits;
    limits.connections = connections;
    limits.requestsPerSecond = requests;
    limits.speedLimit = std::move(speed);
    limits.hostImports = imports;
    limits.retryWaitSeconds = retry;
    return limits;
}

TEST(OldHostLimitsStep, OpensOnTheLimitsItIsGiven) {
    using P = OldHostLimitsPreset;
    // The preset is recognised from the values. One connection with 2 requests a second is Gentle;
    // with 3 it matches no preset, so the form opens as Custom with Advanced shown. A retry wait
    // of 30 or 2 imports keeps Normal but still opens Advanced, since no preset line would reveal
    // that value. The speed "off" counts as Normal and stays as text, whereas "OFF" makes the form
    // Custom.
    const std::vector<std::pair<OldHostLimits, Opened>> cases = {
        {OldHostLimits{}, {P::Normal, false, "2", "", "", "1", ""}},
        {limits_with(1, Count::of(2)), {P::Gentle, false, "1", "", "2", "1", ""}},
        {limits_with(1, Count::of(3)), {P::Custom, true, "1", "", "3", "1", ""}},
        {limits_with({}, {}, {}, {}, Count::of(30)), {P::Normal, true, "2", "", "", "1", "30"}},
        {limits_with({}, {}, {}, 2), {P::Normal, true, "2", "", "", "2", ""}},
        {limits_with(1, Count::of(1), Speed::of("1M")),
         {P::VeryGentle, false, "1", "1M", "1", "1", ""}},
        {limits_with({}, {}, Speed::of("off")), {P::Normal, false, "2", "off", "", "1", ""}},
        {limits_with({}, {}, Speed::of("OFF")), {P::Custom, true, "2", "OFF", "", "1", ""}},
        {limits_with({}, Count::none(), Speed::none(), {}, Count::none()),
         {P::Normal, false, "2", "", "", "1", ""}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The row number is the only label these cases have, so the trace carries it into each
        // failure.
        SCOPED_TRACE(i);
        OldHostLimitsForm form = build_old_host_limits_step(cases[i].first);
        expect_opened(form, cases[i].second);
        EXPECT_EQ(focused_field_kind(form.focus), kLimitsPresetField);
        // The focus list holds the preset and Advanced fields, 2 in all, and gains the five value
        // fields when Advanced is shown, making 7.
        EXPECT_EQ(form.focus.kinds.size(), cases[i].second.advanced ? 7u : 2u);
    }
}

TEST(OldHostLimitsStep, ValidatesEachValueField) {
    struct Case {
        std::uint8_t kind;
        std::string text;
        // A row sets a value or an error, or neither. Neither means the input is accepted without
        // yielding a number: a blank optional limit, a speed text, or the preset field, which has
        // no number to check.
        std::optional<std::uint32_t> value;
        std::optional<std::string> error;
    };
    const std::string connections = "Connections at once is a whole number from 1 to 8";
    const std::string requests =
        "Requests a second is a whole number from 1 to 20; leave it blank for no limit";
    const std::string imports = "Imports at once is a whole number from 1 to 4";
    const std::string retry =
        "Retry wait is seconds such as 30s or 2m, up to 10m; leave it blank for the built-in "
        "wait";
    // The rows sit on both sides of each bound: 10m is 10 * 60 = 600 seconds and passes, while 11m
    // is 660 and fails. Twenty nines exceed even 64 bits and must give the ordinary range error
    // instead of wrapping into range. A plus sign is accepted for connections but refused for the
    // retry wait.
    const std::vector<Case> cases = {
        {kLimitsConnectionsField, " 8 ", 8, {}},
        {kLimitsConnectionsField, "+3", 3, {}},
        {kLimitsConnectionsField, "9", {}, connections},
        {kLimitsConnectionsField, "-1", {}, connections},
        {kLimitsConnectionsField, "", {}, connections},
        {kLimitsConnectionsField, "2x", {}, connections},
        {kLimitsConnectionsField, "99999999999999999999", {}, connections},
        {kLimitsRequestsField, "", {}, {}},
        {kLimitsRequestsField, "20", 20, {}},
        {kLimitsRequestsField, "21", {}, requests},
        {kLimitsImportsField, "4", 4, {}},
        {kLimitsImportsField, "", {}, imports},
        {kLimitsImportsField, "0", {}, imports},
        {kLimitsRetryWaitField, "", {}, {}},
        {kLimitsRetryWaitField, "10m", 600, {}},
        {kLimitsRetryWaitField, "30s", 30, {}},
        {kLimitsRetryWaitField, "45", 45, {}},
        {kLimitsRetryWaitField, "11m", {}, retry},
        {kLimitsRetryWaitField, "0s", {}, retry},
        {kLimitsRetryWaitField, "-5", {}, retry},
        {kLimitsRetryWaitField, "1.5m", {}, retry},
        {kLimitsRetryWaitField, "+5", {}, retry},
        {kLimitsRetryWaitField, "m", {}, retry},
        {kLimitsRetryWaitField, "99999999999999999999m", {}, retry},
        {kLimitsSpeedField, "anything at all", {}, {}},
        {kLimitsPresetField, "", {}, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.kind) + " " + test.text);
        // A new form for each row keeps the text of an earlier row from affecting the check.
        OldHostLimitsForm form = build_old_host_limits_step({});
        FormTextField field = make_text_field(test.text);
        // The text is put straight into the field, so no key handling runs and the check is tested
        // alone. The preset field takes no text and leaves the form as built.
        switch (test.kind) {
            case kLimitsConnectionsField:
                form.connections = field;
                break;
            case kLimitsRequestsField:
                form.requests_per_second = field;
                break;
            case kLimitsImportsField:
                form.host_imports = field;
                break;
            case kLimitsRetryWaitField:
                form.retry_wait = field;
                break;
            case kLimitsSpeedField:
                form.speed_limit = field;
                break;
            default:
                break;
        }
        LimitCheck check = validate_old_host_limit(form, test.kind);
        EXPECT_EQ(check.value, test.value);
        EXPECT_EQ(check.error, test.error);
        // This shortcut gives an empty result for a blank field and for a wrong one alike; only
        // the check's error tells them apart.
        EXPECT_EQ(old_host_limit_value(form, test.kind), test.value);
    }
}

// Only for keys that leave the step open: a key that ends it fails the expectation, though the
// keys after it are still sent.
void press(OldHostLimitsForm& form, std::vector<KeyEvent> keys) {
    for (const KeyEvent& key : keys) {
        EXPECT_EQ(handle_old_host_limits_key(form, key).end, LimitsStepEnd::Stay);
    }
}

TEST(OldHostLimitsStep, PresetKeysFillTheValuesAndCustomKeepsThem) {
    OldHostLimitsForm form = build_old_host_limits_step({});
    // The form opens focused on the preset field with Normal chosen, so two steps down reach
    // VeryGentle, and its values replace the old texts at once.
    press(form, {make_key(KeyCode::Down), make_key(KeyCode::Down)});
    expect_opened(form, {OldHostLimitsPreset::VeryGentle, false, "1", "1M", "1", "1", ""});
    press(form, {make_key(KeyCode::Down), make_key(KeyCode::Down)});  // no wrap past Custom
    // Custom brings no values of its own. The texts filled in by VeryGentle stay as a starting
    // point, and Advanced stays hidden.
    expect_opened(form, {OldHostLimitsPreset::Custom, false, "1", "1M", "1", "1", ""});
    // Three steps lead from Custom back to Normal; the fourth shows that the list does not wrap at
    // the top either.
    press(form, {make_key(KeyCode::Up), make_key(KeyCode::Up), make_key(KeyCode::Up),
                 make_key(KeyCode::Up)});
    expect_opened(form, {OldHostLimitsPreset::Normal, false, "2", "", "", "1", ""});
}

TEST(OldHostLimitsStep, AdvancedTogglesAndTypingMakesTheValuesCustom) {
    OldHostLimitsForm form = build_old_host_limits_step({});
    press(form, {make_key(KeyCode::Tab), make_char_key(U' ')});
    EXPECT_TRUE(advanced_shown(form));
    EXPECT_EQ(focused_field_kind(form.focus), kLimitsAdvancedField);
    // The arrows work on the Advanced field as well as Space does: Up hides the values and Down
    // shows them again. Tab can reach the connections field only while they are shown.
    press(form, {make_key(KeyCode::Up)});
    EXPECT_FALSE(advanced_shown(form));
    press(form, {make_key(KeyCode::Down), make_key(KeyCode::Tab)});
    EXPECT_EQ(focused_field_kind(form.focus), kLimitsConnectionsField);

    // Typing the very value the preset holds still makes it Custom.
    press(form, {make_key(KeyCode::Backspace), make_char_key(U'2')});
    EXPECT_EQ(form.connections.text, "2");
    EXPECT_EQ(selected_preset(form), OldHostLimitsPreset::Custom);

    // Hiding Advanced from the preset field keeps the focus there.
    form = build_old_host_limits_step({});
    set_advanced_visibility(form, true);
    // Hiding Advanced takes the focused field out of the focus list, so the focus has to move to a
    // field that is still there.
    focus_field_kind(form.focus, kLimitsRetryWaitField);
    set_advanced_visibility(form, false);
    EXPECT_EQ(focused_field_kind(form.focus), kLimitsPresetField);
}

TEST(OldHostLimitsStep, LeavingAFieldMarksItAndSubmitFocusesTheFirstError) {
    OldHostLimitsForm form = build_old_host_limits_step({});
    set_advanced_visibility(form, true);
    focus_field_kind(form.focus, kLimitsConnectionsField);
    // Tab is what triggers the check. The 9 is one above the limit, yet the error does not hold
    // the focus back: it still moves on to the speed field.
    press(form, {make_key(KeyCode::Backspace), make_char_key(U'9'), make_key(KeyCode::Tab)});
    EXPECT_EQ(find_field_error(form.errors, kLimitsConnectionsField),
              "Connections at once is a whole number from 1 to 8");
    EXPECT_EQ(focused_field_kind(form.focus), kLimitsSpeedField);

    // Building the form accepts values out of range, here 9 connections (at most 8) and 700
    // seconds (at most 600). They are refused only when checked.
    form = build_old_host_limits_step(limits_with(9, {}, {}, {}, Count::of(700)));
    ASSERT_TRUE(advanced_shown(form));
    // Hidden again on purpose: Enter must bring the wrong fields back into view, or the user could
    // not see why the step stays.
    set_advanced_visibility(form, false);
    EXPECT_EQ(handle_old_host_limits_key(form, make_key(KeyCode::Enter)).end, LimitsStepEnd::Stay);
    EXPECT_TRUE(advanced_shown(form));
    EXPECT_EQ(focused_field_kind(form.focus), kLimitsConnectionsField);
    // Submitting records an error for every wrong field, though only the first gets the focus.
    EXPECT_EQ(form.errors.entries.size(), 2u);
    EXPECT_TRUE(find_field_error(form.errors, kLimitsRetryWaitField).has_value());
}

TEST(OldHostLimitsStep, SubmitHandsBackEveryLimit) {
    OldHostLimitsForm form =
        build_old_host_limits_step(limits_with(3, {}, Speed::of(" 512k "), 2, Count::of(120)));
    LimitsStepResult result = handle_old_host_limits_key(form, make_key(KeyCode::Enter));
    ASSERT_EQ(result.end, LimitsStepEnd::Done);
    // Blanks around the speed are trimmed, and the requests limit that was never set comes back as
    // an explicit none().
    EXPECT_EQ(result.limits, limits_with(3, Count::none(), Speed::of("512k"), 2, Count::of(120)));

    form = build_old_host_limits_step(limits_with({}, {}, Speed::of("off")));
    result = handle_old_host_limits_key(form, make_key(KeyCode::Enter));
    ASSERT_EQ(result.end, LimitsStepEnd::Done);
    // The text "off" becomes none(), and the limits left unset come back as the 2 connections and
    // 1 import the form displayed.
    EXPECT_EQ(result.limits, limits_with(2, Count::none(), Speed::none(), 1, Count::none()));
}

TEST(OldHostLimitsStep, EscGoesBackCtrlCCancelsReleasesAreIgnored) {
    OldHostLimitsForm form = build_old_host_limits_step({});
    EXPECT_EQ(handle_old_host_limits_key(form, make_key(KeyCode::Esc)).end, LimitsStepEnd::Back);
    EXPECT_EQ(handle_old_host_limits_key(form, make_char_key(U'c', kControl)).end,
              LimitsStepEnd::Cancel);
    // This form is valid, so a press of Enter would submit it. Staying shows that the release was
    // ignored.
    KeyEvent release = make_key(KeyCode::Enter);
    release.kind = KeyKind::Release;
    EXPECT_EQ(handle_old_host_limits_key(form, release).end, LimitsStepEnd::Stay);
}

TEST(OldHostLimitsStep, PastesGoOnlyToValueFields) {
    OldHostLimitsForm form = build_old_host_limits_step({});
    // The preset field has the focus, so the paste is dropped and does not end up in the hidden
    // connections field.
    handle_old_host_limits_paste(form, "3");
    expect_opened(form, {OldHostLimitsPreset::Normal, false, "2", "", "", "1", ""});
    set_advanced_visibility(form, true);
    focus_field_kind(form.focus, kLimitsSpeedField);
    // The line break at the end of the paste is removed, and pasting counts as editing, so the
    // preset becomes Custom.
    handle_old_host_limits_paste(form, "1M\r\n");
    expect_opened(form, {OldHostLimitsPreset::Custom, true, "2", "1M", "", "1", ""});
}

TEST(OldHostLimitsStep, DrawsOnlyTheListedFields) {
    OldHostLimitsForm form = build_old_host_limits_step({});
    FormText text;
    draw_old_host_limits_fields(form, text, 80);
    ASSERT_EQ(text.lines.size(), 10u);
    // The title of the focused field is in its second span, while that of a field without focus,
    // such as Advanced below, is in the first.
    EXPECT_EQ(text.lines[0].spans[1].text, "How gently should we copy? (up/down to choose)");
    EXPECT_EQ(text.lines[1].spans[0].text,
              "  (•) Normal: 2 connections at once, no speed or request limit");
    EXPECT_EQ(text.lines[6].spans[0].text, "  Advanced: each value (up/down or Space)");
    EXPECT_EQ(text.lines[8].spans[0].text, "  ( ) Shown: set each value");

    set_advanced_visibility(form, true);
    focus_field_kind(form.focus, kLimitsConnectionsField);
    FormText shown;
    draw_old_host_limits_fields(form, shown, 80);
    EXPECT_EQ(shown.lines[10].spans[1].text, "Connections at once (1-8)");
    EXPECT_EQ(shown.lines[11].spans[0].text, "  > 2");
    ASSERT_TRUE(shown.cursor.has_value());
    EXPECT_EQ(shown.cursor->line, 11u);
    // Counted from zero, the "  > " prefix fills columns 0 to 3 and the 2 is at column 4, so the
    // cursor stands just after it.
    EXPECT_EQ(shown.cursor->column, 5);
    // Each of the five value fields adds three lines, 10 + 15 = 25 in all.
    EXPECT_EQ(shown.lines.size(), 10u + 5 * 3);
}

}  // namespace
}  // namespace limits_test
}  // namespace harbrix::tui
