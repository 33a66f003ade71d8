/*
 * Holds the typed answers that the ledger parsers fill from JSON bodies. Each record pairs plain
 * members with a Boost.Describe list, through which generic code can walk them by name, so a new
 * member belongs in both places. Amounts are signed 64-bit counts of cents, and no total is
 * recomputed from the rows or entries beside it. Optional members keep an absent value apart from
 * zero or empty text. The credit and statement records nest their rows in vectors, while the
 * standing nests at most one suspension.
 */
#pragma once
// A company's money beside its documents: the credit held for it with the ledger behind it, its
// account statement, the recorded payment state of an invoice and of all its invoices, and its
// standing on receivables. Every date and instant here is shown as the API sent it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/billing/documents.hpp"

namespace harbrix::api {

enum class BillingCreditLedgerEntryType : std::uint8_t {
    over_recovery,
    unapplied_receipt,
    refunded_to_customer,
    applied_to_invoice,
    application_reversed
};
// The words stand in the enumerators' order: `refunded_to_customer` has value 2 and is the third
// word. Add or move an enumerator and its word together, or values and words fall out of step.
constexpr auto wire_words(BillingCreditLedgerEntryType) {
    return json::words("over_recovery", "unapplied_receipt", "refunded_to_customer",
                       "applied_to_invoice", "application_reversed");
}

struct BillingCreditLedgerEntryData {
    std::int64_t amountCents = 0;
    std::string currency;
    std::optional<std::string> invoiceNumber;
    std::string occurredAt;
    std::string reason;
    std::optional<std::string> reversesUuid;
    // The braces give value 0, which is `over_recovery`, so an entry built by hand reads as that
    // type until it is set.
    BillingCreditLedgerEntryType type{};
    std::string uuid;
    friend bool operator==(const BillingCreditLedgerEntryData&, const BillingCreditLedgerEntryData&) = default;
};
// Equality does not depend on this list: a member missing here would still be compared, yet stay
// invisible to code that walks the description.
BOOST_DESCRIBE_STRUCT(BillingCreditLedgerEntryData, (),
                      (amountCents, currency, invoiceNumber, occurredAt, reason, reversesUuid, type,
                       uuid))

struct BillingCreditBalanceData {
    std::int64_t balanceCents = 0;
    std::string currency;
    // Order counts in equality: the same entries in another order make a different balance record.
    std::vector<BillingCreditLedgerEntryData> entries;
    friend bool operator==(const BillingCreditBalanceData&, const BillingCreditBalanceData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingCreditBalanceData, (), (balanceCents, currency, entries))

// `entryType` is the API's own word for the movement, shown as it came.
struct BillingAccountStatementRowData {
    std::int64_t amountCents = 0;
    std::string description;
    std::string effectiveDate;
    // Text where the credit ledger uses an enum, so there is no word list here to extend when the
    // API brings a new word.
    std::string entryType;
    std::int64_t runningBalanceCents = 0;
    std::optional<std::string> sourceUuid;
    std::optional<std::string> systemActor;
    friend bool operator==(const BillingAccountStatementRowData&,
                           const BillingAccountStatementRowData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingAccountStatementRowData, (),
                      (amountCents, description, effectiveDate, entryType, runningBalanceCents,
                       sourceUuid, systemActor))

struct BillingAccountStatementData {
    std::string asOf;
    std::int64_t closingCents = 0;
    std::string companySlug;
    std::string currency;
    // The start of the statement may be absent, whereas `asOf` is a plain string with no absent
    // state.
    std::optional<std::string> from;
    std::int64_t grossReceivableCents = 0;
    // Held credit, the receivable, the refundable sum and the closing balance are separate
    // figures; none is derived from another here.
    std::int64_t heldCreditCents = 0;
    std::int64_t openingCents = 0;
    std::int64_t refundableCents = 0;
    std::vector<BillingAccountStatementRowData> rows;
    friend bool operator==(const BillingAccountStatementData&, const BillingAccountStatementData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingAccountStatementData, (),
                      (asOf, closingCents, companySlug, currency, from, grossReceivableCents,
                       heldCreditCents, openingCents, refundableCents, rows))

struct BillingPaymentStateData {
    std::optional<std::string> changedAt;
    std::string invoiceNumber;
    std::string invoiceUuid;
    std::optional<std::string> note;
    // Both enums come from documents.hpp and are shared with the listed invoices. This record is
    // also the element of the payment selection's invoice list, so a change to its members reaches
    // that answer too.
    BillingPaymentState paymentState{};
    BillingPaymentStateSource source{};
    friend bool operator==(const BillingPaymentStateData&, const BillingPaymentStateData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingPaymentStateData, (),
                      (changedAt, invoiceNumber, invoiceUuid, note, paymentState, source))

struct BillingPaymentSummaryData {
    std::string companySlug;
    std::string currency;
    // Counts invoices, while the `Cents` members hold money. Nothing here enforces that the paid
    // and unpaid counts add up to this one.
    std::int64_t issuedCount = 0;
    std::int64_t paidCount = 0;
    std::int64_t paidGrossCents = 0;
    std::int64_t unpaidCount = 0;
    std::int64_t unpaidGrossCents = 0;
    friend bool operator==(const BillingPaymentSummaryData&, const BillingPaymentSummaryData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingPaymentSummaryData, (),
                      (companySlug, currency, issuedCount, paidCount, paidGrossCents, unpaidCount,
                       unpaidGrossCents))

// The environments suspended over unpaid receivables, and the command that resumes them.
struct BillingReceivablesSuspensionData {
    std::string currency;
    std::int64_t environmentsSuspended = 0;
    std::string invoiceNumber;
    std::int64_t outstandingCents = 0;
    std::string reason;
    // Carried as text only; nothing in this record runs it.
    std::string resumeCommand;
    std::string suspendedAt;
    friend bool operator==(const BillingReceivablesSuspensionData&,
                           const BillingReceivablesSuspensionData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingReceivablesSuspensionData, (),
                      (currency, environmentsSuspended, invoiceNumber, outstandingCents, reason,
                       resumeCommand, suspendedAt))

struct BillingReceivablesStandingData {
    std::string currency;
    std::optional<std::string> invoiceNumber;
    // An absent amount differs from an amount of 0, so test for a value before reading it. The
    // suspension's own `outstandingCents` has no absent state and starts at 0.
    std::optional<std::int64_t> outstandingCents;
    std::optional<std::int64_t> overdueDays;
    std::optional<std::string> reason;
    bool restricted = false;
    // Carries its own currency, invoice number, amount and reason beside those of the standing; no
    // code here keeps the two sets equal.
    std::optional<BillingReceivablesSuspensionData> suspension;
    friend bool operator==(const BillingReceivablesStandingData&,
                           const BillingReceivablesStandingData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingReceivablesStandingData, (),
                      (currency, invoiceNumber, outstandingCents, overdueDays, reason, restricted,
                       suspension))

}  // namespace harbrix::api
