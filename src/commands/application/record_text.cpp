/*
 * Turns API records into indented lines of text for the application commands. The renderers
 * collect lines and join them with line feeds, or fill one format string, and small helpers choose
 * the wording for values that may be missing. They make no requests and keep no state, so the
 * result depends only on the arguments. The write renderers hand a callback to write_outcome_text,
 * which places the record's text within the outcome.
 */
#include "commands/application/record_text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "commands/common/failure_explanation.hpp"
#include "output/byte_sizes.hpp"
#include "output/missing_values.hpp"

namespace harbrix {
namespace application_record_text {
namespace {

// The API sends byte counts as signed integers; a negative one is shown as sent.
std::string size_text(std::int64_t bytes) {
    // Must come before the cast below: as an unsigned 64-bit number, -1 would read as
    // 18446744073709551615 bytes.
    if (bytes < 0) return fmt::format("{} B", bytes);
    return format_byte_size(static_cast<std::uint64_t>(bytes));
}

// The requested version decides first: without one the answer is "none offered by this type", even
// if an effective version is present.
Text runtime_version_text(const api::HostingApplicationData& application) {
    if (!application.runtimeVersion) return "none offered by this type";
    const auto& effective = application.runtimeVersionEffective;
    // The serving version is mentioned only when it differs, so 8.3 requested and 8.2 serving
    // shows both, and 8.3 twice shows just 8.3.
    if (effective && *effective != *application.runtimeVersion) {
        return text::format("{} requested, {} serving", *application.runtimeVersion, *effective);
    }
    return Text::value(*application.runtimeVersion);
}

// The flag outranks the name: a name sent without the flag is ignored, and the flag without a name
// still gives "a lockfile".
Text lockfile_text(const api::HostingSourceUploadReviewData& review) {
    if (!review.hasLockfile) return "no lockfile";
    return review.lockfileName ? Text::value(*review.lockfileName) : Text("a lockfile");
}

// The order of the tests is the order of precedence. A revoked source reads as revoked whatever
// else it carries, and a failure reason hides an earlier verification time, so "verified" appears
// only when neither of them is set.
Text ssh_access_text(const api::HostingSshSourceConnectionData& source) {
    if (source.revokedAt) return "revoked \u2014 this source cannot fetch";
    if (source.accessFailureReason) return text::format("refused: {}", *source.accessFailureReason);
    if (!source.accessVerifiedAt) {
        return "not verified yet \u2014 source-ssh-verify proves the key can read the repository";
    }
    return text::format("verified {}", *source.accessVerifiedAt);
}

// Whole KiB, rounded down: 2047 bytes give "1 KiB" and 1023 give "0 KiB". A missing size stays
// distinct from zero as "not measured".
std::string kib_or_not_measured(const std::optional<std::int64_t>& bytes) {
    return bytes ? fmt::format("{} KiB", *bytes / 1024) : std::string("not measured");
}

}  // namespace
}  // namespace application_record_text

Text render_application_summary(const api::HostingApplicationData& application) {
    using namespace application_record_text;
    std::vector<std::string> hostnames;
    for (const auto& domain : application.domains) hostnames.push_back(domain.hostname);
    // Each entry yields exactly one line whatever is missing, which keeps the summary at six
    // lines. Two of them begin with "runtime": the first is the revision, the second the version.
    std::vector<Text> lines{
        text::format("{} ({})", application.name, application.uuid),
        text::format("  environment {} ({})", application.environmentName, application.environmentUuid),
        application.runtimeRevision ? text::format("  runtime     revision {}", *application.runtimeRevision)
                                    : Text("  runtime     not yet built"),
        text::format("  runtime     {}", runtime_version_text(application)),
        text::format("  database    {}", application.database ? "attached" : "none"),
        text::format("  domains     {}", join_with_commas_or_none(hostnames)),
    };
    return text::join(lines, "\n");
}

Text render_application_write_outcome(const WriteOutcome<api::HostingApplicationData>& outcome) {
    return write_outcome_text(outcome, render_application_summary);
}

Text render_application_cache_settings(const api::HostingHttpCacheData& cache) {
    using namespace application_record_text;
    std::vector<Text> lines{
        text::format("Applied: {}", cache.applied),
        text::format("Fresh: {}s", cache.effectiveFreshSeconds),
        text::format("Background revalidate: {}s", cache.effectiveBackgroundSeconds),
        cache.effectiveBrowserMaxAgeSeconds ? text::format("Browser max age: {}s", *cache.effectiveBrowserMaxAgeSeconds)
                                            : Text("Browser max age: not set"),
    };
    // The reason is an extra last line, present only when the record gives one; the "Applied" line
    // does not depend on it.
    if (cache.disabledReason) lines.push_back(text::format("Disabled: {}", *cache.disabledReason));
    return text::join(lines, "\n");
}

Text render_source_upload(const api::HostingSourceUploadData& upload) {
    using namespace application_record_text;
    const auto& review = upload.review;
    // The arguments must stay in step with the placeholders across both string pieces. An empty
    // root, an empty missing list and an absent expiry each get wording of their own, and the node
    // part brings its own comma, so it vanishes cleanly when there is no engine.
    return text::format(
        "  upload {}  {}  {}\n  {} compressed, {} expanded, {} file(s)\n  root {}  sha256 {}\n"
        "  review: {}, {}{}\n  missing: {}\n  expires {}",
        upload.uuid, upload.status, upload.originalFilename, size_text(upload.compressedBytes),
        size_text(upload.expandedBytes), upload.fileCount,
        upload.detectedRoot.empty() ? Text("the archive's own root") : Text::value(upload.detectedRoot),
        upload.archiveSha256, review.hasPackageJson ? "package.json found" : "no package.json", lockfile_text(review),
        review.nodeEngine ? text::format(", node {}", *review.nodeEngine) : Text(),
        review.missing.empty() ? Text("nothing \u2014 the archive carries what a build needs.")
                               : text::join(review.missing, ", "),
        upload.expiresAt ? Text::value(*upload.expiresAt) : Text("no staging clock: a build has bound it"));
}

// The host key and the access to the repository are reported separately, because one can be
// confirmed while the other is not. An unconfirmed host key names the command that confirms it.
Text render_ssh_source(const api::HostingSshSourceConnectionData& source) {
    using namespace application_record_text;
    std::vector<Text> lines{
        text::format("  ssh source {}  {}", source.uuid, source.name),
        text::format("  repository {}  {} {}", source.repositoryUrl, source.refKind, source.ref),
        text::format("  host {}:{}  host key {}", source.host, source.port, source.hostKeyType),
        text::format("  host-key fingerprint  {}", source.hostKeyFingerprint),
        source.hostKeyConfirmedAt
            ? text::format("  host key  confirmed {}", *source.hostKeyConfirmedAt)
            : Text("  host key  discovered, not confirmed \u2014 compare the fingerprint with the "
                   "server, then "
                   "source-ssh-confirm-host-key"),
        text::format("  public key  {}", source.publicKey),
        text::format("  key fingerprint  {}", source.keyFingerprint),
        text::format("  access  {}", ssh_access_text(source)),
    };
    // The access line already says the source is revoked but not when; this line adds the time.
    if (source.revokedAt) lines.push_back(text::format("  revoked {}", *source.revokedAt));
    return text::join(lines, "\n");
}

Text render_application_import(const api::HostingApplicationImportData& import_record) {
    using namespace application_record_text;
    std::vector<Text> lines{
        text::format("  import {}  {}  from {}", import_record.uuid, import_record.status, import_record.inputLocation),
        text::format(
            "  {}, {} bundle, {} database",
            import_record.fileCount ? text::format("{} files", *import_record.fileCount) : Text("files not measured"),
            kib_or_not_measured(import_record.bundleBytes), kib_or_not_measured(import_record.databaseBytes)),
        import_record.consumedAt
            ? text::format("  expires {}  consumed {}", import_record.expiresAt, *import_record.consumedAt)
            : text::format("  expires {}", import_record.expiresAt),
    };
    if (!import_record.omissions.empty()) {
        lines.push_back(text::format("  omits: {}", text::join(import_record.omissions, ", ")));
    }
    // This line is printed in either case, unlike the omissions line above, which is left out when
    // the list is empty.
    lines.push_back(import_record.recoveryUuid ? text::format("  recovery {}", *import_record.recoveryUuid)
                                               : Text("  no recovery recorded yet"));
    return text::join(lines, "\n");
}

Text render_application_routes(const api::HostingApplicationRoutePageData& page) {
    using namespace application_record_text;
    if (page.routes.empty()) return "This environment has no path routes.";
    std::vector<Text> paths;
    // Builds one entry per route in page order. The loop below pairs paths[i] with page.routes[i],
    // so a route filtered out or moved here would put paths beside the wrong workloads.
    for (const auto& route : page.routes) paths.push_back(Text::value(route.path));
    paths = Text::column(std::move(paths));
    // Shows the desired and the applied generation side by side; the outstanding note follows the
    // page's own pending flag and not a comparison of the two numbers.
    std::vector<Text> lines{text::format("Routes ({}):  generation {} applied {}{}", page.routes.size(),
                                         page.desiredGeneration, page.appliedGeneration,
                                         page.pending ? "  (change outstanding)" : "")};
    for (std::size_t i = 0; i < page.routes.size(); ++i) {
        const auto& route = page.routes[i];
        lines.push_back(text::format("  {}  {} \u2192 {}{}{}", paths[i],
                                     route.sourceWorkloadUuid, route.targetWorkloadUuid,
                                     route.canonical ? "  canonical" : "",
                                     route.url ? text::format("  {}", *route.url) : Text()));
    }
    return text::join(lines, "\n");
}

// The callback holds address by reference, and address itself holds only views, so the strings
// behind it must live until this function returns.
Text render_build_write_outcome(const WriteOutcome<api::HostingBuildData>& outcome, const BuildAddress& address) {
    using namespace application_record_text;
    return write_outcome_text(outcome, [&](const api::HostingBuildData& build) {
        std::vector<Text> lines{text::format("  build {}  attempt {}  {}", build.uuid, build.attempt, build.status)};
        // The loop variable is a non-const reference so that each line can be moved out of the
        // returned list, which the loop keeps alive until it ends.
        for (auto& line : describe_build_attempt_output(build, address.company, address.environment,
                                                        address.application)) {
            lines.push_back(std::move(line));
        }
        return text::join(lines, "\n");
    });
}

}  // namespace harbrix
