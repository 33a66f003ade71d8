/*
 * Stages a ZIP archive as source for an application and lists, shows or discards the staged
 * uploads. Every command first opens a client for the company, then calls the API with the
 * company, environment and application identifiers. The reads turn the answer straight into JSON
 * and text. The two writes build a description and hand it to the gated write with two callbacks:
 * one sends the request, the other prints the outcome, sent or not. The callbacks capture by
 * reference, so they depend on the locals of the function that started them.
 */
#include "commands/application/source_uploads.hpp"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/multipart_post.hpp"
#include "api/operations/application_sources.hpp"
#include "api/render_error.hpp"
#include "cli/tree/application.hpp"
#include "commands/application/record_text.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/common/trimmed_text.hpp"
#include "json/write_record.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace application_source_uploads {
namespace {

using namespace std::chrono_literals;
using namespace operations;
using Upload = api::HostingSourceUploadData;

// Upload and discard both answer under this kind word, so a reader of the JSON cannot tell them
// apart by kind alone.
constexpr std::string_view kUploadWrite = "source-upload-write";

// A slow but moving upload may take as long as a site import; a connection that cannot be made,
// or a transfer that stands still, fails as soon as an ordinary request would.
const http::StreamLimits kUploadLimits{.connect = 30s, .stall_time = 30s, .stall_bytes = 1, .total = 900s};

// Hands over two renderers for the same record: the JSON conversion, and the text block that the
// list and show commands also print.
Status print_upload_write(platform::Context& context, const GlobalOptions& globals,
                          const WriteOutcome<Upload>& outcome) {
    return print_kind_tagged_write_outcome(context, output_mode(globals.json), kUploadWrite, outcome,
                                           json::to_json_value<api::HostingSourceUploadData>, render_source_upload);
}

}  // namespace
}  // namespace application_source_uploads

Status run_application_source_upload(platform::Context& context, const GlobalOptions& globals,
                                     const cli::application::SourceUpload& args) {
    using namespace application_source_uploads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The trimmed name is kept as an owned string because it is needed twice: in the description
    // and again when the form part is built.
    HARBRIX_TRY(std::string file, require_trimmed_text(args.file, "--file"));
    Text description = text::format(
        "Upload {} as the staged source for application {}.\nThe platform normalizes the archive, measures it and "
        "reviews it; installing dependencies and changing anything\nthat serves is a later build and an explicit "
        "deploy.",
        file, args.uuid);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<Upload> {
            // The platform reviews what it receives, so the archive goes as a ZIP whatever its name.
            auto part = http::file_part("archive", std::filesystem::path(file), "application/zip");
            // The part is built inside the send callback, so an unreadable file is reported when
            // the write is being sent, not while the description is prepared.
            if (!part) return make_unusable_failure(failure_format("--file [{}] is not a readable file.", file));
            std::vector<http::FormPart> parts;
            // Moving the part into a vector avoids the copy that a braced initializer list would
            // make.
            parts.push_back(std::move(*part));
            http::MultipartBody form(std::move(parts));
            // A failure from this call is returned as it comes, while the other calls here pass
            // theirs through render_api_error with a subject.
            return client::call_with_form<HostingSourceUploadsStore, RawUploadReading>(
                open.client, {open.company, args.environment, args.uuid}, form, kUploadLimits);
        },
        [&](const WriteOutcome<Upload>& outcome) { return print_upload_write(context, globals, outcome); });
}

Status run_application_source_uploads(platform::Context& context, const GlobalOptions& globals,
                                      const cli::application::SourceUploads& args) {
    using namespace application_source_uploads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto answer = client::call<HostingSourceUploadsIndex>(open.client, {open.company, args.environment, args.uuid});
    if (!answer) return render_api_error(answer.error(), "the application's staged source uploads");
    std::vector<Text> blocks;
    for (const Upload& upload : *answer) blocks.push_back(render_source_upload(upload));
    // An empty list prints a hint; otherwise the blocks are joined with a newline, so two uploads
    // give block, newline, block. The hint is in the text only, since the JSON is built from the
    // answer itself.
    Text text = blocks.empty() ? Text(
                                     "No staged source uploads for this application. Upload one "
                                     "with `application source-upload --file <path-to.zip>`.")
                               : text::join(blocks, "\n");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("source-uploads", "uploads", json::to_json_value(*answer)),
                             std::move(text));
}

Status run_application_source_upload_show(platform::Context& context, const GlobalOptions& globals,
                                          const cli::application::SourceUploadShow& args) {
    using namespace application_source_uploads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto answer =
        client::call<HostingSourceUploadsShow>(open.client, {open.company, args.environment, args.uuid, args.upload});
    if (!answer) return render_api_error(answer.error(), "the staged source upload");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("source-upload", "upload", json::to_json_value(*answer)),
                             render_source_upload(*answer));
}

Status run_application_source_upload_discard(platform::Context& context, const GlobalOptions& globals,
                                             const cli::application::SourceUploadDiscard& args) {
    using namespace application_source_uploads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    Text description = text::format(
        "Discard the staged source upload {}.\nA build that already used it keeps the copy it was handed, so nothing "
        "that is serving changes.",
        args.upload);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<NoContent> {
            auto answer = client::call<HostingSourceUploadsDestroy>(
                open.client, {open.company, args.environment, args.uuid, args.upload});
            if (!answer) return render_api_error(answer.error(), "the staged source upload");
            // Success has no record to pass on, so this empty value stands for it in the outcome.
            return NoContent{};
        },
        [&](const WriteOutcome<NoContent>& outcome) {
            // A discard answers with nothing, so even a sent outcome carries no result.
            Json plain = detail::plain_write_json(outcome.description(), nullptr);
            // The record above is built with a null result whether or not the request went out, so
            // the flag is set here from the outcome.
            plain["sent"] = outcome.is_sent();
            // The pointer passed below is null for an unsent discard and points at this empty text
            // for a sent one. Being static, the text outlives the call.
            static const Text kNothing;
            return print_answer(
                context, output_mode(globals.json), detail::kind_tagged_json(kUploadWrite, plain),
                detail::write_text(outcome.description(), outcome.is_sent() ? &kNothing : nullptr),
                outcome.carried_out());
        });
}

}  // namespace harbrix
