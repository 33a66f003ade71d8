/*
 * Yields one ZIP of source for upload, either taken as it is or built from a checkout by three
 * runs of git: rev-parse names the commit, status lists the local changes, and archive writes the
 * file. The runs share one deadline, so time spent by one is lost to the next. Both ways end in
 * read_zip_upload, which checks the file and fills the record. For a checkout that record also
 * owns the temporary folder, so it must outlive each upload made through open_upload_part.
 */
#include "commands/common/packaging.hpp"

#include <chrono>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "core/utf8.hpp"
#include "platform/file_steps.hpp"
#include "platform/files.hpp"
#include "platform/io.hpp"
#include "platform/open_file.hpp"
#include "platform/private_files.hpp"
#include "platform/process.hpp"

namespace harbrix {
namespace common_packaging {
namespace {

constexpr std::string_view kZip = "application/zip";
// `git status --porcelain` of a large checkout prints a line a path.
constexpr std::size_t kGitOutputLimit = 64 * 1024 * 1024;

// Lines split at "\n" with a trailing "\r" dropped; a final line end makes no empty last line.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        auto end = text.find('\n');
        // With no line end left, end is npos and substr takes the whole rest.
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        // Must come before the step below: npos + 1 wraps to 0, which would remove nothing and
        // loop for ever.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string display(const std::filesystem::path& path) { return path.string(); }

// The archive must be a regular file (links followed) that can be opened; its bytes are read
// only while an upload sends them.
Result<PackagedSource> read_zip_upload(const std::filesystem::path& path, std::optional<std::string> commit,
                                       std::optional<std::uint64_t> uncommitted,
                                       std::optional<PackagingFolder> folder) {
    if (platform::path_kind(path, platform::Links::Follow) != platform::PathKind::File) {
        return make_unusable_failure(failure_format("--file [{}] is not a readable file.", display(path)));
    }
    // Zero means the file opened. Trying it now reports a file that cannot be read together with
    // the system's reason, before an upload is begun.
    if (const int open_error = platform::try_open_for_reading(path)) {
        return make_unusable_failure(failure_format("--file [{}] is not a readable file: {}", display(path),
                                                 platform::system_error_text(open_error)));
    }
    // A file name on disk need not be valid UTF-8. The decoded copy is the name that is sent,
    // while the upload keeps the untouched path to open the file.
    std::string file_name = utf8::decode_lossy(path.filename().string());
    PackagedSource source;
    source.uncommitted_paths = uncommitted;
    source.file_name = file_name;
    // Moves file_name away, so the copy into source.file_name has to come first.
    source.upload = UploadFile{std::move(file_name), std::string(kZip), path};
    source.commit = std::move(commit);
    source.packaging_folder = std::move(folder);
    return source;
}

std::uint64_t count_nonblank_lines(std::string_view text) {
    std::uint64_t count = 0;
    for (std::string_view line : split_lines(text)) {
        if (!utf8::trim_white_space(line).empty()) ++count;
    }
    return count;
}

}  // namespace
}  // namespace common_packaging

Result<PackagingFolder> PackagingFolder::create(const platform::Environment& env) {
    auto made = platform::TemporaryFolder::create(env, "harbrix-setup-");
    // The variant holds either the folder or a string that says why it could not be made.
    if (auto* problem = std::get_if<std::string>(&made)) {
        return make_unusable_failure(failure_format("Cannot create private archive directory: {}", *problem));
    }
    return PackagingFolder(std::move(std::get<platform::TemporaryFolder>(made)));
}

// A failed launch and a timeout are ruled out before the exit code is looked at, and each failure
// names the subcommand, so callers can pass it on unchanged.
Result<std::string> run_git_command(const platform::Clock& clock, const std::filesystem::path& checkout,
                                    const std::vector<std::string>& arguments, const Deadline& deadline) {
    using namespace common_packaging;
    // Used in the failure messages; front() on an empty vector would be undefined.
    const std::string subcommand = arguments.empty() ? std::string() : arguments.front();
    platform::ProcessLaunch launch;
    launch.program = "git";
    // git takes -C before the subcommand: {"status", "--porcelain"} runs as git -C <checkout>
    // status --porcelain.
    launch.args = {"-C", checkout.string()};
    launch.args.insert(launch.args.end(), arguments.begin(), arguments.end());
    launch.stdin_mode = platform::StreamMode::Null;
    launch.capture_limit = kGitOutputLimit;
    // What is left of the shared limit at this moment, not the full limit again.
    launch.deadline = std::chrono::duration_cast<std::chrono::milliseconds>(deadline.remaining(clock));

    platform::ProcessResult result = platform::run_process(launch);
    if (result.spawn_error) {
        return make_unusable_failure(failure_format("git {} failed: {}", subcommand, *result.spawn_error));
    }
    if (result.timed_out) {
        return make_unusable_failure(
            failure_format("git {} was still running when the command's time limit ran out.", subcommand));
    }
    if (result.exit_code != 0) {
        // The split lines are views into this string, so it must live until the message is
        // formatted. Error text that is not valid UTF-8 becomes empty and is reported as "no
        // detail".
        const std::string err = utf8::is_valid(result.err) ? result.err : std::string();
        auto lines = split_lines(err);
        return make_unusable_failure(failure_format("git {} failed: {}", subcommand,
                                                 lines.empty() ? std::string_view("no detail") : lines.front()));
    }
    return utf8::is_valid(result.out) ? std::move(result.out) : std::string();
}

Result<PackagedSource> package_setup_source(const platform::Clock& clock, const platform::Environment& env,
                                            PackagingRequest request) {
    using namespace common_packaging;
    if (request.source_archive && request.source_dir) {
        return make_unusable_failure("Name one source: --source-archive or --source-dir, not both.");
    }
    // No git runs for a ready archive: the deadline goes unused, and the commit, count and folder
    // stay empty.
    if (request.source_archive) return read_zip_upload(*request.source_archive, std::nullopt, std::nullopt, std::nullopt);
    if (!request.source_dir) {
        return make_unusable_failure(
            "This document declares applications that build from source, so one of --source-dir or "
            "--source-archive is required.");
    }
    const std::filesystem::path& checkout = *request.source_dir;
    HARBRIX_TRY(std::string head, run_git_command(clock, checkout, {"rev-parse", "HEAD"}, request.deadline));
    // rev-parse ends its output with a line end, which must not become part of the commit.
    std::string commit(utf8::trim_white_space(head));
    HARBRIX_TRY(std::string status, run_git_command(clock, checkout, {"status", "--porcelain"}, request.deadline));
    // A count of zero is still set, unlike the nullopt of a ready archive.
    const std::uint64_t uncommitted = count_nonblank_lines(status);

    // Made only once both reads have succeeded. If the archive run then fails, leaving this
    // function removes the folder and whatever git had written there.
    HARBRIX_TRY(PackagingFolder folder, PackagingFolder::create(env));
    const std::filesystem::path archive = folder.path() / "project.zip";
    // git applies -C first, so a relative --output path would be resolved from the checkout, not
    // from this process's own directory.
    HARBRIX_CHECK(run_git_command(clock, checkout, {"archive", "--format=zip", "--output=" + archive.string(), "HEAD"},
                                  request.deadline));
    // The archive path is a separate object, so it stays valid when the folder is moved into the
    // record, which keeps the file on disk.
    return read_zip_upload(archive, std::move(commit), uncommitted, std::move(folder));
}

Result<http::FormPart> open_upload_part(const UploadFile& file, std::string name) {
    using namespace common_packaging;
    auto part = http::file_part(std::move(name), file.path, file.content_type);
    // The earlier check does not settle this: the file can vanish or change between packaging and
    // upload.
    if (!part) return make_unusable_failure(failure_format("--file [{}] is not a readable file.", display(file.path)));
    // Sends the decoded name stored at packaging time, whatever name file_part chose.
    part->file_name = file.file_name;
    return std::move(*part);
}

}  // namespace harbrix
