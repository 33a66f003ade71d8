#pragma once
// The one road of the operators' repair writes, which are reviewed before they are confirmed.
//
// A reviewed repair write runs one of three ways. With neither --dry-run nor --confirm the API
// is asked for a review (mode "dry-run"), which records nothing and answers what a confirmation
// would do; the outcome is a sent one whose description starts with "review: ". --dry-run
// sends nothing, also alongside --confirm. --confirm alone sends mode "confirm". Nothing of a
// review is kept or compared: the operator passes its digest back on the confirming run, and
// whether it is missing or stale is the API's to say.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "model/operator/write_mode.hpp"
#include "output/json.hpp"
#include "output/text.hpp"
#include "platform/io.hpp"

namespace harbrix {

// What a repair call answered: the record as JSON, and the lines the text shows after the
// description.
struct RepairAnswer {
    Json result;
    std::vector<Text> lines;
};

// Sends the operation once in the mode given; its failure is already worded.
using RepairCall = std::function<Result<RepairAnswer>(api::PlatformWriteMode)>;

// Prints {"kind": "repair", "operation": label, "outcome": ...} or the outcome's text.
Status run_reviewed_repair_write(platform::Context& context, const GlobalOptions& globals, std::string_view label,
                                 Text description, const RepairCall& call);

}  // namespace harbrix
