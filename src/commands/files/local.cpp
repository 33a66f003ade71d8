// ls, copy, mkdir, move and rm: one engine run each, after the session is prepared.

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "cli/tree/files.hpp"
#include "commands/files/engine/files_answer.hpp"
#include "commands/files/engine/locations.hpp"
#include "commands/files/engine/session.hpp"
#include "commands/files/files.hpp"
#include "core/strings.hpp"
#include "json/read_record.hpp"
#include "write/gate.hpp"

namespace harbrix {
namespace files_local {
namespace {

// Reads the engine's JSON listing leniently: a bad field costs only that field, and an element
// that is no object still yields a blank row, so the row count matches the listing.
std::vector<LocalFilesEntry> read_listing(std::string_view output) {
    std::vector<LocalFilesEntry> entries;
    if (trim_leading(output, kJsonWhitespace).empty()) return entries;
    // The engine's output is outside input too: our reader, with its nesting budget and UTF-8
    // check, and a listing it refuses has no rows.
    const auto listing = json::parse_json_body<json::Json>(output);
    if (!listing || !listing->is_array()) return entries;
    for (const auto& element : *listing) {
        LocalFilesEntry entry;
        if (!element.is_object()) {
            entries.push_back(std::move(entry));
            continue;
        }
        // A missing field and one of another type both come out as empty text.
        const auto text = [&](const char* name) {
            const auto found = element.find(name);
            return found != element.end() && found->is_string() ? found->get<std::string>() : std::string{};
        };
        const auto is_dir = element.find("IsDir");
        entry.isDir = is_dir != element.end() && is_dir->is_boolean() && is_dir->get<bool>();
        entry.path = text("Path");
        entry.modTime = text("ModTime");
        const auto size = element.find("Size");
        // Folders get no size, and a negative one, which the engine uses for unknown, is left out
        // too. The unsigned test comes first because a value above the signed 64-bit range would
        // look negative once read as int64.
        if (!entry.isDir && size != element.end() && size->is_number_integer() &&
            (size->is_number_unsigned() || size->get<std::int64_t>() >= 0)) {
            entry.size = size->get<std::uint64_t>();
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Prepares the session and runs the engine once; the prepared answer or the mapped run.
Result<LocalFilesAnswer> run_engine_once(platform::Context& context, const GlobalOptions& globals,
                                         const std::string& command_word, const cli::LoginArgs& login,
                                         const std::vector<std::string>& arguments, CopyEngineRun* kept = nullptr) {
    HARBRIX_TRY(PreparedCopyEngine prepared, prepare_copy_engine(context, globals, command_word, login));
    // Preparation already settled the outcome, so the engine is not run and `kept` stays as the
    // caller made it.
    if (auto* answer = std::get_if<LocalFilesAnswer>(&prepared)) return std::move(*answer);
    HARBRIX_TRY(CopyEngineRun run, run_copy_engine(context, std::get<CopyEngineSession>(prepared), arguments, EngineProgress::Shown));
    auto answer = classify_copy_engine_run(command_word, run);
    // Moved out only after classification has read the run.
    if (kept != nullptr) *kept = std::move(run);
    return answer;
}

// The gate, then the engine; the envelope is printed whichever way the run went.
Status run_files_write(platform::Context& context, const GlobalOptions& globals, const std::string& command_word,
                       const cli::LoginArgs& login, Text description, std::vector<std::string> arguments,
                       const std::function<void(LocalFilesAnswer&)>& adjust = {}) {
    // The gate comes before any preparation: a dry run returns below without reading a password,
    // asking the platform or touching the engine. A refusal by the gate leaves here as a failure.
    HARBRIX_TRY(WriteGate gate, gate_write(globals.dry_run, globals.confirm, description));
    if (gate == WriteGate::DryRun) {
        return print_local_files_write_outcome(context, WriteOutcome<LocalFilesAnswer>::dry_run(std::move(description)),
                                               globals.json);
    }
    HARBRIX_TRY(LocalFilesAnswer answer, run_engine_once(context, globals, command_word, login, arguments));
    // Runs before the outcome is built, so its changes are what gets printed. It also sees answers
    // that came from preparation, so a callback has to check the outcome word before changing
    // anything.
    if (adjust) adjust(answer);
    return print_local_files_write_outcome(
        context,
        sent_local_files_outcome(context, std::move(description), std::move(answer)),
        globals.json);
}

}  // namespace
}  // namespace files_local

Status run_files_ls(platform::Context& context, const GlobalOptions& globals, const cli::files::LsArgs& args) {
    using namespace files_local;
    // The "env:" prefix may be left out, since a listing is only of the environment: "/docs" and
    // "env:/docs" both run as "env:docs".
    HARBRIX_TRY(std::string path, normalize_env_path(args.path));
    std::vector<std::string> arguments{"lsjson", env_remote_path(path)};
    if (args.recursive) arguments.emplace_back("--recursive");
    CopyEngineRun run;
    HARBRIX_TRY(LocalFilesAnswer answer, run_engine_once(context, globals, "ls", args.login, arguments, &run));
    // The output counts as a listing only after a completed run. Otherwise `entries` stays unset,
    // which is distinct from the empty list of an empty folder.
    if (answer.outcome == "completed") answer.entries = read_listing(run.output);
    // A listing moves nothing; the engine's closing statistics record would only show zeros.
    answer.transferred.reset();
    return print_local_files_answer(context, answer, globals.json);
}

Status run_files_copy(platform::Context& context, const GlobalOptions& globals, const cli::files::CopyArgs& args) {
    using namespace files_local;
    HARBRIX_TRY(LocalFilesLocation source, resolve_files_location(args.source));
    HARBRIX_TRY(LocalFilesLocation target, resolve_files_location(args.target));
    // Refuses both two environment paths and two local ones. Here the prefix decides the side, so
    // "/docs" means this computer, unlike in mkdir, move and rm.
    if (source.remote == target.remote) {
        return make_unusable_failure(
            "One side of a copy is the environment (env:/path) and the other a path on this computer. To move "
            "inside the environment, use files move.");
    }
    // The description uses the display form ("env:/docs/a.txt") and the arguments the engine form
    // ("env:docs/a.txt"). "copyto" takes the target as the full new name, so a file copied to
    // "env:/docs" is named "docs" rather than placed inside it.
    return run_files_write(
        context, globals, "copy", args.login,
        text::format("Copy {} to {}. Files that differ are replaced; nothing is deleted.", source.display_form,
                     target.display_form),
        {"copyto", source.engine_form, target.engine_form, "--check-first"});
}

Status run_files_mkdir(platform::Context& context, const GlobalOptions& globals, const cli::files::MkdirArgs& args) {
    using namespace files_local;
    // Normalised before the gate, so a path with ".." is refused in a dry run as well.
    HARBRIX_TRY(std::string path, normalize_env_path(args.path));
    return run_files_write(context, globals, "mkdir", args.login,
                           text::format("Make the folder {}.", env_remote_root_path(path)),
                           {"mkdir", env_remote_path(path)});
}

Status run_files_move(platform::Context& context, const GlobalOptions& globals, const cli::files::MoveArgs& args) {
    using namespace files_local;
    HARBRIX_TRY(std::string source, normalize_env_path(args.source));
    HARBRIX_TRY(std::string target, normalize_env_path(args.target));
    // Tested after normalising, so "/", "env:" and "env:/./" are all recognised as the root. A dry
    // run gets the same refusal, because the gate comes later.
    if (source.empty() || target.empty()) return make_unusable_failure("The environment's root cannot be moved.");
    return run_files_write(
        context, globals, "move", args.login,
        text::format("Move {} to {}.", env_remote_root_path(source), env_remote_root_path(target)),
        {"moveto", env_remote_path(source), env_remote_path(target)});
}

Status run_files_rm(platform::Context& context, const GlobalOptions& globals, const cli::files::RmArgs& args) {
    using namespace files_local;
    HARBRIX_TRY(std::string path, normalize_env_path(args.path));
    // Must stay ahead of both branches: an empty path would turn the purge below into "env:", the
    // whole environment. The check works on the normalised path, so no spelling of the root slips
    // past it.
    if (path.empty()) {
        return make_unusable_failure("The environment's root is never removed. Name the file or folder inside it.");
    }
    const auto shown = env_remote_root_path(path);
    if (args.recursive) {
        // "purge" removes the folder with its contents in one engine command, which is why it is
        // reached only with --recursive.
        return run_files_write(context, globals, "rm", args.login,
                               text::format("Remove the folder {} and everything in it.", shown),
                               {"purge", env_remote_path(path)});
    }
    // "deletefile" removes a single file and never a folder, so leaving out --recursive cannot
    // take a whole tree.
    return run_files_write(context, globals, "rm", args.login,
                           text::format("Remove the file {}. A folder needs --recursive.", shown),
                           {"deletefile", env_remote_path(path)}, [](LocalFilesAnswer& answer) {
                               // Only the message is replaced. The outcome word stays "not-found",
                               // and with it the exit status; other outcomes keep their own
                               // sentence.
                               if (answer.outcome == "not-found") {
                                   answer.message = "There is no file at that path. To remove a folder, pass --recursive.";
                               }
                           });
}

}  // namespace harbrix
