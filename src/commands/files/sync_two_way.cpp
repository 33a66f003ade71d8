// files sync --two-way: the engine's bisync between a local folder and an environment folder,
// tied together by the folder link in <local>/.harbrix/link.json.

#include <filesystem>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "cli/tree/files.hpp"
#include "commands/files/engine/files_answer.hpp"
#include "commands/files/engine/locations.hpp"
#include "commands/files/engine/session.hpp"
#include "commands/files/engine/two_way.hpp"
#include "commands/files/files.hpp"
#include "json/read_record.hpp"
#include "output/json.hpp"
#include "platform/atomic_file.hpp"
#include "platform/private_files.hpp"
#include "platform/files.hpp"
#include "write/gate.hpp"

namespace harbrix {
namespace files_sync_two_way {
namespace {

// Checks the two folders against the stored link, builds one engine command, then previews it or
// takes it through the write gate and runs it. The link file says which environment folder the
// local one belongs to, and the engine's listings beside it record what the last sync saw; if
// either is lacking, the run is planned as a first run. The preview and the real run share their
// arguments. Only the real run writes the link, after the engine is prepared and before it starts.
struct FolderLink {
    std::string environment;
    std::string path;
};

// The rules and first_run shape both the description and the arguments, so they must be settled
// before either is built; otherwise the text a user confirms would not match what runs.
struct TwoWayPlan {
    std::string local_folder;
    std::string env_path;
    std::vector<std::string> rules;
    std::string state_folder;
    bool first_run = true;
    Text description;
    std::vector<std::string> arguments;
};

// Takes digits only, so a sign, a space or a percent mark is refused, as is empty text. An absent
// option gives 50, and 007 gives 7.
Result<unsigned> read_max_delete_percent(const std::optional<std::string>& text) {
    if (!text) return 50U;
    const auto refused = make_unusable_failure("--max-delete-percent must be a whole number from 0 to 100.");
    if (text->empty()) return refused;
    unsigned value = 0;
    for (const char c : *text) {
        if (c < '0' || c > '9') return refused;
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Checked after each digit, so the next step starts from at most 100 and cannot pass 1009,
        // however long the text is. For 250 the values are 2, 25 and then 250, which is refused.
        if (value > 100) return refused;
    }
    return value;
}

// Nothing when there is no readable link file; a failure when it is there but not a link.
Result<std::optional<FolderLink>> read_folder_link(const std::string& path) {
    const auto read = platform::read_regular_file(path, 1 << 20, platform::Links::Refuse);
    // Any status but a completed read counts as no link, which makes the caller plan a first run
    // and not fail.
    if (read.status != platform::FileReadStatus::Read) return std::optional<FolderLink>{};
    const auto refused = [&](std::string_view why) {
        return make_unusable_failure(failure_format("{} cannot be read: {}.", path, why));
    };
    auto read_value = json::parse_json_body<json::Json>(read.bytes);
    if (!read_value) return refused(read_value.failure().message);
    const json::Json& value = *read_value;
    // An array of two strings is accepted too, environment first, then path. keep_sync_state
    // writes the object form, so the next real sync replaces the array.
    if (value.is_array() && value.size() == 2 && value[0].is_string() && value[1].is_string()) {
        return std::optional<FolderLink>{FolderLink{value[0].get<std::string>(), value[1].get<std::string>()}};
    }
    if (!value.is_object()) return refused("the link is not a JSON object");
    const auto environment = value.find("environment");
    const auto linked_path = value.find("path");
    if (environment == value.end() || !environment->is_string()) return refused("missing member `environment`");
    if (linked_path == value.end() || !linked_path->is_string()) return refused("missing member `path`");
    return std::optional<FolderLink>{FolderLink{environment->get<std::string>(), linked_path->get<std::string>()}};
}

// Both listings are needed, one for each side, and a folder that cannot be listed counts as having
// none. The match is on the end of the name, so a.path1.lst counts and a.path1.lst-new does not.
bool has_completed_listings(const std::string& state_folder) {
    const auto listed = platform::list_folder(state_folder);
    const auto* entries = std::get_if<std::vector<platform::FolderEntry>>(&listed);
    if (entries == nullptr) return false;
    bool path1 = false;
    bool path2 = false;
    for (const platform::FolderEntry& entry : *entries) {
        path1 = path1 || entry.name.ends_with(".path1.lst");
        path2 = path2 || entry.name.ends_with(".path2.lst");
    }
    return path1 && path2;
}

// Makes the state folder and writes the link (a temporary sibling renamed over the old one).
// A link at either folder is refused: following it would put the engine's listings and the
// link file wherever it points.
std::optional<std::string> keep_sync_state(const TwoWayPlan& plan, const FolderLink& link) {
    // The parent comes first because the sync folder lies inside it. The first problem ends the
    // function with its text, before the link file is touched; an empty result means the state is
    // in place.
    for (const auto& folder : {plan.local_folder + "/.harbrix", plan.state_folder}) {
        auto opened = platform::open_real_directory(folder, 0777);
        if (auto* problem = std::get_if<platform::SaveFailure>(&opened)) return problem->text();
    }
    nlohmann::ordered_json document;
    document["environment"] = link.environment;
    document["path"] = link.path;
    std::string unwritable;
    const auto text = render_pretty_json(document, &unwritable);
    if (!text) return unwritable;
    if (auto problem = platform::save_file_atomically(plan.local_folder + "/.harbrix/link.json", *text + "\n", 0644,
                                                      platform::Existing::Replace)) {
        return problem->text();
    }
    return std::nullopt;
}

}  // namespace
}  // namespace files_sync_two_way

Status run_files_sync(platform::Context& context, const GlobalOptions& globals, const cli::files::TwoWayArgs& args) {
    using namespace files_sync_two_way;
    if (!args.two_way) {
        return make_unusable_failure(
            "files sync changes both sides, so it needs --two-way. To copy one way, use files pull or files push.");
    }
    if (is_env_path(args.local)) {
        return make_unusable_failure(
            "Name the environment folder first, then the folder on this computer: harbrix files sync env:/path "
            "./folder --two-way");
    }
    TwoWayPlan plan;
    HARBRIX_TRY(plan.env_path, normalize_env_path(args.remote));
    plan.local_folder = absolute_local_path(args.local);
    if (platform::path_kind(plan.local_folder, platform::Links::Follow) != platform::PathKind::Folder) {
        return make_unusable_failure(failure_format("{} is not a folder on this computer.", plan.local_folder));
    }
    HARBRIX_TRY(unsigned share, read_max_delete_percent(args.max_delete_percent));
    const auto harbrix_folder = plan.local_folder + "/.harbrix";
    HARBRIX_TRY(std::optional<FolderLink> link, read_folder_link(harbrix_folder + "/link.json"));
    // Both parts must match, and --resync does not get past this, as it would merge a second
    // environment folder into one already tied to another. The path compared is the normalized
    // one, the same form that is stored.
    if (link && (link->environment != args.login.environment || link->path != plan.env_path)) {
        return print_local_files_answer(
            context,
            new_local_files_answer(
                "sync", "linked-elsewhere",
                fmt::format("{} already syncs with {} in environment {}. Nothing was changed; sync this environment "
                            "folder into another local folder.",
                            plan.local_folder, env_remote_root_path(link->path), link->environment)),
            globals.json);
    }
    plan.rules = {"- .git/**", "- wp-content/cache/**", "- .harbrix/**"};
    if (!args.with_wp_config) plan.rules.emplace_back("- wp-config.php");
    plan.state_folder = harbrix_folder + "/sync";
    // A link without both listings, as after a first sync that failed early, still counts as a
    // first run: with no record of the last sync, a file missing on one side could be deleted
    // there or new on the other.
    plan.first_run = args.resync || !link || !has_completed_listings(plan.state_folder);
    plan.description = text::format(
        "Sync {} and {} both ways: {}. A file changed on both sides keeps both copies. Refuses to delete more than "
        "{}% of either side. Left out: {}.",
        plan.local_folder, env_remote_root_path(plan.env_path),
        plan.first_run ? "copy each side's missing and newer files to the other, deleting nothing"
                       : "copy the changes and deletions made on either side since the last sync",
        share, describe_exclusions(plan.rules));
    // Here --max-delete is a percentage, where the one-way sync passes a count of files. --workdir
    // must name the folder that has_completed_listings reads, or each run would look like the
    // first. --max-lock lets a lock left by a broken run expire after two minutes.
    plan.arguments = {"bisync",      plan.local_folder, env_remote_path(plan.env_path), "--workdir",
                      plan.state_folder, "--resilient",  "--recover",   "--max-lock",
                      "2m",          "--max-delete",    std::to_string(share),          "--color",
                      "NEVER"};
    if (plan.first_run) {
        plan.arguments.emplace_back("--resync");
        // On a first run the engine's default lets the local copy win even where the
        // environment's is newer; newer wins is what this sync promises.
        plan.arguments.emplace_back("--resync-mode");
        plan.arguments.emplace_back("newer");
    }
    for (auto& argument : filter_arguments(plan.rules)) plan.arguments.push_back(std::move(argument));

    if (args.preview) {
        HARBRIX_TRY(PreparedCopyEngine prepared, prepare_copy_engine(context, globals, "sync", args.login));
        if (auto* answer = std::get_if<LocalFilesAnswer>(&prepared)) {
            return print_local_files_answer(context, *answer, globals.json);
        }
        auto arguments = plan.arguments;
        // Added to a copy of the real arguments, so the preview follows the same rules and the
        // same first-run choice. This path does not write the link, so previewing an unlinked
        // folder ties it to nothing.
        arguments.emplace_back("--dry-run");
        HARBRIX_TRY(CopyEngineRun run, run_copy_engine(context, std::get<CopyEngineSession>(prepared), arguments,
                                                       EngineProgress::Hidden));
        HARBRIX_TRY(LocalFilesAnswer answer, finish_two_way_sync(run, plan.local_folder));
        answer.preview = read_two_way_notices(run.notices);
        // Only the preview of a first run keeps transferred; a later one leaves it unset.
        if (!plan.first_run) answer.transferred.reset();
        return print_local_files_answer(context, answer, globals.json);
    }

    // A dry run ends here, before the engine is prepared or anything is written under .harbrix,
    // unlike --preview, which does run the engine.
    HARBRIX_TRY(WriteGate gate, gate_write(globals.dry_run, globals.confirm, plan.description));
    if (gate == WriteGate::DryRun) {
        return print_local_files_write_outcome(
            context, WriteOutcome<LocalFilesAnswer>::dry_run(std::move(plan.description)), globals.json);
    }
    // A lambda because these steps return early with a Result, while the enclosing function
    // returns a Status; an early answer still has to pass through the write report below.
    const auto send = [&]() -> Result<LocalFilesAnswer> {
        HARBRIX_TRY(PreparedCopyEngine prepared, prepare_copy_engine(context, globals, "sync", args.login));
        if (auto* answer = std::get_if<LocalFilesAnswer>(&prepared)) return std::move(*answer);
        // Done after preparation, so an engine that cannot be prepared leaves no new link, and
        // before the run, because --workdir points into this folder. If the run then fails without
        // leaving both listings, the next one is again a first run.
        if (auto problem = keep_sync_state(plan, {args.login.environment, plan.env_path})) {
            return make_unusable_failure(failure_format("Cannot keep the sync state in {}: {}.", harbrix_folder, *problem));
        }
        HARBRIX_TRY(CopyEngineRun run, run_copy_engine(context, std::get<CopyEngineSession>(prepared), plan.arguments,
                                                       EngineProgress::Shown));
        return finish_two_way_sync(run, plan.local_folder);
    };
    HARBRIX_TRY(LocalFilesAnswer answer, send());
    return print_local_files_write_outcome(
        context,
        sent_local_files_outcome(context, std::move(plan.description),
                                 std::move(answer)),
        globals.json);
}

}  // namespace harbrix
