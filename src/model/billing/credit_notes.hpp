/*
 * Holds a credit note in two shapes: the full document, with its parties, lines and payment
 * details, and a shorter summary that a page carries in a list beside its paging data. The full
 * shape embeds the invoice's party, line, payment and state types by value, so a change to one of
 * those changes credit notes too. Each struct is paired with a Boost.Describe list that makes its
 * members visible to reflection.
 */
#pragma once
// The billing document that credits an issued invoice, in full and as the list gives it. Its
// printed parts and its state are those of the invoice; its dates stay the text the API sent.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/billing/documents.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::api {

struct BillingCreditNoteData {
    std::string creditDate;
    std::string currency;
    // The customer can be absent, while the issuer below is held directly and so has no absent
    // state.
    std::optional<BillingDocumentPartyData> customer;
    std::string documentTitle;
    std::int64_t grossCents = 0;
    std::string invoiceUuid;
    std::optional<std::string> issuedAt;
    BillingDocumentPartyData issuer;
    std::vector<BillingDocumentLineData> lines;
    std::int64_t netCents = 0;
    std::string number;
    std::string originalInvoiceDate;
    std::string originalNumber;
    BillingDocumentPaymentData payment;
    std::optional<std::string> pdfChecksum;
    std::optional<std::string> pdfVerifiedAt;
    std::string reason;
    std::int64_t sequence = 0;
    // Empty braces select the first enumerator, so a note that was never filled in starts as
    // preparing.
    BillingDocumentState state{};
    std::optional<std::string> storageFailureReason;
    std::string taxPointOn;
    std::string uuid;
    std::int64_t vatCents = 0;
    std::optional<std::string> voidReason;
    std::optional<std::string> voidedAt;
    // Compares the stored texts, so two spellings of the same instant count as different.
    friend bool operator==(const BillingCreditNoteData&, const BillingCreditNoteData&) = default;
};
// A member left off this list is invisible to code that walks the description, though operator==
// still compares it.
BOOST_DESCRIBE_STRUCT(BillingCreditNoteData, (),
                      (creditDate, currency, customer, documentTitle, grossCents, invoiceUuid,
                       issuedAt, issuer, lines, netCents, number, originalInvoiceDate,
                       originalNumber, payment, pdfChecksum, pdfVerifiedAt, reason, sequence,
                       state, storageFailureReason, taxPointOn, uuid, vatCents, voidReason,
                       voidedAt))

// A listed note may name no invoice, unlike the full one.
struct BillingCreditNoteSummaryData {
    std::string creditDate;
    std::string currency;
    std::int64_t grossCents = 0;
    std::optional<std::string> invoiceUuid;
    std::optional<std::string> issuedAt;
    std::int64_t netCents = 0;
    std::string number;
    std::string originalInvoiceDate;
    std::string originalNumber;
    std::string reason;
    // Uses the same state type as the full note, so both shapes share one set of words.
    BillingDocumentState state{};
    std::string uuid;
    std::int64_t vatCents = 0;
    std::optional<std::string> voidReason;
    std::optional<std::string> voidedAt;
    friend bool operator==(const BillingCreditNoteSummaryData&,
                           const BillingCreditNoteSummaryData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingCreditNoteSummaryData, (),
                      (creditDate, currency, grossCents, invoiceUuid, issuedAt, netCents, number,
                       originalInvoiceDate, originalNumber, reason, state, uuid, vatCents,
                       voidReason, voidedAt))

struct BillingCreditNotePageData {
    // Keeps the order in which items were added, and that order counts in comparisons.
    std::vector<BillingCreditNoteSummaryData> items;
    PageMetaData meta;
    friend bool operator==(const BillingCreditNotePageData&, const BillingCreditNotePageData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingCreditNotePageData, (), (items, meta))

}  // namespace harbrix::api
