#pragma once
// Export packs: the billing documents of a window of dates laid out for an accountant's books,
// the preview of what a window would produce, and the grant with which a company member
// fetches one document's PDF. Dates and instants stay the text the API sent.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix::api {

enum class BillingExportState : std::uint8_t { queued, building, ready, failed };
constexpr auto wire_words(BillingExportState) {
    return json::words("queued", "building", "ready", "failed");
}

// The bookkeeping package a pack is laid out for.
enum class BillingExportFormat : std::uint8_t { neutral, xero, quickbooks_online, zoho_books };
constexpr auto wire_words(BillingExportFormat) {
    return json::words("neutral", "xero", "quickbooks_online", "zoho_books");
}

constexpr std::string_view get_billing_export_format_text(BillingExportFormat format) {
    return json::wire_word(format);
}

// Only a ready pack has an archive to download.
struct BillingExportData {
    std::optional<std::string> completedAt;
    std::int64_t documentCount = 0;
    std::optional<std::string> downloadUrl;
    std::optional<std::string> expiresAt;
    std::optional<std::string> failureReason;
    BillingExportFormat format{};
    std::string from;
    std::int64_t grossCents = 0;
    std::int64_t netCents = 0;
    std::string profileName;
    std::int64_t profileRevision = 0;
    std::string profileUuid;
    std::optional<std::string> purgedAt;
    BillingExportState state{};
    std::string to;
    std::string uuid;
    std::int64_t vatCents = 0;
    friend bool operator==(const BillingExportData&, const BillingExportData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingExportData, (),
                      (completedAt, documentCount, downloadUrl, expiresAt, failureReason, format,
                       from, grossCents, netCents, profileName, profileRevision, profileUuid,
                       purgedAt, state, to, uuid, vatCents))

struct BillingExportCollectionData {
    std::vector<BillingExportData> items;
    friend bool operator==(const BillingExportCollectionData&, const BillingExportCollectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingExportCollectionData, (), (items))

// A blocking issue stops the pack from being built; the others are warnings.
struct BillingExportPreviewIssueData {
    bool blocksBuild = false;
    std::string kind;
    std::string label;
    friend bool operator==(const BillingExportPreviewIssueData&,
                           const BillingExportPreviewIssueData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingExportPreviewIssueData, (), (blocksBuild, kind, label))

struct BillingExportPreviewData {
    std::int64_t creditNoteCount = 0;
    std::int64_t documentCount = 0;
    BillingExportFormat format{};
    std::string from;
    std::int64_t grossCents = 0;
    std::int64_t invoiceCount = 0;
    std::vector<BillingExportPreviewIssueData> issues;
    std::int64_t lineCount = 0;
    std::int64_t netCents = 0;
    std::int64_t profileRevision = 0;
    std::string profileUuid;
    std::int64_t recognitionDocumentCount = 0;
    std::string to;
    std::int64_t vatCents = 0;
    friend bool operator==(const BillingExportPreviewData&, const BillingExportPreviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingExportPreviewData, (),
                      (creditNoteCount, documentCount, format, from, grossCents, invoiceCount,
                       issues, lineCount, netCents, profileRevision, profileUuid,
                       recognitionDocumentCount, to, vatCents))

// The grant travels as the last path segment of the document request, until it expires.
struct BillingDownloadGrantData {
    std::string documentUuid;
    std::string expiresAt;
    std::string grant;
    std::string purpose;
    friend bool operator==(const BillingDownloadGrantData&, const BillingDownloadGrantData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingDownloadGrantData, (), (documentUuid, expiresAt, grant, purpose))

}  // namespace harbrix::api
