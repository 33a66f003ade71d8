// The company's two brand assets, the logo and the favicon: set uploads one JPEG, PNG or WebP
// image as a multipart form, remove drops what is stored. Both assets are the same write on
// another path; every sentence takes its words from the asset.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/company.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/company.hpp"
#include "commands/common/company_client.hpp"
#include "commands/company/company.hpp"
#include "commands/company/company_text.hpp"
#include "http/multipart.hpp"
#include "http/upload.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace {

struct AssetKind {
    std::string_view word;
    std::string_view label;
    std::string_view path;
};

constexpr AssetKind kLogo{"logo", "a logo", "/c/{company}/logo"};
constexpr AssetKind kFavicon{"favicon", "a favicon", "/c/{company}/favicon"};

// A refusal keeps at most this much of its body: enough to name the rejected fields, which
// are only looked for in a body of at most 8192 bytes.
constexpr std::size_t kErrorBodyKept = 8193;

NoAnswer no_answer_of(const http::Error& error) {
    switch (error.kind) {
        case http::ErrorKind::Refused: return {NoAnswerCause::RefusedLocally, error.message};
        case http::ErrorKind::SendFailed: return {NoAnswerCause::SendFailed, error.message};
        case http::ErrorKind::ReadFailed: return {NoAnswerCause::ReadFailed, error.message};
        case http::ErrorKind::BodyTooLarge: return {NoAnswerCause::BodyTooLarge, error.message};
        case http::ErrorKind::TimedOut: return {NoAnswerCause::TimedOut, error.message};
    }
    return {NoAnswerCause::SendFailed, error.message};
}

// The upload as the declared operations are sent: the company as one encoded segment, the
// bearer and `accept` headers, the answer read within the client's limit, and its status
// judged as every company write judges it, so the failures read the same.
Result<api::CompanyData> post_company_image(const ApiClient& client, const AssetKind& kind,
                                            std::string_view company, cli::ImageUpload image) {
    const std::string what = fmt::format("the {} of company {}", kind.word, company);
    const std::string_view path_args[] = {company};
    auto url = client::fill_path(client, kind.path, path_args);
    if (auto* refused = std::get_if<NoAnswer>(&url)) return render_api_error(*refused, what);

    std::vector<http::FormPart> parts;
    parts.push_back(http::text_part("image", std::move(image.bytes), image.content_type, image.file_name));
    http::MultipartBody form(std::move(parts));
    http::Request request;
    request.method = "POST";
    request.url = std::move(std::get<std::string>(url));
    request.headers.emplace_back("content-type", form.content_type());
    if (client.token) request.headers.emplace_back("authorization", "Bearer " + *client.token);
    for (const auto& [name, value] : client.extra_headers) {
        if (!http::iequals_ascii(name, "accept")) request.headers.emplace_back(name, value);
    }
    request.headers.emplace_back("accept", "application/json");

    const http::StreamLimits limits{.connect = std::chrono::seconds(30),
                                    .stall_time = std::chrono::seconds(0),
                                    .stall_bytes = 0,
                                    .total = std::chrono::seconds(30)};
    auto outcome = http::send_upload(request, form, limits, client.body_limit, kErrorBodyKept);
    if (auto* error = std::get_if<http::Error>(&outcome)) return render_api_error(no_answer_of(*error), what);
    auto& response = std::get<http::Response>(outcome);
    const std::uint16_t status = response.status;
    Answered answer = client::answered(std::move(response));
    if (status == 200) {
        auto company_data = api::parse_company_data(answer.body_text);
        if (company_data) return std::move(*company_data);
        answer.decode_error = "failed to deserialize 2xx response body: " + company_data.failure().message;
    } else if (status >= 200 && status <= 299) {
        answer.decode_error =
            fmt::format("unexpected successful status {}; generated return type selects `200`", status);
    }
    return render_api_error(ApiCallFailure(std::move(answer)), what);
}

Status run_asset_set(platform::Context& context, const GlobalOptions& globals, const AssetKind& kind,
                     const cli::company::asset::Set& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const bool named = args.image_file && !args.image_file->empty();
    std::string description = named ? fmt::format("Set {}'s {} to {}.", open.company, kind.word, *args.image_file)
                                    : fmt::format("Set {}'s {}.", open.company, kind.word);
    return run_gated_write(
        globals, std::move(description),
        [&]() -> Result<api::CompanyData> {
            // Looked at only once the change is really sent: a dry run opens no file.
            std::optional<std::filesystem::path> path;
            if (args.image_file) path = std::filesystem::path(*args.image_file);
            HARBRIX_TRY(cli::ImageUpload image, cli::read_image_upload_file(path, kind.label));
            return post_company_image(open.client, kind, open.company, std::move(image));
        },
        [&](const WriteOutcome<api::CompanyData>& outcome) {
            return print_company_write_outcome(context, globals.json, outcome);
        });
}

template <class Destroy>
Status run_asset_remove(platform::Context& context, const GlobalOptions& globals, const AssetKind& kind) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        globals, fmt::format("Remove {}'s {}.", open.company, kind.word),
        [&]() -> Result<api::CompanyData> {
            auto removed = client::call<Destroy>(open.client, {open.company});
            if (!removed) {
                return render_api_error(removed.error(), fmt::format("the {} of company {}", kind.word, open.company));
            }
            return std::move(*removed);
        },
        [&](const WriteOutcome<api::CompanyData>& outcome) {
            return print_company_write_outcome(context, globals.json, outcome);
        });
}

}  // namespace

Status run_company_logo_set(platform::Context& context, const GlobalOptions& globals,
                            const cli::company::asset::Set& args) {
    return run_asset_set(context, globals, kLogo, args);
}

Status run_company_favicon_set(platform::Context& context, const GlobalOptions& globals,
                               const cli::company::asset::Set& args) {
    return run_asset_set(context, globals, kFavicon, args);
}

Status run_company_logo_remove(platform::Context& context, const GlobalOptions& globals,
                               const cli::company::asset::Remove&) {
    return run_asset_remove<operations::CompanyAssetDestroyLogo>(context, globals, kLogo);
}

Status run_company_favicon_remove(platform::Context& context, const GlobalOptions& globals,
                                  const cli::company::asset::Remove&) {
    return run_asset_remove<operations::CompanyAssetDestroyFavicon>(context, globals, kFavicon);
}

}  // namespace harbrix
