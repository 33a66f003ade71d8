#include "commands/environment/release_bundle.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <variant>

#include "api/client/paths.hpp"
#include "api/raw.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/environment_runtime.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/deployment_read.hpp"
#include "http/download.hpp"
#include "http/stream.hpp"
#include "http/url.hpp"
#include "output/answer.hpp"
#include "output/bundle_refusal.hpp"
#include "output/saved_file.hpp"
#include "output/text.hpp"
#include "platform/atomic_file.hpp"
#include "store/profile.hpp"

namespace harbrix {
namespace environment_release_bundle {
namespace {

using namespace std::chrono_literals;

// Each of the two requests, body included, has the API's 30 seconds in all: a bundle that takes
// longer ends early. The file is bounded too, so that a fast server cannot fill the disk.
constexpr std::uint64_t kBundleCap = 4ULL << 30U;
const http::StreamLimits kRouteLimits{.connect = 30s, .stall_time = 30s, .stall_bytes = 1, .total = 30s};
const http::DownloadLimits kArtifactLimits{.stream = kRouteLimits, .max_bytes = kBundleCap};

const api::HostingReleaseData* find_release(const api::HostingDeploymentData& deployment, std::string_view uuid) {
    for (const auto& release : deployment.releases) {
        if (release.uuid == uuid) return &release;
    }
    if (deployment.requested && deployment.requested->uuid == uuid) return &*deployment.requested;
    if (deployment.running && deployment.running->uuid == uuid) return &*deployment.running;
    return nullptr;
}

bool is_visible_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '\t' || (c >= 0x20 && c <= 0x7E); });
}

// A route the API offered must be the bundle route of this very release under the API's own
// path, with nothing that would send anything but a plain request there. The request for it.
Result<http::Request> check_bundle_route(std::string_view route_text, const http::ParsedUrl& route,
                                         std::string_view base_url, std::string_view release) {
    auto base = http::parse_url(trim_trailing_slashes(base_url));
    if (!base) return make_unusable_failure("The API URL is not usable.");
    std::string_view base_path = base->path;
    while (!base_path.empty() && base_path.back() == '/') base_path.remove_suffix(1);
    const std::string_view path_args[] = {release};
    auto route_path = fill_api_path("/hosting/releases/{releaseUuid}/bundle", path_args, SegmentBytes::UnreservedColonAt);
    if (auto* refused = std::get_if<PathRefusal>(&route_path)) {
        return render_refused_locally("the release bundle", refused->reason);
    }
    const std::string expected = std::string(base_path) + std::get<std::string>(route_path);
    // On the origin that already carries the bearer token, the signed route may always be
    // followed; an empty "@" in it would still make the transport send an empty login.
    auto get = http::signed_link_get(route_text);
    if (route.path != expected || (route.user && !route.user->empty()) || route.password || route.fragment || !get) {
        return make_unusable_failure("The API offered an unexpected release bundle route; refusing to follow it.");
    }
    return std::move(*get);
}

// The signed link the route redirects to: plain http or https with nothing in it that a request
// would carry besides the address, on any host over https but only on this machine in the clear.
Result<http::Request> follow_bundle_route(const http::Request& route) {
    const http::Outcome answer =
        http::stream(route, kRouteLimits, [](std::string_view) { return http::Chunk::Stop; });
    const auto* response = std::get_if<http::Response>(&answer);
    if (response == nullptr) return make_unusable_failure("The signed bundle link could not be reached.");
    if (response->status != 302) {
        return make_release_bundle_refusal(response->status, read_request_id_header(response->headers));
    }
    auto location = response->header("location");
    if (!location || !is_visible_ascii(*location)) {
        return make_unusable_failure("The bundle route returned no usable artifact grant.");
    }
    auto grant = http::parse_url(*location);
    if (!grant) return make_unusable_failure("The bundle route returned an invalid artifact grant.");
    if ((grant->scheme != "http" && grant->scheme != "https") || (grant->user && !grant->user->empty()) ||
        grant->password || grant->fragment) {
        return make_unusable_failure("The bundle route returned an unsupported artifact grant.");
    }
    auto get = http::signed_link_get(*location);
    if (!get) {
        return make_unusable_failure(
            "The bundle route returned an artifact grant that is not https; nothing was downloaded.");
    }
    return std::move(*get);
}

Result<std::uint64_t> fetch_artifact(const http::Request& grant, platform::AtomicFile& file) {
    auto got = http::download_to_file(grant, kArtifactLimits, file);
    if (const auto* bytes = std::get_if<std::uint64_t>(&got)) return *bytes;
    const auto& failure = std::get<http::DownloadFailure>(got);
    switch (failure.kind) {
        case http::DownloadError::Refused:
        case http::DownloadError::NoAnswer:
            return make_unusable_failure("The release artifact could not be reached.");
        case http::DownloadError::Status:
            return make_release_bundle_refusal(failure.answer->status, read_request_id_header(failure.answer->headers));
        case http::DownloadError::EndedEarly:
            return make_unusable_failure("The release bundle download ended early.");
        case http::DownloadError::CounterOverflow:
            return make_unusable_failure("The release bundle exceeds this machine's file-size counter.");
        case http::DownloadError::TooLarge:
            return make_unusable_failure("The release bundle is larger than 4 GiB, so it was not kept.");
        case http::DownloadError::WriteFailed:
            break;
    }
    return make_unusable_failure("The release bundle could not be written.");
}

// Everything between the new file and its publication; the caller removes the file on failure.
Result<std::uint64_t> download_release_bundle(const CompanyClient& open, const cli::environment::ReleaseBundle& args,
                                              platform::AtomicFile& file) {
    HARBRIX_TRY(api::HostingDeploymentData deployment,
                fetch_application_deployment(open.client, open.company, args.environment, args.application));
    const api::HostingReleaseData* release = find_release(deployment, args.release);
    if (release == nullptr) return make_unusable_failure("This application records no such release.");
    if (!release->bundleDownloadUrl) {
        return make_unusable_failure("This release has no downloadable bundle; only a serving release can offer one.");
    }
    const std::string& route_text = *release->bundleDownloadUrl;
    HARBRIX_TRY(http::ParsedUrl route, check_download_link_origin(route_text, open.client.base_url));
    HARBRIX_TRY(http::Request route_get, check_bundle_route(route_text, route, open.client.base_url, args.release));
    HARBRIX_TRY(http::Request grant, follow_bundle_route(route_get));
    HARBRIX_TRY(std::uint64_t bytes, fetch_artifact(grant, file));
    if (file.commit_new()) return make_unusable_failure("The release bundle could not be written.");
    return bytes;
}

}  // namespace
}  // namespace environment_release_bundle

Status run_release_bundle(platform::Context& context, const GlobalOptions& globals,
                          const cli::environment::ReleaseBundle& args) {
    using namespace environment_release_bundle;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const std::string shown = cli::path_display_text(args.out);
    // Refused before any request: a path that exists is never touched, and the bytes go to a
    // private temporary sibling that only a complete download is moved from.
    HARBRIX_TRY(platform::AtomicFile file, create_private_secret_file(args.out.string(), shown));
    auto bytes = download_release_bundle(open, args, file);
    if (!bytes) {
        if (file.remove()) return make_unusable_failure("The unfinished release bundle file could not be removed.");
        return bytes.failure();
    }
    return print_read_answer(context, output_mode(globals.json), make_saved_file_answer(shown, *bytes),
                             format_wrote_bytes_message(*bytes, shown));
}

}  // namespace harbrix
