/*
 * Runs one repair call as a review, a dry run or a confirmed write, then prints the result. The
 * three ways meet in a single WriteOutcome, from which both the JSON value and the text are built,
 * so the two forms cannot disagree on what happened. A failed call returns early and prints no
 * outcome.
 */
#include "commands/platform/reviewed_repair.hpp"

#include <fmt/format.h>

#include <optional>
#include <utility>

#include "output/answer.hpp"
#include "output/text.hpp"
#include "write/gate.hpp"
#include "write/outcome.hpp"

namespace harbrix {

Status run_reviewed_repair_write(platform::Context& context, const GlobalOptions& globals, std::string_view label,
                                 Text description, const RepairCall& call) {
    // Empty until a branch fills it. Each branch either assigns it or returns, so the dereferences
    // below find a value.
    std::optional<WriteOutcome<RepairAnswer>> outcome;
    if (!globals.dry_run && !globals.confirm) {
        HARBRIX_TRY(RepairAnswer review, call(api::PlatformWriteMode::dry_run));
        // The API's review changed nothing.
        outcome = WriteOutcome<RepairAnswer>::sent(context, "review: " + description,
                                                   std::move(review), CarriedOut::Nothing);
    } else {
        // Reached only with at least one flag set, as the review has taken the case with neither.
        HARBRIX_TRY(WriteGate gate, decide_write_gate(globals.dry_run, globals.confirm));
        if (gate == WriteGate::DryRun) {
            outcome = WriteOutcome<RepairAnswer>::dry_run(std::move(description));
        } else {
            HARBRIX_TRY(RepairAnswer answer, call(api::PlatformWriteMode::confirm));
            outcome = WriteOutcome<RepairAnswer>::sent(context, std::move(description),
                                                       std::move(answer));
        }
    }
    Json value = Json::object();
    value["kind"] = "repair";
    value["operation"] = label;
    value["outcome"] = write_outcome_json(*outcome, [](const RepairAnswer& answer) { return answer.result; });
    Text text = write_outcome_text(*outcome, [](const RepairAnswer& answer) { return text::join(answer.lines, "\n"); });
    return print_answer(context, output_mode(globals.json), value, std::move(text),
                        outcome->carried_out());
}

}  // namespace harbrix
