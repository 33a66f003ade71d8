/*
 * Ties each enum value to the word the API uses for it. Every enum here has a `wire_words`
 * overload that lists its words in declaration order. The list names no enumerators, so position
 * alone links a word to its value. The overload's parameter is unnamed because only its type
 * counts: it selects the table. `display_word` looks its text up through `json::wire_word`, so
 * printed words follow the same tables. Adding, removing or moving an enumerator therefore needs
 * the same edit at the same position in its list.
 */
#pragma once
// Small value enums of the API that the command handlers and text renderers print. The word a
// renderer prints is the API's own word, so one table serves reading, writing and display. The
// records that hold these enums live with their own areas. An enumerator whose word is a C++
// keyword carries a trailing underscore (`static_`, `operator_`).

#include <cstdint>
#include <string_view>

#include "json/record.hpp"

namespace harbrix::api {

// The text a renderer prints for a value of an API enum: the API's own word, nothing around it.
//   fmt::format_to(out, "{}", display_word(CompanyMemberRole::company_admin))  // Company Admin
template <json::WireEnum E>
constexpr std::string_view display_word(E value) {
    // The lookup is the whole result, with no formatting added: `SiteFixMode::one_click` gives
    // one-click, hyphen included. Editing a table to get a nicer label would also change the word
    // exchanged with the API.
    return json::wire_word(value);
}

// Has the same two words as `SeedScope` but is a separate type, so one scope can't be passed where
// the other is expected.
enum class HostnameWordScope : std::uint8_t { platform, company };
constexpr auto wire_words(HostnameWordScope) {
    return json::words("platform", "company");
}

// Who owns a platform seed.
enum class SeedScope : std::uint8_t { platform, company };
constexpr auto wire_words(SeedScope) {
    return json::words("platform", "company");
}

// A value-initialized variable holds the first enumerator, so `SeedPreparationMode{}` is pending.
// Putting another enumerator first would change that default.
enum class SeedPreparationMode : std::uint8_t { pending, reuse_existing, useful_seed, no_seed };
constexpr auto wire_words(SeedPreparationMode) {
    // A C++ name can't contain a hyphen, so `reuse_existing` stands for reuse-existing. The
    // strings, not the enumerators, have to match the API.
    return json::words("pending", "reuse-existing", "useful-seed", "no-seed");
}

enum class HostnameWordPosition : std::uint8_t { adjective, noun };
constexpr auto wire_words(HostnameWordPosition) {
    return json::words("adjective", "noun");
}

enum class GitRefKind : std::uint8_t { branch, tag };
constexpr auto wire_words(GitRefKind) {
    return json::words("branch", "tag");
}

// The API's role words are themselves the title-case phrases shown to people.
enum class CompanyMemberRole : std::uint8_t { company_admin, company_member };
constexpr auto wire_words(CompanyMemberRole) {
    // The space and the capitals belong to the wire word, so changing them for display would also
    // change what is exchanged.
    return json::words("Company Admin", "Company Member");
}

enum class SpeedReportStrategy : std::uint8_t { desktop, mobile };
constexpr auto wire_words(SpeedReportStrategy) {
    return json::words("desktop", "mobile");
}

enum class ReportRunOutcome : std::uint8_t { success, failed };
constexpr auto wire_words(ReportRunOutcome) {
    return json::words("success", "failed");
}

enum class SiteInsightsState : std::uint8_t {
    registering,
    awaiting_verification,
    withdrawing_attestation,
    auditing,
    audited,
    unavailable,
};
constexpr auto wire_words(SiteInsightsState) {
    // The comma at the end of a wrapped line matters: without it C++ joins
    // "withdrawing-attestation" and "auditing" into one literal, leaving five words for six
    // enumerators.
    return json::words("registering", "awaiting-verification", "withdrawing-attestation",
                       "auditing", "audited", "unavailable");
}

enum class SiteUserStatus : std::uint8_t { pending, active, removal_pending, suspended };
constexpr auto wire_words(SiteUserStatus) {
    // One word ends with another here: removal-pending contains pending. Compare whole words or
    // enumerators, not substrings.
    return json::words("pending", "active", "removal-pending", "suspended");
}

enum class SiteFixMode : std::uint8_t { automatic, one_click, manual };
constexpr auto wire_words(SiteFixMode) {
    return json::words("automatic", "one-click", "manual");
}

enum class SiteFixKind : std::uint8_t {
    https_redirect,
    compression,
    http_cache,
    canonical_host,
    real_not_found,
};
constexpr auto wire_words(SiteFixKind) {
    return json::words("https-redirect", "compression", "http-cache", "canonical-host",
                       "real-not-found");
}

// `not_configured` is first, so a zero value reads as not configured rather than as a sync that is
// pending.
enum class ProviderSyncStatus : std::uint8_t { not_configured, pending, synced, failed };
constexpr auto wire_words(ProviderSyncStatus) {
    return json::words("not-configured", "pending", "synced", "failed");
}

enum class SearchPropertyStatus : std::uint8_t { pending, active, failing, revoked };
constexpr auto wire_words(SearchPropertyStatus) {
    // The word is failing, where `ProviderSyncStatus` has failed; neither enum has the other's
    // word.
    return json::words("pending", "active", "failing", "revoked");
}

// `unknown` is first, so a state nobody has set reads as unknown and not as up.
enum class UptimeState : std::uint8_t { unknown, up, failing, down, paused };
constexpr auto wire_words(UptimeState) {
    return json::words("unknown", "up", "failing", "down", "paused");
}

enum class SiteSearchProvider : std::uint8_t { google, bing };
constexpr auto wire_words(SiteSearchProvider) {
    return json::words("google", "bing");
}

enum class ConnectionCheckStep : std::uint8_t {
    address_found,
    reachable,
    secure_connection,
    signed_in,
    start_folder_readable,
    site_detected,
};
constexpr auto wire_words(ConnectionCheckStep) {
    return json::words("address-found", "reachable", "secure-connection", "signed-in",
                       "start-folder-readable", "site-detected");
}

enum class ProviderConnectionKind : std::uint8_t { sftp, ftps, ftp, webdav, s3, mysql, postgresql };
constexpr auto wire_words(ProviderConnectionKind) {
    // This table says postgresql, while `ApplicationType` says postgres. Text taken from one is
    // not a word of the other.
    return json::words("sftp", "ftps", "ftp", "webdav", "s3", "mysql", "postgresql");
}

enum class ProfileCoverageMode : std::uint8_t { complete, short_of_catalog, not_participating };
constexpr auto wire_words(ProfileCoverageMode) {
    // These words keep their underscores, unlike the hyphenated ones in most tables above, so the
    // spelling can't be worked out from the enumerator by a fixed rule.
    return json::words("complete", "short_of_catalog", "not_participating");
}

// Zero is `configured`, so set this deliberately: `ConfigurationPresence{}` would claim a
// configuration rather than report it absent.
enum class ConfigurationPresence : std::uint8_t { configured, partial, absent };
constexpr auto wire_words(ConfigurationPresence) {
    return json::words("configured", "partial", "absent");
}

enum class RestorePointState : std::uint8_t { observed, none_found, unconfirmed };
constexpr auto wire_words(RestorePointState) {
    // none_found is spelled with an underscore on the wire as well.
    return json::words("observed", "none_found", "unconfirmed");
}

enum class DatabaseExportStatus : std::uint8_t { queued, running, succeeded, failed, expired };
constexpr auto wire_words(DatabaseExportStatus) {
    return json::words("queued", "running", "succeeded", "failed", "expired");
}

// Shares `image_unavailable` with `RuntimeFailureReason`, but at value 6 here and 2 there. Casting
// between the two would turn the runtime reason into `recipe_refusal`, so convert by name.
enum class BuildFailureReason : std::uint8_t {
    source_not_reachable,
    commit_not_found,
    recipe_refusal,
    build_timeout,
    build_command_failed,
    worker_never_reported,
    image_unavailable,
    dependency_unsatisfied,
    release_task_failed,
    validation_refusal,
    bundle_refused,
    source_refused,
    rebuild_required,
    kubernetes_refusal,
    resource_conflict,
    transient_transport,
    unclassified,
};
constexpr auto wire_words(BuildFailureReason) {
    // Seventeen words for seventeen enumerators. A new reason placed before `unclassified` needs
    // its word placed before "unclassified" too, or the two would swap meanings.
    return json::words("source-not-reachable", "commit-not-found", "recipe-refusal",
                       "build-timeout", "build-command-failed", "worker-never-reported",
                       "image-unavailable", "dependency-unsatisfied", "release-task-failed",
                       "validation-refusal", "bundle-refused", "source-refused", "rebuild-required",
                       "kubernetes-refusal", "resource-conflict", "transient-transport",
                       "unclassified");
}

enum class RuntimeFailureReason : std::uint8_t {
    out_of_memory,
    crash_loop,
    image_unavailable,
    start_refused,
    health_check_failing,
    not_ready,
};
constexpr auto wire_words(RuntimeFailureReason) {
    return json::words("out-of-memory", "crash-loop", "image-unavailable", "start-refused",
                       "health-check-failing", "not-ready");
}

enum class ApplicationType : std::uint8_t {
    wordpress,
    moodle,
    redis,
    mariadb,
    node,
    postgres,
    mysql,
    laravel,
    redis_durable,
    ruby,
    infisical,
    supabase_auth,
    supabase_rest,
    supabase_realtime,
    go,
    rust,
    dotnet,
    python,
    client_image,
    static_,  // "static"
    php,
};
constexpr auto wire_words(ApplicationType) {
    // client_image keeps its underscore while redis-durable and the supabase words take hyphens,
    // so copy a new type's word from the API instead of deriving it.
    return json::words("wordpress", "moodle", "redis", "mariadb", "node", "postgres", "mysql",
                       "laravel", "redis-durable", "ruby", "infisical", "supabase-auth",
                       "supabase-rest", "supabase-realtime", "go", "rust", "dotnet", "python",
                       "client_image", "static", "php");
}

// The values are positions, not sizes: `gb_10` has the value 1, so a cast doesn't give the number
// in the name.
enum class MailboxQuota : std::uint8_t { gb_5, gb_10, gb_20 };
constexpr auto wire_words(MailboxQuota) {
    return json::words("gb-5", "gb-10", "gb-20");
}

enum class MonitoredMessageState : std::uint8_t { pending, processed, quarantined };
// Serves `DmarcIngestionStatus` as well. That alias is the same type, so a second overload for it
// would be a redefinition.
constexpr auto wire_words(MonitoredMessageState) {
    return json::words("pending", "processed", "quarantined");
}
// The state of a replayed DMARC report is that of any monitored message.
using DmarcIngestionStatus = MonitoredMessageState;

// Why outbound mail is held: the `reason` of a sending hold and of the request that creates one.
enum class EmailHoldReason : std::uint8_t { compromise, abuse, operator_ };
// `EmailSendingHoldReason` is an alias of this enum and shares the table. The underscore of
// `operator_` stays in C++; the word is plain operator.
constexpr auto wire_words(EmailHoldReason) {
    return json::words("compromise", "abuse", "operator");
}
using EmailSendingHoldReason = EmailHoldReason;

// `revoked` is 2 here but 3 in `SearchPropertyStatus`, so the numbers of these similar enums don't
// carry over.
enum class CollectionMethodStatus : std::uint8_t { pending, active, revoked, failed };
constexpr auto wire_words(CollectionMethodStatus) {
    return json::words("pending", "active", "revoked", "failed");
}

enum class InvoiceCollectionState : std::uint8_t {
    not_enrolled,
    scheduled,
    sending,
    collected,
    refused,
    unknown,
    settled,
    not_collected,
    not_issued,
};
constexpr auto wire_words(InvoiceCollectionState) {
    return json::words("not_enrolled", "scheduled", "sending", "collected", "refused", "unknown",
                       "settled", "not_collected", "not_issued");
}

// Zero is `allocated`, so a receipt with nothing allocated must be set to `unallocated`
// explicitly.
enum class ReceiptAllocationState : std::uint8_t { allocated, unallocated, reversed };
constexpr auto wire_words(ReceiptAllocationState) {
    return json::words("allocated", "unallocated", "reversed");
}

// Overlaps with `InvoiceCollectionState` in name only: `settled` is 2 here and 6 there, where 2
// means `sending`. Map an attempt to an invoice state case by case, never by cast.
enum class CollectionAttemptState : std::uint8_t {
    reserved,
    submitted,
    settled,
    refused,
    unknown,
    abandoned,
};
constexpr auto wire_words(CollectionAttemptState) {
    return json::words("reserved", "submitted", "settled", "refused", "unknown", "abandoned");
}

}  // namespace harbrix::api
