// Source detection: what the platform finds in a selected repository folder at a pinned
// commit, or in a ZIP archive uploaded for inspection only. Neither changes anything, so
// neither asks the write gate; both print the detection record itself.

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/multipart_post.hpp"
#include "api/operations/repository_connections.hpp"
#include "api/render_error.hpp"
#include "cli/tree/repository.hpp"
#include "commands/common/company_client.hpp"
#include "commands/repository/repository.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace repository_detection {
namespace {

using namespace std::chrono_literals;

// The whole exchange, upload included: an inspection that takes longer is better retried than
// waited on.
constexpr std::chrono::seconds kArchiveUploadLimit = 30s;

// The text form is the record itself as pretty JSON; --json wraps the same record with its kind.
Status print_repository_detection(platform::Context& context, OutputMode mode,
                                  const api::HostingRepositoryDetectionData& detection) {
    Json record = json::to_json_value(detection);
    auto text = render_pretty_json(record);
    if (!text)
        return make_unusable_failure("The detection could not be rendered.");
    return print_read_answer(context, mode,
                             Json{{"kind", "detection"}, {"detection", std::move(record)}},
                             Text::block(*text));
}

}  // namespace
}  // namespace repository_detection

Status run_repository_detect(platform::Context& context, const GlobalOptions& globals,
                             const cli::repository::Detect& args) {
    using namespace repository_detection;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto detection = client::call<operations::HostingRepositoryConnectionDetect>(
        open.client, {open.company, args.connection, args.selection}, {args.root, args.branch});
    if (!detection)
        return render_api_error(detection.error(), "source detection");
    return print_repository_detection(context, output_mode(globals.json), *detection);
}

Status run_repository_detect_archive(platform::Context& context, const GlobalOptions& globals,
                                     const cli::repository::DetectArchive& args) {
    using namespace repository_detection;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The platform decides what the archive is: it goes as a ZIP under its own name, whatever
    // that name says, streamed from the file as it is sent.
    auto archive = http::file_part("archive", std::filesystem::path(args.file), "application/zip");
    if (!archive)
        return make_unusable_failure("--file is not readable.");
    std::vector<http::FormPart> parts;
    parts.push_back(std::move(*archive));
    if (args.root)
        parts.push_back(http::text_part("root", *args.root, ""));
    http::MultipartBody form(std::move(parts));
    HARBRIX_TRY(api::HostingRepositoryDetectionData detection,
                (client::call_with_form<operations::HostingSourceDetectionDetect, RawUploadReading>(
                    open.client, {open.company}, form, client::whole_exchange_limit(kArchiveUploadLimit))));
    return print_repository_detection(context, output_mode(globals.json), detection);
}

}  // namespace harbrix
