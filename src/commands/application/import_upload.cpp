// `application import-upload`: the site's SQL dump and, optionally, its files as one archive,
// measured before the gate so the description can state their sizes, streamed from disk when
// confirmed, then followed silently until the platform has staged them.

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/multipart_post.hpp"
#include "api/operations/application_details.hpp"
#include "api/operations/application_writes.hpp"
#include "api/render_error.hpp"
#include "cli/file_argument.hpp"
#include "cli/tree/application.hpp"
#include "clock/deadline.hpp"
#include "commands/application/import_outcome.hpp"
#include "commands/application/writes.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/deadline_run.hpp"
#include "core/optional_text.hpp"
#include "core/strings.hpp"
#include "core/utf8.hpp"
#include "output/byte_sizes.hpp"
#include "output/failure_text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace application_import_upload {
namespace {

using namespace std::chrono_literals;
using Staged = api::HostingApplicationImportData;

constexpr std::chrono::seconds kUploadLimit{900};
constexpr std::uint64_t kStagingSeconds = 900;
constexpr auto kStagingPause = 3s;

// A JPA or JPS backup is no ZIP to the platform; anything else is sent as one.
std::string archive_content_type(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return "application/zip";
    std::string extension = ascii_lowercase(utf8::decode_lossy(std::string_view(name).substr(dot + 1)));
    return extension == "jpa" || extension == "jps" ? "application/octet-stream" : "application/zip";
}

Result<http::FormPart> open_import_upload_part(const std::string& name, const std::string& path,
                                               const std::string& content_type) {
    auto part = http::file_part(name, std::filesystem::path(path), content_type);
    if (!part) return make_unusable_failure(failure_format("[{}] cannot be read.", path));
    return std::move(*part);
}

}  // namespace
}  // namespace application_import_upload

Status run_application_import_upload(platform::Context& context, const GlobalOptions& globals,
                                     const app_args::ImportUpload& args) {
    using namespace application_import_upload;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const std::string database(utf8::trim_white_space(args.database));
    if (database.empty()) return make_unusable_failure("import-upload needs --database <path-to.sql>.");
    const std::optional<std::string> archive = trim_optional_owned_text(args.archive);
    const std::optional<std::string> directory = trim_optional_owned_text(args.directory);
    if (archive && directory) {
        return make_unusable_failure("Send the site files as either --archive or --directory, not both.");
    }
    if (directory) {
        return make_unusable_failure(
            "This client cannot send a directory of site files: the API takes one part per file plus a JSON manifest "
            "of their paths. Send --archive as one ZIP instead, or stage the directory in the panel.");
    }
    HARBRIX_TRY(std::uint64_t database_size, cli::check_file_argument("database", database));
    std::optional<std::uint64_t> archive_size;
    if (archive) {
        HARBRIX_TRY(std::uint64_t size, cli::check_file_argument("archive", *archive));
        archive_size = size;
    }
    Text description =
        archive_size
            ? text::format("Stage a site import: {} of SQL, {} of files as an archive. The import is staged for review; "
                           "nothing is applied yet.",
                           format_byte_size(database_size), format_byte_size(*archive_size))
            : text::format("Stage a site import: {} of SQL. The import is staged for review; nothing is applied yet.",
                           format_byte_size(database_size));
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<Staged> {
            std::vector<http::FormPart> parts;
            HARBRIX_TRY(http::FormPart dump, open_import_upload_part("database", database, "application/octet-stream"));
            parts.push_back(std::move(dump));
            if (archive) {
                HARBRIX_TRY(http::FormPart files,
                            open_import_upload_part("archive", *archive, archive_content_type(*archive)));
                parts.push_back(std::move(files));
            }
            http::MultipartBody form(std::move(parts));
            using Store = operations::HostingWordpressImportStore;
            HARBRIX_TRY(Staged staged, (client::call_with_form<Store, RawUploadReading>(
                                           open.client, {open.company, args.environment, args.uuid}, form,
                                           client::whole_exchange_limit(kUploadLimit))));

            // The upload's answer counts as the first look: a staged answer needs no read.
            // A deadline past what the clock can hold waits without limit.
            const Deadline deadline =
                Deadline::after(context.clock, kStagingSeconds).value_or(Deadline(Deadline::Instant::max()));
            const std::string import_uuid = staged.uuid;
            DeadlineRun run{context.clock, open.client, deadline};
            const auto still_staging = [&] {
                return make_unusable_failure(failure_format(
                    "the import {} was received and is still staging after {} minutes. It is not lost: read it "
                    "with `harbrix application import {}` when it finishes.",
                    import_uuid, kStagingSeconds / 60, import_uuid));
            };
            bool read_again = false;
            auto ready = run.poll<bool>(
                PollPace{kStagingPause, PollPause::WholeInterval},
                [&]() -> Result<std::optional<bool>> {
                    if (std::exchange(read_again, true)) {
                        auto again = client::call<operations::HostingWordpressImportShowImport>(
                            run.client(), {open.company, args.environment, args.uuid, import_uuid});
                        if (!again) {
                            CommandFailure failure =
                                render_api_error(again.error(), failure_format("the staged import {}", import_uuid));
                            if (run.cut_short(failure)) return still_staging();
                            return failure;
                        }
                        staged = std::move(*again);
                    }
                    if (staged.failedAt) {
                        return make_refused_failure(staged.failureReason
                                                        ? Text::value(*staged.failureReason)
                                                        : Text("The uploaded site could not be staged. Upload it again."));
                    }
                    if (staged.stagedAt) return std::optional<bool>(true);
                    return std::optional<bool>();
                });
            if (!ready) return ready.failure();
            if (*ready) return staged;
            return still_staging();
        },
        [&](const WriteOutcome<Staged>& outcome) {
            return print_application_import_write_outcome(context, output_mode(globals.json), outcome);
        });
}

}  // namespace harbrix
