// The dev commands: the checks and write gate of each, the Compose runs they make, the first
// start's rewrite of the site's address and the folder swap of a refresh.


#include <fmt/format.h>

#include "cli/tree/dev.hpp"
#include "clock/timestamp.hpp"
#include "commands/common/company_client.hpp"
#include "commands/dev/dev.hpp"
#include "commands/dev/prepare.hpp"
#include "commands/dev/runner.hpp"
#include "commands/dev/tree_copy.hpp"
#include "commands/files/engine/locations.hpp"
#include "core/utf8.hpp"
#include "http/url.hpp"
#include "platform/files.hpp"
#include "platform/folder_copy.hpp"
#include "write/gate.hpp"

namespace harbrix {
namespace dev_commands {
namespace {

// Without a folder argument the command works on the current directory.
std::string copy_folder(const std::optional<std::string>& folder) { return absolute_local_path(folder.value_or(".")); }

// A folder that can be listed and holds anything at all.
bool holds_entries(const std::string& folder) {
    // A listing that gives no entries, for whatever reason, counts as holding nothing, just like
    // an empty folder, and prepare goes on in both cases.
    const auto listed = platform::list_folder(folder);
    const auto* entries = std::get_if<std::vector<platform::FolderEntry>>(&listed);
    return entries != nullptr && !entries->empty();
}

// The stored address becomes an argument of the search-replace inside the container: only a
// plain http(s) URL is taken, never text that the tool could read as an option.
bool is_site_address(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto code = utf8::decode(text.substr(at));
        if (!code || code->value < 0x20 || code->value == 0x7F || utf8::is_white_space(code->value)) return false;
        at += code->length;
    }
    const auto url = http::parse_url(text);
    return url && (url->scheme == "http" || url->scheme == "https") && !url->host.empty() &&
           (text.starts_with("http://") || text.starts_with("https://"));
}

// The first start: the database still answers at the site's own address, so every stored
// mention of it is rewritten to the local one, once.
Result<DevOutcome> adapt_site_address(platform::OutputStream& shown, const std::string& folder,
                                      DevOutcome outcome) {
    // The outcome passed in must hold a manifest and a siteUrl, since both are dereferenced below.
    // The last argument is true for the runs whose output is read afterwards, and false for the
    // others.
    HARBRIX_TRY(ComposeRun read,
                run_docker_compose(shown, folder, {"run", "--rm", "cli", "wp", "option", "get", "siteurl"}, true));
    // The command ends its output with a line break, which the white space check would otherwise
    // refuse.
    const std::string old_address = utf8::trimmed(read.output);
    // A Docker failure comes back as a marked outcome, not as an error. The manifest is not
    // written on this path, so adapted stays false and the next start tries again.
    if (read.exit_code != 0 || old_address.empty() || !is_site_address(old_address)) {
        return mark_dev_outcome_docker_failed(std::move(outcome),
                                              "The site's address could not be read from the database.");
    }
    const std::string new_address = *outcome.siteUrl;
    // The guid column is skipped because WordPress treats it as a permanent identifier of a post,
    // not as a working link. The prefix option also reaches plugin tables that WordPress itself
    // does not register.
    HARBRIX_TRY(ComposeRun replace,
                run_docker_compose(shown, folder,
                                   {"run", "--rm", "cli", "wp", "search-replace", old_address, new_address,
                                    "--skip-columns=guid", "--all-tables-with-prefix", "--quiet"},
                                   false));
    if (replace.exit_code != 0) {
        return mark_dev_outcome_docker_failed(std::move(outcome),
                                              fmt::format("Replacing {} with {} failed.", old_address, new_address));
    }
    // The flag goes to disk only after the replacement succeeded, and it is what keeps later
    // starts from running it again. Set any earlier, a failed replacement would leave the old
    // address in the database with no second try.
    outcome.manifest->adapted = true;
    HARBRIX_CHECK(write_dev_manifest(folder, *outcome.manifest));
    outcome.message = fmt::format("Running. {} now reads {}.", old_address, new_address);
    return outcome;
}

}  // namespace
}  // namespace dev_commands

Status run_dev_prepare(platform::Context& context, const GlobalOptions& globals, const cli::dev::Prepare& args) {
    using namespace dev_commands;
    const std::string folder = absolute_local_path(args.folder);
    HARBRIX_TRY(std::string from, normalize_env_path(args.from));
    // Checked ahead of the gate, so a dry run reports a taken folder too. A folder that exists but
    // is empty is accepted.
    if (holds_entries(folder)) {
        return make_unusable_failure(failure_format("{} already exists and is not empty. Name a new folder.", folder));
    }
    Text description = text::format(
        "Make a local copy in {}: pull env:{} into files/, export database {} and download it, and write a local "
        "wp-config.php and compose.yaml.",
        folder, from, args.database);
    // Both the dry run and the finished command print this description, so it is moved only after
    // the gate has seen it.
    HARBRIX_TRY(WriteGate gate, gate_write(globals.dry_run, globals.confirm, description));
    if (gate == WriteGate::DryRun) {
        return print_dev_write_outcome(context, WriteOutcome<DevOutcome>::dry_run(std::move(description)), globals.json);
    }
    const DevPrepareRequest request{folder, args.environment, args.database, from, std::nullopt, args.sign_in};
    HARBRIX_TRY(DevPrepareResult result, run_dev_command(context, globals, request));
    return print_dev_write_outcome(
        context,
        sent_dev_outcome(context, std::move(description),
                         build_prepare_answer("prepare", folder, std::move(result))),
        globals.json);
}

Status run_dev_start(platform::Context& context, const GlobalOptions& globals, const cli::dev::Start& args) {
    using namespace dev_commands;
    const std::string folder = copy_folder(args.folder);
    // With --wait, Compose returns once the services are running or healthy, so the address
    // rewrite below does not start against containers that are still coming up.
    HARBRIX_TRY(DevOutcome outcome,
                run_dev_compose_command(context.err, "start", folder, {"up", "-d", "--wait"}, "Running."));
    // The rewrite needs a running copy and a manifest that does not yet record it; a copy already
    // adapted goes straight to printing.
    if (outcome.outcome == "completed" && outcome.manifest && !outcome.manifest->adapted) {
        HARBRIX_TRY(outcome, adapt_site_address(context.err, folder, std::move(outcome)));
    }
    return print_dev_outcome(context, outcome, globals.json);
}

Status run_dev_status(platform::Context& context, const GlobalOptions& globals, const cli::dev::Status& args) {
    using namespace dev_commands;
    const std::string folder = copy_folder(args.folder);
    HARBRIX_TRY(DevManifest manifest, read_dev_manifest(folder));
    // What a listing that failed printed is shown as it is; its exit code says nothing more.
    HARBRIX_TRY(ComposeRun listing,
                run_docker_compose(context.err, folder, {"ps", "--format", "{{.Service}} {{.State}}"}, true));
    // Holds one line for each listed container, its service name and then its state. Compose lists
    // only running containers by default, so a stopped copy gives empty text.
    auto outcome = new_dev_outcome("status", folder, std::move(manifest), std::string{dev_copy_notice});
    outcome.services = utf8::trimmed(listing.output);
    return print_dev_outcome(context, outcome, globals.json);
}

Status run_dev_stop(platform::Context& context, const GlobalOptions& globals, const cli::dev::Stop& args) {
    using namespace dev_commands;
    // Compose stop keeps the containers and volumes, unlike the down --volumes of delete, so a
    // later start finds the same database.
    HARBRIX_TRY(DevOutcome outcome,
                run_dev_compose_command(context.err, "stop", copy_folder(args.folder), {"stop"},
                                        "Stopped. Files and database stay."));
    return print_dev_outcome(context, outcome, globals.json);
}

Status run_dev_refresh(platform::Context& context, const GlobalOptions& globals, const cli::dev::Refresh& args) {
    using namespace dev_commands;
    const std::string folder = copy_folder(args.folder);
    // Only success matters here: a folder without a readable manifest is refused before the gate,
    // in a dry run as well.
    HARBRIX_CHECK(read_dev_manifest(folder));
    Text description = text::format(
        "Prepare a fresh copy beside {} with newer files and a new database export, then swap it in and keep the "
        "current copy as {}.previous-<time>.",
        folder, folder);
    HARBRIX_TRY(WriteGate gate, gate_write(globals.dry_run, globals.confirm, description));
    if (gate == WriteGate::DryRun) {
        return print_dev_write_outcome(context, WriteOutcome<DevOutcome>::dry_run(std::move(description)), globals.json);
    }
    // Read again after the gate, so the environment, database and source path are those the
    // manifest holds when the work begins.
    HARBRIX_TRY(DevManifest manifest, read_dev_manifest(folder));
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The manifest's environment and database belong to its own company, so a client opened for
    // another one is turned away before any folder is touched.
    if (open.company != manifest.company) {
        return make_unusable_failure(failure_format("This copy belongs to {}; refresh it with --company {}.",
                                                 manifest.company, manifest.company));
    }
    // The new copy is built beside the current one, which stays usable meanwhile. A folder of that
    // name left by an earlier refresh is cleared first.
    const std::string fresh = path_with_suffix(folder, ".refresh");
    if (platform::path_kind(fresh, platform::Links::Refuse) == platform::PathKind::Folder) {
        (void)platform::remove_tree(fresh);
    }

    // The source values come from the manifest, not from arguments, so a refresh repeats the
    // original prepare. The fifth value, the current copy's files folder, is the one prepare
    // leaves unset.
    const DevPrepareRequest request{fresh,          manifest.environment, manifest.database, manifest.from,
                                    folder + "/files", args.sign_in};
    HARBRIX_TRY(DevPrepareResult result, run_dev_command(context, globals, request));
    // Without a manifest in the result there is no finished copy to swap in, so the current one
    // keeps its place and keeps running.
    if (result.manifest) {
        // The stop has to come before the swap, while this path still holds the old copy's
        // compose.yaml; afterwards the same path holds the fresh copy.
        HARBRIX_CHECK(run_docker_compose(context.err, folder, {"stop"}, false));
        // The time in the name keeps the copies set aside by successive refreshes apart.
        const std::string previous = path_with_suffix(folder, ".previous-" + format_compact_utc_now(context.clock));
        HARBRIX_CHECK(swap_in_copy(folder, fresh, previous));
        // Recorded only after the swap succeeded, so the answer does not name a previous copy that
        // was never set aside.
        result.previous = previous;
    }
    return print_dev_write_outcome(
        context,
        sent_dev_outcome(context, std::move(description),
                         build_prepare_answer("refresh", folder, std::move(result))),
        globals.json);
}

Status run_dev_delete(platform::Context& context, const GlobalOptions& globals, const cli::dev::Delete& args) {
    using namespace dev_commands;
    const std::string folder = copy_folder(args.folder);
    HARBRIX_TRY(DevManifest manifest, read_dev_manifest(folder));
    Text description =
        text::format("Stop the copy in {} and remove the folder and its local database.", folder);
    HARBRIX_TRY(WriteGate gate, gate_write(globals.dry_run, globals.confirm, description));
    if (gate == WriteGate::DryRun) {
        return print_dev_write_outcome(context, WriteOutcome<DevOutcome>::dry_run(std::move(description)), globals.json);
    }
    // Must run before the folder is removed, because Compose needs the compose.yaml inside it. The
    // --volumes option also drops the named volumes, which a plain down would leave behind.
    HARBRIX_TRY(ComposeRun down, run_docker_compose(context.err, folder, {"down", "--volumes"}, false));
    DevOutcome outcome;
    // After a failed down the folder is left in place and the outcome still carries the manifest.
    // After a removal there is no copy left to describe, so the manifest is empty.
    if (down.exit_code != 0) {
        outcome = mark_dev_outcome_docker_failed(new_dev_outcome("delete", folder, std::move(manifest), {}),
                                                 "docker compose down failed; nothing was removed.");
    } else {
        // remove_tree gives a true value on failure, so this branch is the error path.
        if (platform::remove_tree(folder)) return make_unusable_failure(failure_format("{} could not be removed.", folder));
        outcome = new_dev_outcome("delete", folder, std::nullopt, "Removed.");
    }
    return print_dev_write_outcome(
        context,
        sent_dev_outcome(context, std::move(description), std::move(outcome)),
        globals.json);
}

}  // namespace harbrix
