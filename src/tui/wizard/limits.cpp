/*
 * Runs a form step in which a preset fills the value fields, and an edit of a value turns the
 * preset to Custom. Keys enter through handle_old_host_limits_key, which sorts them into focus
 * moves, submit, leaving and edits of the focused field; pastes and undecodable bytes have entry
 * points of their own. The fields hold plain text throughout, and submit turns that text into
 * limits once no check gives an error. The ring in form.focus.kinds decides which fields can be
 * reached and drawn, so it has to change together with the Advanced choice, which
 * set_advanced_visibility does.
 */
#include "tui/wizard/limits.hpp"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <limits>
#include <type_traits>

#include "core/utf8.hpp"

namespace harbrix::tui {
namespace wizard_limits {
namespace {

constexpr std::uint8_t kHidden = 0;
constexpr std::uint8_t kShown = 1;
// The two focus rings hold OldHostLimitsField values, so a new or renumbered field kind has to be
// entered here too.
constexpr std::array<std::uint8_t, 2> kHiddenRing{0, 1};
constexpr std::array<std::uint8_t, 7> kShownRing{0, 1, 2, 3, 4, 5, 6};

// Tried in this order when the step opens. Custom is left out because it is the answer when none
// of these match.
constexpr std::array<OldHostLimitsPreset, 3> kMatchablePresets{
    OldHostLimitsPreset::Normal, OldHostLimitsPreset::Gentle, OldHostLimitsPreset::VeryGentle};

// In field order.
const std::array<std::string, 7>& field_labels() {
    // Indexed by field kind, so the order must follow OldHostLimitsField. The array is static
    // because three labels are formatted at run time, which then happens once, on the first call.
    static const std::array<std::string, 7> labels{
        "How gently should we copy? (up/down to choose)",
        "Advanced: each value (up/down or Space)",
        fmt::format("Connections at once ({})", api::range_text(api::kConnectionsRange)),
        "Speed limit, such as 1M or '08:00,512k 23:00,off' (blank for none)",
        fmt::format("Requests a second ({}, blank for none)", api::range_text(api::kRequestsPerSecondRange)),
        fmt::format("Imports at once to this host ({})", api::range_text(api::kHostImportsRange)),
        "Retry wait, such as 30s or 2m (blank for the built-in wait)",
    };
    return labels;
}

std::string retry_wait_message() {
    return fmt::format("Retry wait is seconds such as 30s or 2m, up to {}; leave it blank for the built-in wait",
                       api::longest_retry_wait_text());
}

// The name opens the refusal message. With blank_is_none a blank field passes with no value;
// without it a blank field is refused like any other text that is not a number.
struct WholeNumberRule {
    std::string_view name;
    api::LimitRange range;
    bool blank_is_none;
};

const WholeNumberRule kConnectionsRule{"Connections at once", api::kConnectionsRange, false};
const WholeNumberRule kRequestsRule{"Requests a second", api::kRequestsPerSecondRange, true};
const WholeNumberRule kImportsRule{"Imports at once", api::kHostImportsRange, false};

// For the form and for its const view alike.
template <typename Form>
auto* value_field(Form& form, std::uint8_t kind) {
    using Field = std::conditional_t<std::is_const_v<Form>, const FormTextField, FormTextField>;
    // A typed null, because the deduced return type must be the same pointer type in every branch
    // and a bare nullptr would not fit it.
    Field* none = nullptr;
    switch (kind) {
        case kLimitsConnectionsField:
            return &form.connections;
        case kLimitsSpeedField:
            return &form.speed_limit;
        case kLimitsRequestsField:
            return &form.requests_per_second;
        case kLimitsImportsField:
            return &form.host_imports;
        case kLimitsRetryWaitField:
            return &form.retry_wait;
        default:
            // Preset and Advanced are choices without a text field; callers take null to mean
            // there is nothing to edit.
            return none;
    }
}

std::string trimmed(const FormTextField& field) {
    return std::string(utf8::trim_white_space(field.text));
}

// A signed 64-bit decimal integer with an optional sign, nothing else.
std::optional<std::int64_t> parse_whole_number(std::string_view text) {
    bool negative = false;
    // The sign is taken off by hand, since std::from_chars reads no plus sign, and no minus sign
    // for an unsigned target. Just one is removed, so "+5" gives 5 while "+-5" is refused.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // Stopping early counts as a failure too: "12x" parses as 12 but leaves `end` before the x.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (negative) {
        // The negative side reaches one further than the positive one. That single magnitude, kMax
        // + 1, does not fit a signed 64-bit integer, so it is answered with min() directly instead
        // of being cast and negated.
        if (magnitude > kMax + 1) {
            return std::nullopt;
        }
        return magnitude == kMax + 1 ? std::numeric_limits<std::int64_t>::min()
                                     : -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude > kMax) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(magnitude);
}

LimitCheck check_whole_number(const FormTextField& field, const WholeNumberRule& rule) {
    std::string text = trimmed(field);
    // Leaves both members empty, which callers read as a valid "no limit". A blank field under a
    // rule without blank_is_none goes on to the parser, which refuses empty text.
    if (text.empty() && rule.blank_is_none) {
        return {};
    }
    auto number = parse_whole_number(text);
    // The range is checked on the 64-bit number, before the cast to 32 bits: 4294967297 cast first
    // would turn into 1.
    if (!number || *number < rule.range.lowest || *number > rule.range.highest) {
        std::string_view tail = rule.blank_is_none ? "; leave it blank for no limit" : "";
        return {std::nullopt, fmt::format("{} is a whole number from {} to {}{}", rule.name,
                                          rule.range.lowest, rule.range.highest, tail)};
    }
    return {static_cast<std::uint32_t>(*number), std::nullopt};
}

LimitCheck check_retry_wait(const FormTextField& field) {
    std::string text = trimmed(field);
    if (text.empty()) {
        return {};
    }
    RetryWaitReading reading = read_retry_wait(text);
    // Text that is no wait, a number too large to hold and a wait outside the range all get the
    // same message, which names the longest wait.
    if (reading.outcome != RetryWaitReading::Outcome::Seconds ||
        reading.seconds < api::kRetryWaitSecondsRange.lowest || reading.seconds > api::kRetryWaitSecondsRange.highest) {
        return {std::nullopt, retry_wait_message()};
    }
    return {static_cast<std::uint32_t>(reading.seconds), std::nullopt};
}

// The speed text as a limit: none when blank or exactly "off".
LimitSetting<std::string> speed_setting(const FormTextField& field) {
    std::string text = trimmed(field);
    // Compared after trimming and with case: " off " means none, while "Off" is kept as the text
    // of the limit.
    if (text.empty() || text == "off") {
        return LimitSetting<std::string>::none();
    }
    return LimitSetting<std::string>::of(std::move(text));
}

// A failed check has no value either and would come out as an explicit none here, so callers must
// rule out check.error first.
LimitSetting<std::uint32_t> optional_number_setting(const LimitCheck& check) {
    if (check.value) {
        return LimitSetting<std::uint32_t>::of(*check.value);
    }
    return LimitSetting<std::uint32_t>::none();
}

// Compares what the fields would give, not their raw text, so " 2 " matches a preset of 2. Imports
// and retry wait take no part; build_old_host_limits_step looks at those two itself.
bool form_matches_preset(const OldHostLimitsForm& form, OldHostLimitsPreset preset) {
    OldHostLimits wanted = make_old_host_limits_for_preset(preset);
    LimitCheck connections = check_whole_number(form.connections, kConnectionsRule);
    if (connections.error || connections.value != wanted.connections) {
        return false;
    }
    if (speed_setting(form.speed_limit) != wanted.speedLimit) {
        return false;
    }
    LimitCheck requests = check_whole_number(form.requests_per_second, kRequestsRule);
    if (requests.error) {
        return false;
    }
    return optional_number_setting(requests) == wanted.requestsPerSecond;
}

void set_text(FormTextField& field, std::string text) {
    // Replaces the whole field, not only its text, so nothing of the field's former state is
    // carried over.
    field = make_text_field(text);
}

void set_preset(OldHostLimitsForm& form, OldHostLimitsPreset preset) {
    // The option values given to form.preset in build_old_host_limits_step must equal the enum's
    // numbers, because this cast and the one in selected_preset translate between them.
    select_choice_value(form.preset, static_cast<std::uint8_t>(preset));
}

// Validates a field and records or clears its error; true when it is fine.
bool check_and_mark(OldHostLimitsForm& form, std::uint8_t kind) {
    LimitCheck check = validate_old_host_limit(form, kind);
    bool fine = !check.error.has_value();
    set_field_error(form.errors, kind, std::move(check.error));
    return fine;
}

LimitsStepResult submit(OldHostLimitsForm& form) {
    std::optional<std::uint8_t> first_error;
    // Walks the kinds from Connections to Retry wait, which relies on their numbers being
    // contiguous. It does not stop at the first error, so all refused fields are marked in one go.
    for (std::uint8_t kind = kLimitsConnectionsField; kind <= kLimitsRetryWaitField; ++kind) {
        // check_and_mark has to stand first: after an error was found, the other order would skip
        // the remaining checks.
        if (!check_and_mark(form, kind) && !first_error) {
            first_error = kind;
        }
    }
    if (first_error) {
        // Opened before the focus moves, because the hidden ring holds only Preset and Advanced
        // and a refused value field would not be in it.
        set_advanced_visibility(form, true);
        focus_field_kind(form.focus, *first_error);
        return {};
    }
    LimitsStepResult result;
    result.end = LimitsStepEnd::Done;
    // No check gave an error at this point, so a missing value can only mean a blank optional
    // field. That is what lets optional_number_setting turn it into an explicit none.
    result.limits.connections = validate_old_host_limit(form, kLimitsConnectionsField).value;
    result.limits.hostImports = validate_old_host_limit(form, kLimitsImportsField).value;
    result.limits.requestsPerSecond =
        optional_number_setting(validate_old_host_limit(form, kLimitsRequestsField));
    result.limits.retryWaitSeconds =
        optional_number_setting(validate_old_host_limit(form, kLimitsRetryWaitField));
    result.limits.speedLimit = speed_setting(form.speed_limit);
    return result;
}

// Choosing a preset fills the values it stands for; Custom keeps what the fields hold.
void handle_preset_key(OldHostLimitsForm& form, const KeyEvent& key) {
    if (!move_form_choice(form.preset, key)) {
        return;
    }
    auto preset = selected_preset(form);
    if (preset != OldHostLimitsPreset::Custom) {
        // Overwrites the fields the preset sets; a member the preset leaves unset keeps the text
        // the user had there.
        fill_limits_fields(form, make_old_host_limits_for_preset(preset));
    }
}

// Space toggles the advanced values; the arrows choose Hidden or Shown.
void handle_advanced_key(OldHostLimitsForm& form, const KeyEvent& key) {
    if (is_typed_char(key) && key.ch == U' ') {
        set_advanced_visibility(form, !advanced_shown(form));
    } else if (move_form_choice(form.advanced, key)) {
        // The key has already changed the choice. The call is still needed to rebuild the focus
        // ring, or the drawn fields would not follow the choice.
        set_advanced_visibility(form, selected_choice_value(form.advanced) == kShown);
    }
}

// An edit of a value makes the limits custom.
void handle_value_key(OldHostLimitsForm& form, std::uint8_t kind, const KeyEvent& key) {
    FormTextField* field = value_field(form, kind);
    if (field == nullptr) {
        return;
    }
    // The edit says whether it changed the text: a copy of the whole field per key would make
    // a paste typed out key by key cost the square of its length.
    if (apply_text_field_key(*field, key)) {
        // A key that changes no text leaves the chosen preset alone. An error already shown for
        // the field also stays, until the field is checked again or filled.
        set_preset(form, OldHostLimitsPreset::Custom);
    }
}

void handle_field_key(OldHostLimitsForm& form, const KeyEvent& key) {
    std::uint8_t kind = focused_field_kind(form.focus);
    if (kind == kLimitsPresetField) {
        handle_preset_key(form, key);
    } else if (kind == kLimitsAdvancedField) {
        handle_advanced_key(form, key);
    } else {
        handle_value_key(form, kind, key);
    }
}

}  // namespace
}  // namespace wizard_limits

// Takes off at most one unit letter, then wants nothing but digits: "2m" gives 120 seconds, "30s"
// and "30" both give 30, and "s", "1 m" or "5ms" are not a wait. Spaces are not trimmed here;
// check_retry_wait does that before it calls.
RetryWaitReading read_retry_wait(std::string_view text) {
    std::string_view number = text;
    std::int64_t factor = 1;
    if (!number.empty() && number.back() == 'm') {
        factor = 60;
        number.remove_suffix(1);
    } else if (!number.empty() && number.back() == 's') {
        number.remove_suffix(1);
    }
    RetryWaitReading reading;
    // Looked at before std::from_chars, which would accept the minus sign of "-5" for a signed
    // target.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) {
        return reading;
    }
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        reading.outcome = RetryWaitReading::Outcome::OutOfRange;
        reading.out_of_range = std::string(number);
        return reading;
    }
    if (error != std::errc() || end != number.data() + number.size()) {
        return reading;
    }
    // Divides instead of multiplying, so that the test itself cannot overflow. With minutes the
    // largest value that fits is 153722867280912930. With a factor of 1 the test is never true,
    // which is why the text below can end in "m" without asking for the unit.
    if (value > std::numeric_limits<std::int64_t>::max() / factor) {
        reading.outcome = RetryWaitReading::Outcome::OutOfRange;
        reading.out_of_range = std::to_string(value) + "m";
        return reading;
    }
    reading.outcome = RetryWaitReading::Outcome::Seconds;
    reading.seconds = value * factor;
    return reading;
}

OldHostLimitsForm build_old_host_limits_step(const OldHostLimits& limits) {
    using namespace wizard_limits;
    OldHostLimitsForm form;
    form.preset =
        make_form_choice({0, "Normal: 2 connections at once, no speed or request limit"},
                         {{1, "Gentle: 1 connection, 2 requests a second"},
                          {2, "Very gentle: 1 connection, 1M a second, 1 request a second"},
                          {255, "Custom: the values under Advanced"}});
    form.advanced = make_form_choice({kHidden, "Hidden"}, {{kShown, "Shown: set each value"}});
    // Stands when neither the Normal preset nor `limits` sets the imports. The field may not stay
    // blank, since its rule refuses that.
    set_text(form.host_imports, "1");
    form.focus.kinds.assign(kHiddenRing.begin(), kHiddenRing.end());

    // Normal goes in first as the base and the given limits on top, so a member that `limits`
    // leaves unset shows Normal's value.
    fill_limits_fields(form, make_old_host_limits_for_preset(OldHostLimitsPreset::Normal));
    fill_limits_fields(form, limits);

    // The preset is worked out from the filled fields, so limits that happen to equal a preset
    // open on that preset. The first match wins.
    OldHostLimitsPreset matched = OldHostLimitsPreset::Custom;
    for (OldHostLimitsPreset preset : kMatchablePresets) {
        if (form_matches_preset(form, preset)) {
            matched = preset;
            break;
        }
    }
    set_preset(form, matched);
    // Advanced opens whenever the preset line would not tell the whole story: for custom values,
    // and for imports other than 1 or a retry wait, which the preset match does not look at.
    bool show = matched == OldHostLimitsPreset::Custom || form.host_imports.text != "1" ||
                !form.retry_wait.text.empty();
    set_advanced_visibility(form, show);
    return form;
}

void fill_limits_fields(OldHostLimitsForm& form, const OldHostLimits& limits) {
    using namespace wizard_limits;
    // A setting has three cases: unset leaves the field alone, a value writes its number, and an
    // explicit none empties the field. Emptying matters when a preset without a limit replaces one
    // that had it.
    auto fill_setting = [](FormTextField& field, const LimitSetting<std::uint32_t>& setting) {
        if (!setting.is_set()) {
            return;
        }
        set_text(field, setting.state == LimitSetting<std::uint32_t>::State::Value
                            ? std::to_string(setting.value)
                            : std::string());
    };
    if (limits.connections) {
        set_text(form.connections, std::to_string(*limits.connections));
    }
    if (limits.hostImports) {
        set_text(form.host_imports, std::to_string(*limits.hostImports));
    }
    fill_setting(form.requests_per_second, limits.requestsPerSecond);
    fill_setting(form.retry_wait, limits.retryWaitSeconds);
    if (limits.speedLimit.is_set()) {
        set_text(form.speed_limit,
                 limits.speedLimit.state == LimitSetting<std::string>::State::Value
                     ? limits.speedLimit.value
                     : std::string());
    }
    // Clears the errors of all value fields, including those whose text this call left as it was;
    // their next check brings the error back if it still holds.
    for (std::uint8_t kind = kLimitsConnectionsField; kind <= kLimitsRetryWaitField; ++kind) {
        set_field_error(form.errors, kind, std::nullopt);
    }
}

void set_advanced_visibility(OldHostLimitsForm& form, bool shown) {
    using namespace wizard_limits;
    select_choice_value(form.advanced, shown ? kShown : kHidden);
    // An empty ring has no focused kind to keep, so Preset stands in for it.
    std::uint8_t focused = form.focus.kinds.empty() ? std::uint8_t{kLimitsPresetField}
                                                    : focused_field_kind(form.focus);
    if (shown) {
        form.focus.kinds.assign(kShownRing.begin(), kShownRing.end());
    } else {
        form.focus.kinds.assign(kHiddenRing.begin(), kHiddenRing.end());
    }
    // The old index may lie past the end of the new ring: 6 is valid while shown, but the hidden
    // ring has two entries. It is set to 0 before the search for the kind that had the focus.
    form.focus.index = 0;
    focus_field_kind(form.focus, focused);
}

bool advanced_shown(const OldHostLimitsForm& form) {
    using namespace wizard_limits;
    return selected_choice_value(form.advanced) == kShown;
}

OldHostLimitsPreset selected_preset(const OldHostLimitsForm& form) {
    return static_cast<OldHostLimitsPreset>(selected_choice_value(form.preset));
}

LimitCheck validate_old_host_limit(const OldHostLimitsForm& form, std::uint8_t kind) {
    using namespace wizard_limits;
    // Comes before the number checks and covers every value field. For the speed limit it is the
    // one check made here, as that kind falls to the default branch below.
    if (const FormTextField* field = value_field(form, kind)) {
        if (std::optional<std::string> refused = text_field_refusal(*field)) return {std::nullopt, std::move(refused)};
    }
    switch (kind) {
        case kLimitsConnectionsField:
            return check_whole_number(form.connections, kConnectionsRule);
        case kLimitsRequestsField:
            return check_whole_number(form.requests_per_second, kRequestsRule);
        case kLimitsImportsField:
            return check_whole_number(form.host_imports, kImportsRule);
        case kLimitsRetryWaitField:
            return check_retry_wait(form.retry_wait);
        default:
            return {};
    }
}

std::optional<std::uint32_t> old_host_limit_value(const OldHostLimitsForm& form,
                                                  std::uint8_t kind) {
    // Blank and refused look the same to the caller; use validate_old_host_limit where the
    // difference matters.
    return validate_old_host_limit(form, kind).value;
}

void move_old_host_limits_focus(OldHostLimitsForm& form, FormKeyAction direction) {
    using namespace wizard_limits;
    // The check never holds the focus back: an error is recorded and the move goes ahead, so the
    // user can correct the fields in any order until submit.
    check_and_mark(form, focused_field_kind(form.focus));
    if (direction == FormKeyAction::Previous) {
        focus_previous_field(form.focus);
    } else {
        focus_next_field(form.focus);
    }
}

// Only a successful submit fills `limits`. Every other result carries a default-made one, so read
// it with Done alone. Back and Cancel leave the form untouched.
LimitsStepResult handle_old_host_limits_key(OldHostLimitsForm& form, const KeyEvent& key) {
    using namespace wizard_limits;
    // Without this a terminal that reports key releases would have each key acted on twice.
    if (key.kind == KeyKind::Release) {
        return {};
    }
    switch (FormKeyAction action = classify_form_key(key)) {
        case FormKeyAction::Next:
        case FormKeyAction::Previous:
            move_old_host_limits_focus(form, action);
            return {};
        case FormKeyAction::Submit:
            return submit(form);
        case FormKeyAction::Cancel:
            return {LimitsStepEnd::Back, {}};
        case FormKeyAction::Interrupt:
            return {LimitsStepEnd::Cancel, {}};
        case FormKeyAction::None:
            handle_field_key(form, key);
            return {};
    }
    return {};
}

void handle_old_host_limits_paste(OldHostLimitsForm& form, std::string_view text) {
    using namespace wizard_limits;
    FormTextField* field = value_field(form, focused_field_kind(form.focus));
    // A paste while Preset or Advanced has the focus is dropped.
    if (field == nullptr) {
        return;
    }
    // One copy for a whole paste is affordable, unlike one for each key. The comparison lets a
    // paste that changes nothing keep the preset.
    std::string before = field->text;
    insert_pasted_text(*field, text);
    if (field->text != before) {
        set_preset(form, OldHostLimitsPreset::Custom);
    }
    // A refusal shows at once instead of waiting for the focus to leave. Without one, an error
    // already on the field stays until the next check.
    if (std::optional<std::string> refused = text_field_refusal(*field)) {
        set_field_error(form.errors, focused_field_kind(form.focus), std::move(refused));
    }
}

void handle_old_host_limits_undecodable(OldHostLimitsForm& form) {
    using namespace wizard_limits;
    FormTextField* field = value_field(form, focused_field_kind(form.focus));
    if (field == nullptr) {
        return;
    }
    insert_undecodable_mark(*field);
    // Set without comparing texts, unlike for a paste: an undecodable byte counts as an edit in
    // any case.
    set_preset(form, OldHostLimitsPreset::Custom);
    set_field_error(form.errors, focused_field_kind(form.focus), text_field_refusal(*field));
}

std::size_t draw_old_host_limits_fields(const OldHostLimitsForm& form, FormText& text, std::uint16_t width) {
    using namespace wizard_limits;
    std::uint8_t focused = focused_field_kind(form.focus);
    std::size_t focused_end = 0;
    // Goes through the focus ring rather than all kinds, so the values under Advanced are left out
    // while it is hidden.
    for (std::uint8_t kind : form.focus.kinds) {
        bool is_focused = kind == focused;
        form_label_line(text, field_labels().at(kind), is_focused);
        if (kind == kLimitsPresetField) {
            form_option_lines(text, form.preset);
        } else if (kind == kLimitsAdvancedField) {
            form_option_lines(text, form.advanced);
        } else {
            // value_field returns null only for kinds other than 2 to 6. Both rings hold nothing
            // beyond 0 to 6, and 0 and 1 are handled above.
            form_value_line(text, *value_field(form, kind), is_focused, width);
        }
        form_field_end(text, form.errors, kind, width);
        // Taken after form_field_end, so the field's error lines are counted in and stay in view
        // together with it.
        if (is_focused) focused_end = text.lines.size();
    }
    return focused_end;
}

}  // namespace harbrix::tui
