/*
 * Handles one runtime version line, addressed by type and line. The preview is a plain read that
 * prints the plan it gets. The four writes differ only in operation, parser and wording, so each
 * passes those to run_line_write, which opens the client and leaves the gate, the request file and
 * the call to run_reviewed_request_write. Control comes back once more to print the outcome.
 */
#include "commands/platform/runtime.hpp"

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "api/operations/platform_administration.hpp"
#include "cli/tree/platform.hpp"
#include "commands/platform/platform_client.hpp"
#include "commands/platform/reviewed_request.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "write/typed_output.hpp"

namespace harbrix {
namespace platform_runtime {
namespace {

// What tells the four writes apart. The description shows the type and line as typed; the
// path carries each encoded as one segment.
struct LineWrite {
    Layout verb;  // the description's first word
    // Names the request file in refusals about it, whereas `phrase` names the call in API
    // failures. It is a view, so it must refer to text that outlives the write; the handlers pass
    // literals.
    std::string_view file_word;
    Layout phrase;
};

// Op settles the endpoint and the path type, and Args can be any argument record with `type`,
// `line` and `file`. The parser must produce the request Op sends, because its result goes
// straight into the call as the body.
template <class Op, class Args, class Parse>
Status run_line_write(platform::Context& context, const GlobalOptions& globals, const Args& args,
                      const LineWrite& write, Parse&& parse) {
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // With the verb "Retire", type "python" and line "3.12", the description reads "Retire runtime
    // python 3.12 using the reviewed request file." The path lambda returns a Result as the callee
    // asks, but has no check of its own and cannot refuse.
    return run_reviewed_request_write<Op>(
        context, globals, client,
        text::format("{} runtime {} {} using the reviewed request file.", write.verb, args.type, args.line),
        {write.file_word, args.file}, std::forward<Parse>(parse),
        [&]() -> Result<typename Op::PathArgs> { return typename Op::PathArgs{args.type, args.line}; },
        write.phrase, [&context, mode = output_mode(globals.json)](const auto& outcome) {
            return print_typed_write_outcome(context, mode, outcome,
                                             [](const auto& record) { return json::to_json_value(record); });
        });
}

}  // namespace
}  // namespace platform_runtime

// A read, so neither --dry-run nor --confirm is consulted and the call is made at once.
Status run_runtime_versions_preview(platform::Context& context, const GlobalOptions& globals,
                                    const cli::platform_command::runtime_versions::Preview& args) {
    using namespace platform_runtime;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    auto plan = client::call<operations::PlatformRuntimeVersionEvacuation>(client, {args.type, args.line});
    if (!plan) return render_api_error(plan.error(), "the runtime evacuation plan");
    return print_read_api_document(context, output_mode(globals.json), json::to_json_value(*plan));
}

Status run_runtime_versions_state(platform::Context& context, const GlobalOptions& globals,
                                  const cli::platform_command::runtime_versions::State& args) {
    using namespace platform_runtime;
    // The braces fill a LineWrite in order: verb, file word, failure phrase. Operation and parser
    // are a pair and must be changed together.
    return run_line_write<operations::PlatformRuntimeVersionUpdate>(
        context, globals, args,
        {"State", "runtime state", "the runtime state"},
        api::parse_change_hosting_runtime_version_state_request);
}

Status run_runtime_versions_announce(platform::Context& context, const GlobalOptions& globals,
                                     const cli::platform_command::runtime_versions::Announce& args) {
    using namespace platform_runtime;
    return run_line_write<operations::PlatformRuntimeVersionAnnounce>(
        context, globals, args,
        {"Announce", "runtime announce", "the runtime announce"},
        api::parse_announce_hosting_runtime_version_notice_request);
}

Status run_runtime_versions_retire(platform::Context& context, const GlobalOptions& globals,
                                   const cli::platform_command::runtime_versions::Retire& args) {
    using namespace platform_runtime;
    // The command line gives only the type, the line and the file; the decision itself is taken
    // from the document.
    return run_line_write<operations::PlatformRuntimeVersionRetirement>(
        context, globals, args,
        {"Retire", "runtime retire", "the runtime retire"},
        api::parse_retire_hosting_runtime_version_request);
}

// One bounded batch; the result's `remaining` is reported, never acted on by running again.
Status run_runtime_versions_evacuate(platform::Context& context, const GlobalOptions& globals,
                                     const cli::platform_command::runtime_versions::Evacuate& args) {
    using namespace platform_runtime;
    return run_line_write<operations::PlatformRuntimeVersionEvacuate>(
        context, globals, args,
        {"Evacuate", "runtime evacuate", "the runtime evacuate"},
        api::parse_evacuate_hosting_runtime_version_request);
}

}  // namespace harbrix
