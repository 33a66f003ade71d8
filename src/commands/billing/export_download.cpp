// `billing export download`: a ready pack saved as the archive the accountant imports. The
// pack's record offers the link; the program sends the operator's bearer there only once the
// link is proven to be the platform's own download route for this very pack on the API's own
// origin. The pack streams to disk, so its size is bounded by a generous cap and a stalled
// transfer, not by memory or by a clock on the whole exchange.

#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "api/client/bearer.hpp"
#include "api/client/frame.hpp"
#include "api/client/paths.hpp"
#include "api/operations/billing_cost_basis.hpp"
#include "api/raw.hpp"
#include "api/render_error.hpp"
#include "cli/tree/billing.hpp"
#include "commands/billing/billing_inputs.hpp"
#include "commands/billing/document_save.hpp"
#include "commands/billing/export_read.hpp"
#include "commands/billing/exports.hpp"
#include "commands/billing/prologue.hpp"
#include "core/failure.hpp"
#include "http/url.hpp"

namespace harbrix {
namespace billing_export_download {
namespace {

using namespace std::chrono_literals;

// Packs hold a window's documents for an accountant: large, but nowhere near this. A link that
// streams past it is not a pack, and the transfer stops there.
constexpr std::uint64_t kPackCap = std::uint64_t{1} << 30;

const http::DownloadLimits kPackLimits{.stream = {.connect = 30s, .stall_time = 30s, .stall_bytes = 1},
                                       .max_bytes = kPackCap};

// The route `platform.billing.exports.download` of this very pack under the API base's own
// path: nothing else of the link may differ but its query, which is sent unchanged.
Status check_pack_route(const http::ParsedUrl& link, std::string_view base_url, std::string_view pack_uuid) {
    auto base = http::parse_url(base_url);
    if (!base) return make_unusable_failure("the configured API URL is invalid");
    std::string_view base_path = base->path;
    while (!base_path.empty() && base_path.back() == '/') base_path.remove_suffix(1);
    const CommandFailure unexpected =
        make_unusable_failure("the API offered an unexpected export download route; refusing to send the bearer");
    // A uuid that a server would resolve as a dot segment names another route than it seems.
    const std::string_view path_args[] = {pack_uuid};
    auto route = fill_api_path("/platform/billing/exports/{exportUuid}/download", path_args);
    if (std::holds_alternative<PathRefusal>(route)) return unexpected;
    const std::string expected = std::string(base_path) + std::get<std::string>(route);
    if (link.path != expected || link.user || link.password || link.fragment) return unexpected;
    return ok_status();
}

// The transport's words, without the link, which carries the grant to the pack.
std::string without_link(std::string text, std::string_view link) {
    if (link.empty()) return text;
    for (auto at = text.find(link); at != std::string::npos; at = text.find(link, at)) text.erase(at, link.size());
    return text;
}

CommandFailure pack_transfer_failure(const http::DownloadFailure& failure, std::string_view link) {
    switch (failure.kind) {
        case http::DownloadError::Status:
            return make_refused_failure(failure_format(
                "the API refused the download with {}; request a fresh link before retrying", failure.answer->status));
        case http::DownloadError::EndedEarly:
            return make_unusable_failure(
                failure_format("the download ended early: {}", without_link(failure.detail, link)));
        case http::DownloadError::TooLarge:
        case http::DownloadError::CounterOverflow:
            return make_unusable_failure(failure_format(
                "the download was stopped: the pack is larger than {} bytes, the most this client saves", kPackCap));
        case http::DownloadError::Refused:
        case http::DownloadError::NoAnswer:
        case http::DownloadError::WriteFailed:
            break;
    }
    return make_unusable_failure(failure_format("the download could not be fetched: {}", without_link(failure.detail, link)));
}

}  // namespace
}  // namespace billing_export_download

Status run_billing_export_download(platform::Context& context, const GlobalOptions& globals,
                                   const billing_export_args::Download& args) {
    using namespace billing_export_download;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    HARBRIX_TRY(std::string uuid, billing::require_billing_argument("--uuid", std::optional<std::string>(args.uuid)));
    auto pack = client::call<operations::PlatformBillingExportShow>(client, {uuid});
    if (!pack) return render_api_error(pack.error(), "the billing export");
    // The link alone decides: a pack that offers one is fetched whatever its state.
    if (!pack->downloadUrl) {
        return make_unusable_failure(
            failure_format("Export {} is not downloadable: it is {}, and only a ready pack has a file.", uuid,
                        billing::get_billing_export_state_text(pack->state)));
    }
    const std::string& link = *pack->downloadUrl;
    HARBRIX_TRY(http::ParsedUrl parsed, check_download_link_origin(link, client.base_url));
    HARBRIX_CHECK(check_pack_route(parsed, client.base_url, pack->uuid));

    http::Request request{.method = "GET", .url = link};
    add_bearer_header(request.headers, client);
    request.headers.emplace_back("accept", "application/zip");
    HARBRIX_TRY(std::uint64_t bytes,
                billing::save_download_to_new_file(
                    args.out, request, kPackLimits,
                    [&](const http::DownloadFailure& failure) { return pack_transfer_failure(failure, link); }));
    return billing::print_saved_document(context, globals, args.out, bytes);
}

}  // namespace harbrix
