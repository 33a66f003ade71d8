#include "commands/application/record_text.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <fmt/format.h>

#include "commands/common/failure_explanation.hpp"
#include "core/utf8.hpp"
#include "output/byte_sizes.hpp"
#include "output/padding.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {
namespace application_record_text {
namespace {

std::string joined_lines(const std::vector<std::string>& lines) { return fmt::format("{}", fmt::join(lines, "\n")); }

// The API sends byte counts as signed integers; a negative one is shown as sent.
std::string size_text(std::int64_t bytes) {
    if (bytes < 0) return fmt::format("{} B", bytes);
    return format_byte_size(static_cast<std::uint64_t>(bytes));
}

std::string runtime_version_text(const api::HostingApplicationData& application) {
    if (!application.runtimeVersion) return "none offered by this type";
    const auto& effective = application.runtimeVersionEffective;
    if (effective && *effective != *application.runtimeVersion) {
        return fmt::format("{} requested, {} serving", inline_value(*application.runtimeVersion), *effective);
    }
    return *application.runtimeVersion;
}

std::string lockfile_text(const api::HostingSourceUploadReviewData& review) {
    if (!review.hasLockfile) return "no lockfile";
    return review.lockfileName ? *review.lockfileName : std::string("a lockfile");
}

std::string ssh_access_text(const api::HostingSshSourceConnectionData& source) {
    if (source.revokedAt) return "revoked \u2014 this source cannot fetch";
    if (source.accessFailureReason) return fmt::format("refused: {}", *source.accessFailureReason);
    if (!source.accessVerifiedAt) {
        return "not verified yet \u2014 source-ssh-verify proves the key can read the repository";
    }
    return fmt::format("verified {}", inline_value(*source.accessVerifiedAt));
}

std::string kib_or_not_measured(const std::optional<std::int64_t>& bytes) {
    return bytes ? fmt::format("{} KiB", *bytes / 1024) : std::string("not measured");
}

}  // namespace
}  // namespace application_record_text

std::string render_application_summary(const api::HostingApplicationData& application) {
    using namespace application_record_text;
    std::vector<std::string> hostnames;
    for (const auto& domain : application.domains) hostnames.push_back(domain.hostname);
    std::vector<std::string> lines{
        fmt::format("{} ({})", inline_value(application.name), inline_value(application.uuid)),
        fmt::format("  environment {} ({})", inline_value(application.environmentName),
                    inline_value(application.environmentUuid)),
        fmt::format("  runtime     {}", application.runtimeRevision
                                            ? fmt::format("revision {}", *application.runtimeRevision)
                                            : std::string("not yet built")),
        fmt::format("  runtime     {}", runtime_version_text(application)),
        fmt::format("  database    {}", application.database ? "attached" : "none"),
        fmt::format("  domains     {}",
                    hostnames.empty() ? std::string("none") : fmt::format("{}", fmt::join(hostnames, ", "))),
    };
    return joined_lines(lines);
}

std::string render_application_write_outcome(const WriteOutcome<api::HostingApplicationData>& outcome) {
    return write_outcome_text(outcome, render_application_summary);
}

std::string render_application_cache_settings(const api::HostingHttpCacheData& cache) {
    using namespace application_record_text;
    std::vector<std::string> lines{
        fmt::format("Applied: {}", cache.applied),
        fmt::format("Fresh: {}s", cache.effectiveFreshSeconds),
        fmt::format("Background revalidate: {}s", cache.effectiveBackgroundSeconds),
        cache.effectiveBrowserMaxAgeSeconds
            ? fmt::format("Browser max age: {}s", *cache.effectiveBrowserMaxAgeSeconds)
            : std::string("Browser max age: not set"),
    };
    if (cache.disabledReason) lines.push_back(fmt::format("Disabled: {}", inline_value(*cache.disabledReason)));
    return joined_lines(lines);
}

std::string render_source_upload(const api::HostingSourceUploadData& upload) {
    using namespace application_record_text;
    const auto& review = upload.review;
    return fmt::format(
        "  upload {}  {}  {}\n  {} compressed, {} expanded, {} file(s)\n  root {}  sha256 {}\n"
        "  review: {}, {}{}\n  missing: {}\n  expires {}",
        inline_value(upload.uuid), inline_value(upload.status), inline_value(upload.originalFilename),
        size_text(upload.compressedBytes), size_text(upload.expandedBytes), upload.fileCount,
        upload.detectedRoot.empty() ? std::string("the archive's own root") : upload.detectedRoot,
        inline_value(upload.archiveSha256), review.hasPackageJson ? "package.json found" : "no package.json",
        lockfile_text(review), review.nodeEngine ? fmt::format(", node {}", *review.nodeEngine) : std::string(),
        review.missing.empty() ? std::string("nothing \u2014 the archive carries what a build needs.")
                               : fmt::format("{}", fmt::join(review.missing, ", ")),
        upload.expiresAt ? *upload.expiresAt : std::string("no staging clock: a build has bound it"));
}

std::string render_ssh_source(const api::HostingSshSourceConnectionData& source) {
    using namespace application_record_text;
    std::vector<std::string> lines{
        fmt::format("  ssh source {}  {}", inline_value(source.uuid), inline_value(source.name)),
        fmt::format("  repository {}  {} {}", inline_value(source.repositoryUrl), inline_value(source.refKind),
                    inline_value(source.ref)),
        fmt::format("  host {}:{}  host key {}", source.host, source.port, source.hostKeyType),
        fmt::format("  host-key fingerprint  {}", inline_value(source.hostKeyFingerprint)),
        fmt::format("  host key  {}",
                    source.hostKeyConfirmedAt
                        ? fmt::format("confirmed {}", inline_value(*source.hostKeyConfirmedAt))
                        : std::string("discovered, not confirmed \u2014 compare the fingerprint with the "
                                      "server, then source-ssh-confirm-host-key")),
        fmt::format("  public key  {}", source.publicKey),
        fmt::format("  key fingerprint  {}", inline_value(source.keyFingerprint)),
        fmt::format("  access  {}", ssh_access_text(source)),
    };
    if (source.revokedAt) lines.push_back(fmt::format("  revoked {}", inline_value(*source.revokedAt)));
    return joined_lines(lines);
}

std::string render_application_import(const api::HostingApplicationImportData& import_record) {
    using namespace application_record_text;
    std::vector<std::string> lines{
        fmt::format("  import {}  {}  from {}", inline_value(import_record.uuid), inline_value(import_record.status),
                    inline_value(import_record.inputLocation)),
        fmt::format("  {}, {} bundle, {} database",
                    import_record.fileCount ? fmt::format("{} files", *import_record.fileCount)
                                            : std::string("files not measured"),
                    kib_or_not_measured(import_record.bundleBytes), kib_or_not_measured(import_record.databaseBytes)),
        import_record.consumedAt ? fmt::format("  expires {}  consumed {}", inline_value(import_record.expiresAt),
                                               inline_value(*import_record.consumedAt))
                                 : fmt::format("  expires {}", inline_value(import_record.expiresAt)),
    };
    if (!import_record.omissions.empty()) {
        lines.push_back(fmt::format("  omits: {}", fmt::join(import_record.omissions, ", ")));
    }
    lines.push_back(import_record.recoveryUuid ? fmt::format("  recovery {}", inline_value(*import_record.recoveryUuid))
                                               : std::string("  no recovery recorded yet"));
    return joined_lines(lines);
}

std::string render_application_routes(const api::HostingApplicationRoutePageData& page) {
    using namespace application_record_text;
    if (page.routes.empty()) return "This environment has no path routes.";
    std::size_t width = 0;
    for (const auto& route : page.routes) width = std::max(width, utf8::count_code_points(route.path));
    std::vector<std::string> lines{fmt::format("Routes ({}):  generation {} applied {}{}", page.routes.size(),
                                               page.desiredGeneration, page.appliedGeneration,
                                               page.pending ? "  (change outstanding)" : "")};
    for (const auto& route : page.routes) {
        lines.push_back(fmt::format("  {}  {} \u2192 {}{}{}", inline_value(pad_right(route.path, width)),
                                    inline_value(route.sourceWorkloadUuid), inline_value(route.targetWorkloadUuid),
                                    route.canonical ? "  canonical" : "",
                                    route.url ? "  " + *route.url : std::string()));
    }
    return joined_lines(lines);
}

std::string render_build_write_outcome(const WriteOutcome<api::HostingBuildData>& outcome,
                                       const BuildAddress& address) {
    using namespace application_record_text;
    return write_outcome_text(outcome, [&](const api::HostingBuildData& build) {
        std::vector<std::string> lines{fmt::format("  build {}  attempt {}  {}", inline_value(build.uuid),
                                                   build.attempt, inline_value(build.status))};
        for (auto& line : describe_build_attempt_output(build, address.company, address.environment,
                                                        address.application)) {
            lines.push_back(std::move(line));
        }
        return joined_lines(lines);
    });
}

}  // namespace harbrix
