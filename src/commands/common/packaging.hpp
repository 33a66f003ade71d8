#pragma once
// The one ZIP archive of an application's source that an environment setup uploads: a ZIP the
// user already has, or what `git archive` makes of the commit a local checkout stands on. The
// archive is never read into memory: each upload streams it from disk.
//
//   HARBRIX_TRY(PackagedSource source,
//               package_setup_source(context.clock, context.env, {archive, dir, deadline}));
//   HARBRIX_TRY(http::FormPart part, open_upload_part(source.upload, "archive"));

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "clock/deadline.hpp"
#include "core/result.hpp"
#include "http/multipart.hpp"
#include "platform/clock.hpp"
#include "platform/interrupted_cleanup.hpp"

namespace harbrix::platform {
class Environment;
}

namespace harbrix {

struct PackagingRequest {
    std::optional<std::filesystem::path> source_archive;
    std::optional<std::filesystem::path> source_dir;
    // Every run of git ends before it, or is killed.
    Deadline deadline;
};

// A private folder (mode 0700) in the system's temporary folder (as `env` names it), removed
// with everything in it when its owner lets it go, or when a signal ends the process first: it
// holds a copy of the user's source.
class PackagingFolder {
public:
    static Result<PackagingFolder> create(const platform::Environment& env);

    [[nodiscard]] const std::filesystem::path& path() const { return folder_.path(); }

private:
    explicit PackagingFolder(platform::TemporaryFolder folder) : folder_(std::move(folder)) {}
    platform::TemporaryFolder folder_;
};

// What an upload sends: the file streamed from `path` under `file_name`.
struct UploadFile {
    std::string file_name;
    std::string content_type;
    std::filesystem::path path;
};

struct PackagedSource {
    // A checkout only: the non-blank lines of `git status --porcelain`, left out of the archive.
    std::optional<std::uint64_t> uncommitted_paths;
    // The archive's own name; "project.zip" for a checkout.
    std::string file_name;
    UploadFile upload;
    // A checkout only: the commit packaged.
    std::optional<std::string> commit;
    // A checkout only: holds the archive, and goes with this record.
    std::optional<PackagingFolder> packaging_folder;
};

Result<PackagedSource> package_setup_source(const platform::Clock& clock, const platform::Environment& env,
                                            PackagingRequest request);

// `git -C <checkout> <arguments...>` with no standard input and a scrubbed environment: what it
// printed on standard output, or "git <subcommand> failed: <its first error line>" and the like.
Result<std::string> run_git_command(const platform::Clock& clock, const std::filesystem::path& checkout,
                                    const std::vector<std::string>& arguments, const Deadline& deadline);

// The file as the form part `name`, opened afresh for each upload.
Result<http::FormPart> open_upload_part(const UploadFile& file, std::string name);

}  // namespace harbrix
