// files pull and files push: one-way sync, with a delete run guarded by a preview that counts
// the deletions first and a real run that may delete no more than the preview counted.

#include <fmt/format.h>

#include "cli/groups.hpp"
#include "clock/timestamp.hpp"
#include "commands/files/engine/files_answer.hpp"
#include "commands/files/engine/locations.hpp"
#include "commands/files/engine/session.hpp"
#include "commands/files/engine/sync_preview.hpp"
#include "commands/files/files.hpp"
#include "platform/files.hpp"
#include "write/gate.hpp"

namespace harbrix {
namespace files_sync_one_way {
namespace {

// Turns a pull or push into one plan, then either previews it or takes it through the write gate
// and runs the copy engine. Both directions share this path and differ in which side is local,
// what is left out and whether removed files are kept. A run that deletes first takes a preview in
// the same engine session, compares its deletion count with the limit and hands that count to the
// engine as a ceiling. The plan comes first because the default backup folder is derived from its
// local folder.
enum class Direction { Pull, Push };

struct SyncPlan {
    Direction direction = Direction::Pull;
    std::string command_word;
    std::string title;
    std::string local_folder;
    LocalFilesLocation source;
    LocalFilesLocation destination;
    std::vector<std::string> rules;
};

// Whether `inner` is `outer` or lies inside it, part by part (never by text prefix).
bool is_within(const std::string& inner, const std::string& outer) {
    // The root needs its own case: for /site inside /, the character at index 1 is s and not a
    // slash, so the general test would say no.
    if (outer == "/") return true;
    // Equality is tested first, so after a prefix match inner is longer and the index is in range.
    // With /home/site as outer, /home/site/old has a slash at index 10 and is inside, while
    // /home/site.harbrix-deleted has a dot there and is not.
    return inner == outer || (inner.starts_with(outer) && inner[outer.size()] == '/');
}

Result<SyncPlan> plan_sync(Direction direction, const cli::SyncArgs& args) {
    const bool pull = direction == Direction::Pull;
    const auto& local_side = pull ? args.destination : args.source;
    const auto& env_side = pull ? args.source : args.destination;
    if (is_env_path(local_side)) {
        return pull ? make_unusable_failure(
                          "pull copies from the environment to this computer: harbrix files pull env:/path ./folder")
                    : make_unusable_failure(
                          "push copies from this computer to the environment: harbrix files push ./folder env:/path");
    }
    HARBRIX_TRY(std::string env_path, normalize_env_path(env_side));
    SyncPlan plan;
    plan.direction = direction;
    plan.command_word = pull ? "pull" : "push";
    plan.title = pull ? "Pull" : "Push";
    plan.local_folder = absolute_local_path(local_side);
    // Only a push needs its local folder to exist already, as that is its source; a pull's
    // destination is not checked here.
    if (!pull) {
        if (platform::path_kind(plan.local_folder, platform::Links::Follow) != platform::PathKind::Folder) {
            return make_unusable_failure(failure_format("{} is not a folder on this computer.", plan.local_folder));
        }
    }
    const LocalFilesLocation local{false, plan.local_folder, plan.local_folder, plan.local_folder};
    const LocalFilesLocation remote{true, env_path, env_remote_path(env_path), env_remote_root_path(env_path)};
    plan.source = pull ? remote : local;
    plan.destination = pull ? local : remote;
    plan.rules = {"- .git/**", "- wp-content/cache/**", "- .harbrix/**"};
    // A push holds back the site's configuration unless with_wp_config is set; a pull has no such
    // rule, whatever the flag says.
    if (!pull && !args.with_wp_config) plan.rules.emplace_back("- wp-config.php");
    return plan;
}

OneWaySyncRequest request_of(const SyncPlan& plan) {
    return {plan.source.engine_form, plan.destination.engine_form, plan.rules, plan.command_word};
}

Status run_preview(platform::Context& context, const GlobalOptions& globals, const SyncPlan& plan,
                   const cli::SyncArgs& args) {
    HARBRIX_TRY(PreparedCopyEngine prepared, prepare_copy_engine(context, globals, plan.command_word, args.login));
    if (auto* answer = std::get_if<LocalFilesAnswer>(&prepared)) {
        return print_local_files_answer(context, *answer, globals.json);
    }
    HARBRIX_TRY(LocalFilesAnswer answer, preview_one_way_sync(context, std::get<CopyEngineSession>(prepared),
                                                              request_of(plan), args.delete_));
    return print_local_files_answer(context, answer, globals.json);
}

Result<LocalFilesAnswer> send_sync(platform::Context& context, const GlobalOptions& globals, const SyncPlan& plan,
                                   const cli::SyncArgs& args, const std::optional<std::string>& backup_folder,
                                   std::uint64_t max_delete) {
    HARBRIX_TRY(PreparedCopyEngine prepared, prepare_copy_engine(context, globals, plan.command_word, args.login));
    if (auto* answer = std::get_if<LocalFilesAnswer>(&prepared)) return std::move(*answer);
    const auto& session = std::get<CopyEngineSession>(prepared);
    // A plain copy deletes nothing, so max_delete and backup_folder are not read on this path.
    if (!args.delete_) {
        HARBRIX_TRY(CopyEngineRun run,
                    run_copy_engine(context, session,
                                    copy_arguments(plan.source.engine_form, plan.destination.engine_form, plan.rules),
                                    EngineProgress::Shown));
        return classify_copy_engine_run(plan.command_word, run);
    }
    // Counted afresh even if --preview was run earlier, because either side may have changed since
    // then.
    HARBRIX_TRY(LocalFilesAnswer preview, preview_one_way_sync(context, session, request_of(plan), true));
    if (preview.outcome != "completed") return preview;
    // Taken before the preview is moved into an answer below. It relies on a completed answer
    // having its preview set.
    const auto deletions = preview.preview->deletes.size();
    // The limit itself is allowed: with 100, a count of 100 goes on and 101 is refused, with 101
    // suggested as the new value.
    if (deletions > max_delete) {
        auto refused = new_local_files_answer(
            plan.command_word, "too-many-deletes",
            fmt::format("This would delete {} files, more than --max-delete {}. Nothing was changed; check "
                        "--preview, then pass --max-delete {} to allow it.",
                        deletions, max_delete, deletions));
        refused.preview = std::move(preview.preview);
        return refused;
    }
    // The ceiling is the counted number, not the user's limit: 12 counted under a limit of 100
    // gives --max-delete 12, so files that vanish from the source after the preview cannot raise
    // the total. A count of 0 gives --max-delete 0.
    std::vector<std::string> arguments{"sync", plan.source.engine_form, plan.destination.engine_form,
                                       "--check-first", "--max-delete", std::to_string(deletions)};
    std::optional<std::string> dated;
    if (backup_folder) {
        // A root backup folder becomes empty text, so the path starts with one slash and not two.
        // The time stamp keeps runs made at different times apart.
        dated = fmt::format("{}/{}", *backup_folder == "/" ? "" : *backup_folder, format_compact_utc_now(context.clock));
        arguments.emplace_back("--backup-dir");
        arguments.push_back(*dated);
    }
    for (auto& argument : filter_arguments(plan.rules)) arguments.push_back(std::move(argument));
    HARBRIX_TRY(CopyEngineRun run, run_copy_engine(context, session, arguments, EngineProgress::Shown));
    auto answer = classify_copy_engine_run(plan.command_word, run);
    // Attached whatever the outcome of the run, so a failed sync still shows the planned deletions
    // and where backups were directed.
    answer.preview = std::move(preview.preview);
    answer.backupDir = dated;
    return answer;
}

Status run_files_sync_command(platform::Context& context, const GlobalOptions& globals, Direction direction,
                              const cli::SyncArgs& args) {
    HARBRIX_TRY(SyncPlan plan, plan_sync(direction, args));
    if (args.preview) return run_preview(context, globals, plan, args);

    const bool pull = direction == Direction::Pull;
    // Refused and not ignored, so that nobody counts on backups that a push or a run without
    // --delete would not make.
    if (args.backup_dir && (!pull || !args.delete_)) {
        return make_unusable_failure("--backup-dir applies only to pull --delete.");
    }
    std::optional<std::string> backup_folder;
    if (pull && args.delete_) {
        backup_folder = args.backup_dir ? absolute_local_path(args.backup_dir->string())
                                        : absolute_local_path(plan.local_folder + ".harbrix-deleted");
        // Backups inside the destination would be files the environment lacks, and so due for
        // deletion themselves. A pull with --delete into / is refused whatever the backup folder,
        // since is_within puts every path inside the root.
        if (is_within(*backup_folder, plan.local_folder)) {
            return make_unusable_failure("--backup-dir must be outside the folder the pull writes into.");
        }
    }
    // An explicit 0 is kept and refuses a run with even one deletion; 100 applies only when the
    // option is absent.
    const std::uint64_t max_delete = args.max_delete.value_or(100);
    std::string delete_phrase = "; nothing is deleted";
    if (args.delete_) {
        delete_phrase = pull ? fmt::format(", and delete local files the environment does not have, keeping them "
                                           "and replaced files in a dated folder under {}",
                                           *backup_folder)
                             : std::string{", and delete files the source does not have"};
    }
    Text description =
        text::format("{} {} into {}: add and update files{}. Left out: {}.", plan.title, plan.source.display_form,
                     plan.destination.display_form, delete_phrase, describe_exclusions(plan.rules));
    // Asked before the engine is prepared, so a dry run ends with the description and has no
    // deletion count; --preview gives that.
    HARBRIX_TRY(WriteGate gate, gate_write(globals.dry_run, globals.confirm, description));
    if (gate == WriteGate::DryRun) {
        return print_local_files_write_outcome(context, WriteOutcome<LocalFilesAnswer>::dry_run(std::move(description)),
                                               globals.json);
    }
    HARBRIX_TRY(LocalFilesAnswer answer, send_sync(context, globals, plan, args, backup_folder, max_delete));
    return print_local_files_write_outcome(
        context,
        sent_local_files_outcome(context, std::move(description), std::move(answer)),
        globals.json);
}

}  // namespace
}  // namespace files_sync_one_way

// A pull reads args.source as the environment path and args.destination as the local folder; a
// push reads them the other way round.
Status run_files_pull(platform::Context& context, const GlobalOptions& globals, const cli::SyncArgs& args) {
    using namespace files_sync_one_way;
    return run_files_sync_command(context, globals, Direction::Pull, args);
}

Status run_files_push(platform::Context& context, const GlobalOptions& globals, const cli::SyncArgs& args) {
    using namespace files_sync_one_way;
    return run_files_sync_command(context, globals, Direction::Push, args);
}

}  // namespace harbrix
