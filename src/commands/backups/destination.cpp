/*
 * Shows, records and removes the company's own backup destination. Showing is a plain read shared
 * by two commands. Recording gathers and checks its inputs, builds a description without the
 * secret key and a request body with it, and leaves the sending to run_gated_write. Removing
 * passes the gate itself, because its answer is built by hand from a text rather than from a
 * returned record. In both writes the description exists before the gate is reached, since the
 * gate is given it.
 */
#include "commands/backups/destination.hpp"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/backups.hpp"
#include "api/render_error.hpp"
#include "cli/tree/backup_destination.hpp"
#include "cli/inputs.hpp"
#include "commands/backups/backup_text.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "core/utf8.hpp"
#include "http/whatwg_url.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "write/gate.hpp"
#include "write/gated_write.hpp"
#include "write/outcome.hpp"

namespace harbrix {
namespace backups_destination {
namespace {

using namespace operations;

// Completes the error message of the show, set and remove calls alike, so a change of wording
// reaches the three of them.
constexpr char kDestinationPhrase[] = "the backup destination";

// Serves both the bare command and its show subcommand, which keeps their output identical.
Status show_destination(platform::Context& context, const GlobalOptions& globals) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto destination = client::call<HostingBackupDestinationShow>(open.client, {open.company});
    if (!destination) return render_api_error(destination.error(), kDestinationPhrase);
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("destination", "destination", json::to_json_value(*destination)),
                             render_backup_destination(*destination));
}

}  // namespace
}  // namespace backups_destination

Status run_backup_destination(platform::Context& context, const GlobalOptions& globals,
                              const cli::BackupDestination&) {
    using namespace backups_destination;
    return show_destination(context, globals);
}

Status run_backup_destination_show(platform::Context& context, const GlobalOptions& globals,
                                   const cli::backup_destination::Show&) {
    using namespace backups_destination;
    return show_destination(context, globals);
}

// The secret key is read first, before anything else is checked, and goes only into the body.
Status run_backup_destination_set(platform::Context& context, const GlobalOptions& globals,
                                  const cli::backup_destination::Set& args) {
    using namespace backups_destination;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(std::string secret, cli::read_secret_input(context, "secret-key", args.secret_key_file,
                                                           args.secret_key_stdin, 4096));
    // An absent prefix and one that trims to nothing both become an empty string here, so the
    // description and the body treat the two cases alike.
    const std::string prefix(args.prefix ? utf8::trim_white_space(*args.prefix) : std::string_view());
    // Takes the fields one by one and leaves the secret out, since this text is meant to be shown.
    // The endpoint appears as typed, while the body carries its normalized form.
    Text description = describe_backup_destination(DestinationChange{
        .endpoint = args.endpoint,
        .bucket = args.bucket,
        .region = args.region,
        .access_key_id = args.access_key_id,
        .prefix = prefix,
        .arm = args.arm,
    });
    // Runs before the gated write, so an endpoint that does not parse is refused whether or not
    // the change would have been sent.
    auto endpoint = http::normalize_whatwg_url(utf8::trim_white_space(args.endpoint));
    if (!endpoint) return make_unusable_failure(failure_format("--endpoint [{}] is not a URL.", args.endpoint));

    api::StoreHostingBackupDestinationRequest body;
    body.accessKeyId = args.access_key_id;
    body.armed = args.arm;
    body.bucket = args.bucket;
    body.endpoint = std::move(*endpoint);
    // The member stays unset rather than being sent as an empty string.
    if (!prefix.empty()) body.prefix = prefix;
    body.region = args.region;
    // Trimming drops the line break that usually ends a key file or piped line: "abc" followed by
    // a newline is sent as "abc".
    body.secretAccessKey = std::string(utf8::trim_white_space(secret));
    // The callbacks refer to body and open in this frame, so neither may be moved or changed
    // before the write has run.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingBackupDestinationData> {
            auto stored = client::call<HostingBackupDestinationStore>(open.client, {open.company}, {}, &body);
            if (!stored) return render_api_error(stored.error(), kDestinationPhrase);
            return std::move(*stored);
        },
        [&](const WriteOutcome<api::HostingBackupDestinationData>& outcome) {
            return print_kind_tagged_write_outcome(context, output_mode(globals.json), "destination-write", outcome,
                                                   json::to_json_value<api::HostingBackupDestinationData>,
                                                   render_backup_destination);
        });
}

// The answer is the printed text itself, under both modes.
Status run_backup_destination_remove(platform::Context& context, const GlobalOptions& globals,
                                     const cli::backup_destination::Remove&) {
    using namespace backups_destination;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const Text paragraph =
        "Remove this company's own backup destination. Copies already written there stay in the bucket; our own "
        "copy and its retention are unaffected.";
    // A refusal by the gate returns from here, before any request. Below this line a dry run only
    // describes the removal, and any other gate value sends it.
    HARBRIX_TRY(WriteGate gate, gate_write(globals.dry_run, globals.confirm, paragraph));
    Text text;
    if (gate == WriteGate::DryRun) {
        // The outcome type needs some record type and a renderer for it; a removal has no record
        // to show, so the renderer yields an empty text.
        text = write_outcome_text(WriteOutcome<std::string>::dry_run(paragraph), [](const std::string&) { return Text(); });
    } else {
        // Only success or failure matters, as nothing from the reply is printed.
        auto removed = client::call<HostingBackupDestinationDestroy>(open.client, {open.company});
        if (!removed) return render_api_error(removed.error(), kDestinationPhrase);
        text = "Removed the company's own backup destination.";
    }
    Json answer = Json::object();
    answer["kind"] = "destination-removed";
    // Has to come before the print call, which moves text away. The JSON description and the
    // printed text thus come from the same value.
    answer["description"] = text.shown(TextTarget::Bytes);
    // Reports a change only when the request was really sent; a dry run reaches the same line but
    // counts as nothing carried out.
    return print_answer(context, output_mode(globals.json), answer, std::move(text),
                        gate == WriteGate::Send ? CarriedOut::Change : CarriedOut::Nothing);
}

}  // namespace harbrix
