// The `repository` writes. A selection is made at once, as the platform's own hand-off flow
// expects; re-reading a selection and revoking a connection go through the write gate and
// answer in the group's envelope, except that a sent resync prints the snapshot it took.

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/repository_connections.hpp"
#include "api/render_error.hpp"
#include "cli/tree/repository.hpp"
#include "commands/common/company_client.hpp"
#include "commands/repository/repository.hpp"
#include "core/optional_text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace repository_writes {
namespace {

// Both gated writes pass this kind to the tagged envelope. The selection and a sent resync print
// under kinds of their own, `selection` and `snapshot`.
constexpr std::string_view kRepositoryWrite = "repository-write";

// Names no connection, unlike the resync's description, which is formatted with its selection;
// here the connection appears in the failure message instead.
constexpr Layout kRevokeDescription =
    "Revoke this GitHub connection. Applications bound to its selections stop deploying.";

// A selection without a branch shows `(default)`, and an empty config path is left off the line.
// Branch `main` with config `deploy.yml` gives `  branch main  config deploy.yml`; with neither,
// the line is `  branch (default)`. The uuid is printed twice so that the closing command can be
// copied with its `--selection` value filled in.
Text selection_text(const api::HostingRepositorySelectionData& selection) {
    Text branch_line = text::format("  branch {}", selection.branch.value_or("(default)"));
    if (!selection.configPath.empty()) branch_line += text::format("  config {}", selection.configPath);
    return text::format(
        "  selection {}  {}/{}\n{}\n  bind it with: harbrix application source-bind <env> <app> "
        "--selection {}",
        selection.uuid, selection.owner, selection.name, branch_line, selection.uuid);
}

}  // namespace
}  // namespace repository_writes

Status run_repository_select(platform::Context& context, const GlobalOptions& globals,
                             const cli::repository::Select& args) {
    using namespace repository_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    api::SelectHostingRepositoryConnectionRequest body;
    body.branch = trim_optional_owned_text(args.branch);
    body.configPath = trim_optional_owned_text(args.config_path);
    body.repositoryId = args.repository;
    // The path values come first, then an empty query, so that the body lands in the fourth
    // argument.
    auto selection = client::call<operations::HostingRepositoryConnectionSelect>(
        open.client, {open.company, args.connection}, {}, &body);
    if (!selection) {
        return render_api_error(selection.error(),
                                failure_format("the selection on connection {}", args.connection));
    }
    // Sent without the gate, and a write all the same: the selection is made.
    return print_answer(context, output_mode(globals.json),
                        Json{{"kind", "selection"},
                             {"selection", json::to_json_value(*selection)}},
                        selection_text(*selection), CarriedOut::Change);
}

Status run_repository_resync(platform::Context& context, const GlobalOptions& globals,
                             const cli::repository::Resync& args) {
    using namespace repository_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const OutputMode mode = output_mode(globals.json);
    // The gate gets the description, a callback that sends and a callback that prints. Both
    // callbacks capture by reference, so `open`, `mode` and `args` have to stay alive until the
    // gate is finished with them; they belong to this call or its caller, which covers a gate that
    // runs them before it returns.
    return run_gated_write(
        context, globals, text::format("Re-read selection {}'s repository now.", args.selection),
        [&]() -> Result<api::HostingSourceSnapshotData> {
            auto snapshot = client::call<operations::HostingRepositoryConnectionResync>(
                open.client, {open.company, args.connection, args.selection});
            // The rendered error is returned as the callback's failed Result, so it reaches the
            // gate rather than leaving this command directly, as it does in the select.
            if (!snapshot) {
                return render_api_error(snapshot.error(),
                                        failure_format("the resync of selection {}", args.selection));
            }
            // `*snapshot` is an lvalue, so without the move the whole snapshot would be copied
            // into the Result.
            return std::move(*snapshot);
        },
        [&](const WriteOutcome<api::HostingSourceSnapshotData>& outcome) -> Status {
            // A sent resync answers with the snapshot alone: it is what the user asked to see.
            if (!outcome.is_sent()) {
                // The shared printer takes two converters for a sent result. On this branch
                // nothing was sent, so there is no snapshot to convert and both return blanks.
                return print_kind_tagged_write_outcome(
                    context, mode, kRepositoryWrite, outcome,
                    [](const api::HostingSourceSnapshotData&) { return Json(); },
                    [](const api::HostingSourceSnapshotData&) { return Text(); });
            }
            // Read only past the check above: the snapshot comes from the send callback, so an
            // unsent outcome has none to give.
            const api::HostingSourceSnapshotData& snapshot = outcome.result();
            // Commit `4f2a` of `team/shop` prints as `  team/shop@4f2a  fetched ` and the time.
            // What was carried out is taken from the outcome, where the ungated select has to
            // state `CarriedOut::Change` itself.
            return print_answer(
                context, mode,
                Json{{"kind", "snapshot"}, {"snapshot", json::to_json_value(snapshot)}},
                text::format("  {}/{}@{}  fetched {}", snapshot.owner, snapshot.name,
                             snapshot.commitSha, snapshot.fetchedAt),
                outcome.carried_out());
        });
}

Status run_repository_revoke(platform::Context& context, const GlobalOptions& globals,
                             const cli::repository::Revoke& args) {
    using namespace repository_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals, kRevokeDescription,
        [&]() -> Result<api::MessageData> {
            // Path values alone: the revocation sends neither query nor body.
            auto revoked = client::call<operations::HostingRepositoryConnectionRevoke>(
                open.client, {open.company, args.connection});
            if (!revoked) {
                return render_api_error(
                    revoked.error(),
                    failure_format("the revocation of connection {}", args.connection));
            }
            return std::move(*revoked);
        },
        [&](const WriteOutcome<api::MessageData>& outcome) {
            // The answer is a bare message, so the JSON form wraps it with the shared message
            // helper and the text form indents it by two spaces.
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), kRepositoryWrite, outcome,
                [](const api::MessageData& answer) { return write_message_data_json(answer.message); },
                [](const api::MessageData& answer) { return text::format("  {}", answer.message); });
        });
}

}  // namespace harbrix
