/*
 * Holds an invoice as plain values, together with the party, payment and line parts that it
 * embeds. The parts are defined first because the invoice holds them by value and needs their
 * complete types. Each struct is paired with a Boost.Describe list that exposes its members to
 * reflection, and each state enum with a list of wire words. Amounts are whole cents in 64-bit
 * integers, and an optional member keeps an absent value apart from zero or empty text.
 */
#pragma once
// The invoice as the platform issues it, and the parts every billing document prints: the two
// parties, the bank details to pay into and the lines. Dates, instants, a line's quantity and
// its product code stay the text the API sent; only the printer shows them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix::api {

// A voided document keeps its number as an explained gap in the series.
enum class BillingDocumentState : std::uint8_t { preparing, issued, void_ };
// The words stand in the order of the enumerators, so void_ lines up with "void"; its underscore
// is needed because void is a C++ keyword. Change both lists together.
constexpr auto wire_words(BillingDocumentState) {
    return json::words("preparing", "issued", "void");
}

// The first enumerator is zero, so value-initialising this type gives paid, not unpaid.
enum class BillingPaymentState : std::uint8_t { paid, unpaid };
constexpr auto wire_words(BillingPaymentState) {
    return json::words("paid", "unpaid");
}

enum class BillingPaymentStateSource : std::uint8_t { assumed, manual, collecting, collected };
// The argument's value is ignored; its type alone selects the overload, which lets each enum here
// keep its own words under one function name.
constexpr auto wire_words(BillingPaymentStateSource) {
    return json::words("assumed", "manual", "collecting", "collected");
}

// A failed delivery leaves the invoice issued.
enum class BillingDeliveryState : std::uint8_t { not_sent, sent, failed };
constexpr auto wire_words(BillingDeliveryState) {
    return json::words("not_sent", "sent", "failed");
}

// One shape serves both issuer and customer, so most particulars are optional.
struct BillingDocumentPartyData {
    std::vector<std::string> addressLines;
    std::optional<std::string> city;
    std::optional<std::string> countryCode;
    std::optional<std::string> email;
    std::string name;
    std::optional<std::string> phone;
    std::optional<std::string> postalCode;
    std::optional<std::string> region;
    std::optional<std::string> registrationNumber;
    std::optional<std::string> tradingName;
    std::optional<std::string> vatNumber;
    // An absent city and an empty city text are unequal, and address lines must match in order as
    // well as in content.
    friend bool operator==(const BillingDocumentPartyData&, const BillingDocumentPartyData&) = default;
};
// Reflection sees just the members named here, so a new member has to be added to both the struct
// and this list.
BOOST_DESCRIBE_STRUCT(BillingDocumentPartyData, (),
                      (addressLines, city, countryCode, email, name, phone, postalCode, region,
                       registrationNumber, tradingName, vatNumber))

struct BillingDocumentPaymentData {
    std::string accountHolder;
    std::string accountNumber;
    std::optional<std::string> accountType;
    std::string bankName;
    std::optional<std::string> branchCode;
    std::optional<std::string> branchName;
    std::string reference;
    friend bool operator==(const BillingDocumentPaymentData&, const BillingDocumentPaymentData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingDocumentPaymentData, (),
                      (accountHolder, accountNumber, accountType, bankName, branchCode,
                       branchName, reference))

// The quantity is the printed text ("2.5", "1 month"), never a number reckoned with.
struct BillingDocumentLineData {
    std::string description;
    // Whole cents, so 1250 stands for 12.50 in the invoice's currency.
    std::int64_t discountCents = 0;
    std::int64_t grossCents = 0;
    std::int64_t lineNumber = 0;
    // Empty means no monthly amount was given, which differs from a monthly amount of zero.
    std::optional<std::int64_t> monthlyAmountCents;
    std::int64_t netCents = 0;
    std::string productCode;
    std::string quantity;
    std::string quantityLabel;
    std::optional<std::string> serviceFrom;
    std::optional<std::string> serviceTo;
    std::string taxPointOn;
    std::optional<std::int64_t> unitGrossCents;
    // Hundredths of a percent: 1500 is 15 percent, and 1550 is 15.5 percent.
    std::int64_t vatBasisPoints = 0;
    std::int64_t vatCents = 0;
    friend bool operator==(const BillingDocumentLineData&, const BillingDocumentLineData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingDocumentLineData, (),
                      (description, discountCents, grossCents, lineNumber, monthlyAmountCents,
                       netCents, productCode, quantity, quantityLabel, serviceFrom, serviceTo,
                       taxPointOn, unitGrossCents, vatBasisPoints, vatCents))

struct BillingInvoiceData {
    std::optional<std::string> companySlug;
    std::string currency;
    std::optional<BillingDocumentPartyData> customer;
    BillingDeliveryState deliveryState{};
    std::string documentTitle;
    std::string dueDate;
    std::int64_t grossCents = 0;
    std::string invoiceDate;
    bool isFullTaxInvoice = false;
    std::optional<std::string> issuedAt;
    BillingDocumentPartyData issuer;
    std::vector<BillingDocumentLineData> lines;
    std::int64_t netCents = 0;
    std::string number;
    BillingDocumentPaymentData payment;
    // The braces on the enum members pick each first enumerator: an invoice built without data
    // starts as paid, assumed, not_sent and preparing, so a default object says nothing about a
    // real invoice.
    BillingPaymentState paymentState{};
    BillingPaymentStateSource paymentStateSource{};
    std::optional<std::string> pdfChecksum;
    std::optional<std::string> pdfVerifiedAt;
    std::optional<std::string> replacesInvoiceUuid;
    std::optional<std::int64_t> runRevision;
    std::optional<std::string> runUuid;
    std::int64_t sequence = 0;
    BillingDocumentState state{};
    std::optional<std::string> storageFailureReason;
    std::string taxPointOn;
    std::string uuid;
    std::int64_t vatCents = 0;
    std::optional<std::string> voidReason;
    std::optional<std::string> voidedAt;
    // Goes down into the parties, payment and lines, and compares dates as text, so one changed
    // line or a differently written instant makes two invoices unequal.
    friend bool operator==(const BillingInvoiceData&, const BillingInvoiceData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingInvoiceData, (),
                      (companySlug, currency, customer, deliveryState, documentTitle, dueDate,
                       grossCents, invoiceDate, isFullTaxInvoice, issuedAt, issuer, lines,
                       netCents, number, payment, paymentState, paymentStateSource, pdfChecksum,
                       pdfVerifiedAt, replacesInvoiceUuid, runRevision, runUuid, sequence, state,
                       storageFailureReason, taxPointOn, uuid, vatCents, voidReason, voidedAt))

}  // namespace harbrix::api
