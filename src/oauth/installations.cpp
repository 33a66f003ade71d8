/*
 * Builds the table of known installations from the build settings and picks the client id for an
 * API URL from it. The table is passed into choose_client_id, which reads no settings itself.
 */
#include "oauth/installations.hpp"

#include <fmt/format.h>

#include "core/strings.hpp"
#include "http/url.hpp"
#include "oauth/known_installations.hpp"
#include "store/access.hpp"

namespace harbrix::oauth {

std::vector<KnownInstallation> known_installations() {
    std::vector<KnownInstallation> rows;
    auto add = [&](std::string_view api_url, std::string_view client_id) {
        // A half-configured installation gets no row.
        if (!api_url.empty() && !client_id.empty()) rows.push_back({std::string(api_url), std::string(client_id)});
    };
    add(build_settings::kProductionApiUrl, build_settings::kProductionClientId);
    add(build_settings::kStagingApiUrl, build_settings::kStagingClientId);
    return rows;
}

std::optional<std::string> default_api_url() {
    // Without the client id this URL would have no row, and choose_client_id would fail on the
    // default.
    if (build_settings::kProductionApiUrl.empty() || build_settings::kProductionClientId.empty()) {
        return std::nullopt;
    }
    return std::string(build_settings::kProductionApiUrl);
}

Result<std::string> choose_client_id(const std::optional<std::string>& given, std::string_view api_url,
                                     const std::vector<KnownInstallation>& rows) {
    // Trimming serves the test only: "  " counts as not given and falls through to the rows.
    if (given && !trim_ascii_whitespace(*given).empty()) return *given;
    for (const auto& row : rows) {
        if (same_api_target(row.api_url, api_url)) return row.client_id;
    }
    return make_unusable_failure(failure_format(
        "{} is not an installation this CLI knows; pass --client-id with its first-party client id",
        http::redact_url(api_url)));
}

}  // namespace harbrix::oauth
