#pragma once
// The form step that sets how hard a copy may press on an old host: a preset, and each value
// under a collapsible Advanced part.
//
// The wizard loop hands this step its keys and pastes while the step is shown:
//
//   auto result = handle_old_host_limits_key(form, key);
//   switch (result.end) { case LimitsStepEnd::Done: answers.limits = result.limits; ... }

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/connections/old_host_limits.hpp"
#include "tui/form/choice.hpp"
#include "tui/form/form.hpp"
#include "tui/form/lines.hpp"
#include "tui/form/text.hpp"
#include "tui/keys.hpp"

namespace harbrix::tui {

using api::LimitSetting;
using api::make_old_host_limits_for_preset;
using api::OldHostLimits;
using api::OldHostLimitsPreset;

// A retry wait as written: ASCII digits, then "s" (seconds), "m" (minutes) or nothing
// (seconds). The command line and the limits step word their own refusals.
struct RetryWaitReading {
    enum class Outcome : std::uint8_t { Seconds, NotAWait, OutOfRange };
    Outcome outcome = Outcome::NotAWait;
    std::int64_t seconds = 0;
    // With OutOfRange: the number too large to hold, as "<digits>" or, when only the minutes
    // turned into seconds overflow, "<minutes>m".
    std::string out_of_range;
};
[[nodiscard]] RetryWaitReading read_retry_wait(std::string_view text);

// Field kinds of the step, in field order.
enum OldHostLimitsField : std::uint8_t {
    kLimitsPresetField = 0,
    kLimitsAdvancedField = 1,
    kLimitsConnectionsField = 2,
    kLimitsSpeedField = 3,
    kLimitsRequestsField = 4,
    kLimitsImportsField = 5,
    kLimitsRetryWaitField = 6,
};

struct OldHostLimitsForm {
    FormChoice preset;
    FormChoice advanced;  // (0, Hidden), (1, Shown)
    FormTextField connections;
    FormTextField speed_limit;
    FormTextField requests_per_second;
    FormTextField host_imports;
    FormTextField retry_wait;
    FormErrors errors;
    FormFocus focus;  // [0, 1] while Advanced is hidden, [0 .. 6] while shown
};

// The step opened on the limits the command already holds.
[[nodiscard]] OldHostLimitsForm build_old_host_limits_step(const OldHostLimits& limits);
// Writes every set member into its field, then clears the errors of the value fields.
void fill_limits_fields(OldHostLimitsForm& form, const OldHostLimits& limits);
void set_advanced_visibility(OldHostLimitsForm& form, bool shown);
[[nodiscard]] bool advanced_shown(const OldHostLimitsForm& form);
[[nodiscard]] OldHostLimitsPreset selected_preset(const OldHostLimitsForm& form);

// The number a value field holds (absent for a blank optional field) or why it is refused.
// Fields without a number to check give neither.
struct LimitCheck {
    std::optional<std::uint32_t> value;
    std::optional<std::string> error;
};
[[nodiscard]] LimitCheck validate_old_host_limit(const OldHostLimitsForm& form, std::uint8_t kind);
// The same with a refused value read as absent.
[[nodiscard]] std::optional<std::uint32_t> old_host_limit_value(const OldHostLimitsForm& form,
                                                                std::uint8_t kind);

// Validates the field being left, then moves the focus ring (wrapping). `direction` is
// FormKeyAction::Next or FormKeyAction::Previous.
void move_old_host_limits_focus(OldHostLimitsForm& form, FormKeyAction direction);

enum class LimitsStepEnd : std::uint8_t {
    Stay,    // the step goes on
    Done,    // every value is valid; `limits` holds them
    Back,    // Esc: back to the step before, values kept
    Cancel,  // Ctrl-C: the wizard is cancelled
};

struct LimitsStepResult {
    LimitsStepEnd end = LimitsStepEnd::Stay;
    OldHostLimits limits;
};

LimitsStepResult handle_old_host_limits_key(OldHostLimitsForm& form, const KeyEvent& key);
void handle_old_host_limits_paste(OldHostLimitsForm& form, std::string_view text);
// A typed byte that is not UTF-8 in a value: marked where it was typed, and the value refused
// until the mark is erased (insert_undecodable_mark).
void handle_old_host_limits_undecodable(OldHostLimitsForm& form);

// Appends the step's listed fields to the form text: label, options or value, error, blank.
// Returns the line after the focused field's last line, for the screen to keep it in view.
// `width` is the columns the text is drawn in.
std::size_t draw_old_host_limits_fields(const OldHostLimitsForm& form, FormText& text, std::uint16_t width);

}  // namespace harbrix::tui
