/*
 * Manages a company's Git-over-SSH sources: reading them, adding and editing them, confirming the
 * server's host key, and verifying, rotating the key of or revoking a connection. Every command
 * opens a company client first. Reads call the API and render the answer at once; writes pair a
 * description with a callback that sends the request and one that prints the outcome. A new source
 * goes through a fixed order: create it, install its public key on the Git server, confirm the
 * host key, then verify access. The three writes that need nothing but a connection share one
 * runner, which selects the wording and the API operation by kind.
 */
#include "commands/application/ssh_sources.hpp"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/ssh_sources.hpp"
#include "api/render_error.hpp"
#include "cli/tree/application.hpp"
#include "commands/application/record_text.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/common/trimmed_text.hpp"
#include "core/optional_text.hpp"
#include "json/write_record.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace application_ssh_sources {
namespace {

using namespace operations;
using Source = api::HostingSshSourceConnectionData;
using Created = api::HostingSshSourceCreatedData;

// All the writes here answer under this one kind word, creation included, although creation
// returns a different record from the rest.
constexpr std::string_view kSshWrite = "ssh-source-write";

// Anything that is not a tag reads as a branch, the same rule as the conversion below, so the
// description and the request name the same kind.
std::string_view ref_kind_word(cli::GitRefKind kind) { return kind == cli::GitRefKind::Tag ? "tag" : "branch"; }
// The command line and the API each have their own enum, and this is the only place here that maps
// one to the other. A kind added to either must be handled here, or it is sent as a branch.
api::GitRefKind api_ref_kind(cli::GitRefKind kind) {
    return kind == cli::GitRefKind::Tag ? api::GitRefKind::tag : api::GitRefKind::branch;
}

// Shared by the writes that answer with the plain connection record. Creation prints its own
// outcome, because its answer also holds the discovered host key.
Status print_ssh_source_write_outcome(platform::Context& context, const GlobalOptions& globals,
                                      const WriteOutcome<Source>& outcome) {
    return print_kind_tagged_write_outcome(context, output_mode(globals.json), kSshWrite, outcome,
                                           json::to_json_value<Source>, render_ssh_source);
}

// The candidate is shown for comparison only: what is confirmed later is what the person types.
Text render_created_source(const Created& created) {
    const auto& key = created.hostKey;
    // The host-key lines come before the usual source block, so the fingerprint to compare is read
    // first. The last placeholder takes the same rendering that the show command prints.
    return text::format(
        "  discovered host key {} on {}:{}\n  host-key fingerprint  {}\n  Compare that fingerprint "
        "with the one your "
        "Git server reports, then confirm it with\n  `application source-ssh-confirm-host-key`. "
        "Until it is confirmed "
        "nothing is fetched: a discovered key\n  is a candidate, never a trust decision.\n{}",
        key.hostKeyType, key.host, key.port, key.fingerprint, render_ssh_source(created.connection));
}

// One of the writes that send nothing but the connection named.
enum class SshSourceWriteKind { Verify, RotateKey, Revoke };

// Op alone decides which API operation runs, and it appears in no parameter, so callers must name
// it explicitly. The subject only words the failure. No request body is passed, unlike in the
// create, edit and confirm calls.
template <class Op>
Result<Source> send_bodiless_ssh_write(const CompanyClient& open, std::string_view connection,
                                       const FailureMessage& subject) {
    auto answer = client::call<Op>(open.client, {open.company, connection});
    if (!answer) return render_api_error(answer.error(), subject);
    // The answer holds the record inside its own result type, so the record is moved out and
    // wrapped again as this function's result.
    return std::move(*answer);
}

// Runs a write in two steps that both depend on the kind: the first switch words the description,
// the second picks the operation. Keep them in step, so that what is described is also what is
// sent.
Status run_ssh_source_write(platform::Context& context, const GlobalOptions& globals, const std::string& connection,
                            SshSourceWriteKind kind) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    Text description;
    // There is no default case, which lets a compiler warn when a new kind has no wording. Without
    // a case the description would stay empty.
    switch (kind) {
        case SshSourceWriteKind::Verify:
            description = text::format(
                "Prove the deploy key can read {}'s repository.\nThis fetches and discards: it records whether access "
                "worked and stores no source, so a refusal is\nreported without changing what the application "
                "serves.",
                connection);
            break;
        case SshSourceWriteKind::RotateKey:
            // The wording tells the person that rotation undoes an earlier verification. The
            // command itself does not verify again, so that remains a separate step once the new
            // key is installed.
            description = text::format(
                "Replace the deploy key for {}.\nThe old key stops being used at once, the earlier verification is "
                "cleared, and the new public key has\nto be installed on the Git server before access can be proved "
                "again.",
                connection);
            break;
        case SshSourceWriteKind::Revoke:
            description = text::format(
                "Retire the SSH source {}.\nThe source stops fetching and cannot promote a pending candidate; a "
                "release already serving is unchanged.",
                connection);
            break;
    }
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<Source> {
            // Give a new kind its own case that returns: whatever leaves this switch is sent as a
            // revocation.
            switch (kind) {
                case SshSourceWriteKind::Verify:
                    return send_bodiless_ssh_write<HostingSshSourcesVerify>(open, connection,
                                                                            "SSH source access verification");
                case SshSourceWriteKind::RotateKey:
                    return send_bodiless_ssh_write<HostingSshSourcesRotateKey>(open, connection,
                                                                               "the SSH source deploy key");
                case SshSourceWriteKind::Revoke:
                    // Revocation leaves the switch and uses the return below it, which also gives
                    // the callback a value on every path.
                    break;
            }
            return send_bodiless_ssh_write<HostingSshSourcesRevoke>(open, connection, "SSH source revocation");
        },
        [&](const WriteOutcome<Source>& outcome) { return print_ssh_source_write_outcome(context, globals, outcome); });
}

}  // namespace
}  // namespace application_ssh_sources

// Sources are listed for the whole company, so no application or environment is passed and the
// arguments go unused.
Status run_application_source_ssh_list(platform::Context& context, const GlobalOptions& globals,
                                       const cli::application::SourceSshList&) {
    using namespace application_ssh_sources;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto answer = client::call<HostingSshSourcesIndex>(open.client, {open.company});
    if (!answer) return render_api_error(answer.error(), "the company's SSH sources");
    std::vector<Text> blocks;
    // Starting from an explicit array makes a company without sources answer with [] in the JSON
    // rather than null.
    Json sources = Json::array();
    // One pass fills both forms, so the text blocks and the JSON entries keep the order of the
    // API's answer.
    for (const Source& source : *answer) {
        blocks.push_back(render_ssh_source(source));
        sources.push_back(json::to_json_value(source));
    }
    // The hint replaces the text only; the JSON for an empty company remains an empty list.
    Text text = blocks.empty() ? Text(
                                     "No Git-over-SSH sources in this company. Add one with "
                                     "`application source-ssh-create`.")
                               : text::join(blocks, "\n");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("ssh-sources", "connections", sources),
                             std::move(text));
}

Status run_application_source_ssh_show(platform::Context& context, const GlobalOptions& globals,
                                       const cli::application::SourceSshShow& args) {
    using namespace application_ssh_sources;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The connection is looked up by company and identifier alone, with no application involved.
    auto answer = client::call<HostingSshSourcesShow>(open.client, {open.company, args.connection});
    if (!answer) return render_api_error(answer.error(), "the SSH source");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("ssh-source", "connection", json::to_json_value(*answer)),
                             render_ssh_source(*answer));
}

Status run_application_source_ssh_create(platform::Context& context, const GlobalOptions& globals,
                                         const cli::application::SshSourceCreateArgs& args) {
    using namespace application_ssh_sources;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The three texts are checked in this order, so with several unusable options only the first
    // is reported. The checks come after the client is opened, so a failure there is reported
    // ahead of them.
    HARBRIX_TRY(std::string name, require_trimmed_text(args.name, "--name"));
    HARBRIX_TRY(std::string repo, require_trimmed_text(args.repo, "--repo"));
    HARBRIX_TRY(std::string ref, require_trimmed_text(args.reference, "--ref"));
    // A tag named v1.2 reads here as "at tag v1.2", and a branch named main as "at branch main".
    Text description = text::format(
        "Add the SSH source \"{}\" for {} at {} {}.\nThe platform generates a deploy key and discovers the server's "
        "host key but fetches nothing yet: install\nthe public key on the Git server, confirm the host-key "
        "fingerprint you obtained there, then verify access.",
        name, repo, ref_kind_word(args.ref_kind), ref);
    // The fields are filled by position, and name, ref and repo are all strings, so swapping two
    // of them would still compile. The order differs from the one in which the options are read
    // above.
    const api::StoreHostingSshSourceRequest body{name, ref, api_ref_kind(args.ref_kind), repo};
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<Created> {
            // The body is passed by address. It belongs to the enclosing function, which is still
            // running while the gated write calls back.
            auto answer = client::call<HostingSshSourcesStore>(open.client, {open.company}, {}, &body);
            if (!answer) return render_api_error(answer.error(), "the new SSH source");
            return std::move(*answer);
        },
        [&](const WriteOutcome<Created>& outcome) {
            // Creation renders its own record type, so the text includes the discovered host key
            // that the person must compare.
            return print_kind_tagged_write_outcome(context, output_mode(globals.json), kSshWrite, outcome,
                                                   json::to_json_value<Created>, render_created_source);
        });
}

// Sends only a label, a ref or a ref kind. Fields start out empty and are filled from the options
// given, and the same body is then used for the check, the description and the request.
Status run_application_source_ssh_update(platform::Context& context, const GlobalOptions& globals,
                                         const cli::application::SourceSshUpdate& args) {
    using namespace application_ssh_sources;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    api::UpdateHostingSshSourceRequest body;
    body.name = trim_optional_owned_text(args.changes.name);
    body.ref = trim_optional_owned_text(args.changes.reference);
    // An omitted option leaves the field unset instead of turning into a branch, which the
    // conversion would otherwise produce for anything but a tag.
    if (args.changes.ref_kind) body.refKind = api_ref_kind(*args.changes.ref_kind);
    // The test looks at the trimmed values in the body, not at the raw options, so it judges
    // exactly what would be sent. One field is enough to pass.
    if (!body.name && !body.ref && !body.refKind) {
        return make_unusable_failure("source-ssh-update needs --name, --ref or --ref-kind.");
    }
    // The ref kind is no part of the sentence: a change of it alone reads as a bare edit.
    std::vector<std::string> changes;
    if (body.name) changes.push_back(fmt::format("label {}", *body.name));
    if (body.ref) changes.push_back(fmt::format("ref {}", *body.ref));
    // With the label docs and the ref main, the sentence gains ": label docs, ref main" after the
    // connection. With neither, the suffix is empty and the sentence ends right after the
    // connection.
    Text description = text::format(
        "Edit the SSH source {}{}.\nThe repository address and the deploy key are not editable: either one describes "
        "a different source, which\nis a new connection rather than an edit.",
        args.connection, changes.empty() ? Text() : text::format(": {}", text::join(changes, ", ")));
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<Source> {
            auto answer = client::call<HostingSshSourcesUpdate>(open.client, {open.company, args.connection}, {}, &body);
            if (!answer) return render_api_error(answer.error(), "the SSH source edit");
            return std::move(*answer);
        },
        [&](const WriteOutcome<Source>& outcome) { return print_ssh_source_write_outcome(context, globals, outcome); });
}

// The fingerprint comes only from the option. This command does not fetch the discovered one or
// offer it as a default, which keeps the comparison meaningful.
Status run_application_source_ssh_confirm_host_key(platform::Context& context, const GlobalOptions& globals,
                                                   const cli::application::SourceSshConfirmHostKey& args) {
    using namespace application_ssh_sources;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(std::string fingerprint, require_trimmed_text(args.fingerprint, "--fingerprint"));
    Text description = text::format(
        "Accept {} as the server host key of the SSH source {}.\nThe API compares it with the value it discovered; a "
        "fingerprint the platform supplied is refused, so this\nis a confirmation rather than an acknowledgement.",
        fingerprint, args.connection);
    // The body holds the same trimmed text that the description shows, so the person sees the
    // exact value being confirmed.
    const api::ConfirmHostingSshSourceHostKeyRequest body{fingerprint};
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<Source> {
            auto answer =
                client::call<HostingSshSourcesConfirmHostKey>(open.client, {open.company, args.connection}, {}, &body);
            if (!answer) return render_api_error(answer.error(), "the SSH server host-key confirmation");
            return std::move(*answer);
        },
        [&](const WriteOutcome<Source>& outcome) { return print_ssh_source_write_outcome(context, globals, outcome); });
}

Status run_application_source_ssh_verify(platform::Context& context, const GlobalOptions& globals,
                                         const cli::application::SourceSshVerify& args) {
    using namespace application_ssh_sources;
    return run_ssh_source_write(context, globals, args.connection, SshSourceWriteKind::Verify);
}

// The old verification does not survive a rotation, as the description says, so source-ssh-verify
// is the command to run after installing the new key.
Status run_application_source_ssh_rotate_key(platform::Context& context, const GlobalOptions& globals,
                                             const cli::application::SourceSshRotateKey& args) {
    using namespace application_ssh_sources;
    return run_ssh_source_write(context, globals, args.connection, SshSourceWriteKind::RotateKey);
}

Status run_application_source_ssh_revoke(platform::Context& context, const GlobalOptions& globals,
                                         const cli::application::SourceSshRevoke& args) {
    using namespace application_ssh_sources;
    return run_ssh_source_write(context, globals, args.connection, SshSourceWriteKind::Revoke);
}

}  // namespace harbrix
