// The JSON form of the billing records the billing commands print, each against its golden
// document: every member in declared (alphabetical) order, an absent optional as null, words as
// the wire writes them, instants held as instants written as RFC 3339 and texts as held.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "json/read_record.hpp"
#include "model/billing/cost_basis.hpp"
#include "model/billing/credit_notes.hpp"
#include "model/billing/customer_profile.hpp"
#include "model/billing/exports.hpp"
#include "model/billing/ledger.hpp"
#include "model/billing/rates.hpp"
#include "model/billing/tax_rates.hpp"

namespace harbrix {
namespace billing_record_json_test {
namespace {

using namespace api;

// The pretty JSON the client prints for an answer body, or why the body does not read.
template <class R>
std::string printed(std::string_view body) {
    auto record = json::parse_json_body<R>(body);
    if (!record) return record.failure().message;
    return golden::pretty(json::to_json_value(*record));
}

TEST(BillingRecordJson, CostWindowsAndBelowFloorDecisions) {
    // An open window without rate or months: the three written as null, the zero costs as 0,
    // the instants in the offsets the API gave.
    EXPECT_EQ(printed<BillingProductCostBasisData>(
                  R"({"uuid":"cb-1","trafficCents":0,"supportCents":0,"supplierCurrency":"ZAR","supplierAmountCents":4200,)"
                  R"("sourceReference":"List 9","setupAmountCents":0,"reservedUnits":0,"product":"TRF","paymentFeeCents":0,)"
                  R"("payingUnits":6,"packageKey":"trf-1","observedOn":"2025-02-28T12:00:00.120Z","fxCents":0,)"
                  R"("effectiveFrom":"2025-03-01T00:00:00+02:00","currency":"ZAR","capacityUnits":8,"note":"skipped"})"),
              R"({
  "capacityUnits": 8,
  "currency": "ZAR",
  "effectiveFrom": "2025-03-01T00:00:00+02:00",
  "effectiveUntil": null,
  "fxCents": 0,
  "observedOn": "2025-02-28T12:00:00.12Z",
  "packageKey": "trf-1",
  "payingUnits": 6,
  "paymentFeeCents": 0,
  "product": "TRF",
  "reservedUnits": 0,
  "setupAmortisationMonths": null,
  "setupAmountCents": 0,
  "sourceReference": "List 9",
  "supplierAmountCents": 4200,
  "supplierCurrency": "ZAR",
  "supplierFxRate": null,
  "supportCents": 0,
  "trafficCents": 0,
  "uuid": "cb-1"
})");
    // The rate keeps the API's digits; a closed window and its months are written as given.
    const std::string closed = printed<BillingProductCostBasisData>(
        R"({"capacityUnits":8,"currency":"ZAR","effectiveFrom":"2025-03-01T00:00:00Z","effectiveUntil":"2025-06-01T00:00:00-01:30",)"
        R"("fxCents":1,"observedOn":"2025-02-28T12:00:00Z","packageKey":"k","payingUnits":6,"paymentFeeCents":2,"product":"SUN",)"
        R"("reservedUnits":3,"setupAmortisationMonths":12,"setupAmountCents":5,"sourceReference":"s","supplierAmountCents":4,)"
        R"("supplierCurrency":"EUR","supplierFxRate":"19.87350000000000000001","supportCents":6,"trafficCents":7,"uuid":"u"})");
    EXPECT_NE(closed.find(R"("effectiveUntil": "2025-06-01T00:00:00-01:30",)"), std::string::npos) << closed;
    EXPECT_NE(closed.find(R"("setupAmortisationMonths": 12,)"), std::string::npos) << closed;
    EXPECT_NE(closed.find(R"("supplierFxRate": "19.87350000000000000001",)"), std::string::npos) << closed;

    EXPECT_EQ(printed<BillingCostFloorExceptionData>(
                  R"({"uuid":"x-1","recordedByName":"Thandi M.","recordedAt":"2026-12-01T09:00:00.500+02:00","reason":"Launch",)"
                  R"("product":"MHS","packageKey":"mhs-1","currency":"ZAR","costBasisUuid":"cb-1","amountCents":12000})"),
              R"({
  "amountCents": 12000,
  "costBasisUuid": "cb-1",
  "currency": "ZAR",
  "packageKey": "mhs-1",
  "product": "MHS",
  "reason": "Launch",
  "recordedAt": "2026-12-01T09:00:00.5+02:00",
  "recordedByName": "Thandi M.",
  "uuid": "x-1"
})");
}

TEST(BillingRecordJson, ExportPack) {
    EXPECT_EQ(printed<BillingExportData>(
                  R"({"vatCents":-15,"uuid":"e-1","to":"2025-01-31","state":"failed","profileUuid":"p-1","profileRevision":2,)"
                  R"("profileName":"Books","netCents":100,"grossCents":85,"from":"2025-01-01","format":"zoho_books",)"
                  R"("failureReason":"No documents.","documentCount":0})"),
              R"({
  "completedAt": null,
  "documentCount": 0,
  "downloadUrl": null,
  "expiresAt": null,
  "failureReason": "No documents.",
  "format": "zoho_books",
  "from": "2025-01-01",
  "grossCents": 85,
  "netCents": 100,
  "profileName": "Books",
  "profileRevision": 2,
  "profileUuid": "p-1",
  "purgedAt": null,
  "state": "failed",
  "to": "2025-01-31",
  "uuid": "e-1",
  "vatCents": -15
})");
}

TEST(BillingRecordJson, CreditNotePaymentStateTotalsAndWriteOff) {
    const std::string party = R"({"addressLines":[],"name":"Hosting Ltd"})";
    EXPECT_EQ(printed<BillingCreditNoteData>(
                  R"({"creditDate":"2025-02-03","currency":"ZAR","documentTitle":"Credit note","grossCents":-500,)"
                  R"("invoiceUuid":"i-1","issuer":)" + party +
                  R"(,"lines":[{"description":"Hosting","discountCents":0,"grossCents":-500,"lineNumber":1,"netCents":-435,)"
                  R"("productCode":"MHU","quantity":"1.5","quantityLabel":"months","taxPointOn":"2025-02-03",)"
                  R"("vatBasisPoints":1500,"vatCents":-65}],"netCents":-435,"number":"CN-1","originalInvoiceDate":"2025-01-31",)"
                  R"("originalNumber":"INV-9","payment":{"accountHolder":"H","accountNumber":"1","bankName":"B","reference":"CN-1"},)"
                  R"("reason":"Refunded","sequence":1,"state":"issued","taxPointOn":"2025-02-03","uuid":"cn-1","vatCents":-65})"),
              R"({
  "creditDate": "2025-02-03",
  "currency": "ZAR",
  "customer": null,
  "documentTitle": "Credit note",
  "grossCents": -500,
  "invoiceUuid": "i-1",
  "issuedAt": null,
  "issuer": {
    "addressLines": [],
    "city": null,
    "countryCode": null,
    "email": null,
    "name": "Hosting Ltd",
    "phone": null,
    "postalCode": null,
    "region": null,
    "registrationNumber": null,
    "tradingName": null,
    "vatNumber": null
  },
  "lines": [
    {
      "description": "Hosting",
      "discountCents": 0,
      "grossCents": -500,
      "lineNumber": 1,
      "monthlyAmountCents": null,
      "netCents": -435,
      "productCode": "MHU",
      "quantity": "1.5",
      "quantityLabel": "months",
      "serviceFrom": null,
      "serviceTo": null,
      "taxPointOn": "2025-02-03",
      "unitGrossCents": null,
      "vatBasisPoints": 1500,
      "vatCents": -65
    }
  ],
  "netCents": -435,
  "number": "CN-1",
  "originalInvoiceDate": "2025-01-31",
  "originalNumber": "INV-9",
  "payment": {
    "accountHolder": "H",
    "accountNumber": "1",
    "accountType": null,
    "bankName": "B",
    "branchCode": null,
    "branchName": null,
    "reference": "CN-1"
  },
  "pdfChecksum": null,
  "pdfVerifiedAt": null,
  "reason": "Refunded",
  "sequence": 1,
  "state": "issued",
  "storageFailureReason": null,
  "taxPointOn": "2025-02-03",
  "uuid": "cn-1",
  "vatCents": -65,
  "voidReason": null,
  "voidedAt": null
})");
    EXPECT_EQ(printed<BillingPaymentStateData>(
                  R"({"source":"collecting","paymentState":"unpaid","invoiceUuid":"i-1","invoiceNumber":"INV-1"})"),
              R"({
  "changedAt": null,
  "invoiceNumber": "INV-1",
  "invoiceUuid": "i-1",
  "note": null,
  "paymentState": "unpaid",
  "source": "collecting"
})");
    EXPECT_EQ(printed<BillingPaymentSummaryData>(
                  R"({"unpaidGrossCents":5,"unpaidCount":1,"paidGrossCents":0,"paidCount":0,"issuedCount":1,"currency":"ZAR",)"
                  R"("companySlug":"acme"})"),
              R"({
  "companySlug": "acme",
  "currency": "ZAR",
  "issuedCount": 1,
  "paidCount": 0,
  "paidGrossCents": 0,
  "unpaidCount": 1,
  "unpaidGrossCents": 5
})");
    EXPECT_EQ(printed<BillingInvoiceWriteOffData>(
                  R"({"reason":"Gone","occurredAt":"2025-02-01T10:00:00.000+02:00","invoiceUuid":"i-1","invoiceNumber":"INV-1",)"
                  R"("currency":"ZAR","amountCents":1250,"actorName":"Thandi M."})"),
              R"({
  "actorName": "Thandi M.",
  "amountCents": 1250,
  "currency": "ZAR",
  "invoiceNumber": "INV-1",
  "invoiceUuid": "i-1",
  "occurredAt": "2025-02-01T10:00:00.000+02:00",
  "reason": "Gone"
})");
}

TEST(BillingRecordJson, PriceChangeAndTaxRate) {
    EXPECT_EQ(printed<BillingPriceChangeData>(
                  R"({"product":"STO","packageKey":"sto-1","newAmountCents":1200,"keepingPriceCount":2,"isIncrease":true,)"
                  R"("existingCustomers":"applies_to_all","existingCustomerCount":5,"effectiveOn":"2025-04-01",)"
                  R"("effectiveFrom":"2025-04-01T00:00:00.000+02:00","currentAmountCents":1000,"amountBasis":"per_month_including_vat"})"),
              R"({
  "amountBasis": "per_month_including_vat",
  "currentAmountCents": 1000,
  "effectiveFrom": "2025-04-01T00:00:00.000+02:00",
  "effectiveOn": "2025-04-01",
  "existingCustomerCount": 5,
  "existingCustomers": "applies_to_all",
  "isIncrease": true,
  "keepingPriceCount": 2,
  "newAmountCents": 1200,
  "packageKey": "sto-1",
  "product": "STO",
  "rateUuid": null
})");
    // A tax rate's instants are held as instants and written back as RFC 3339 text.
    EXPECT_EQ(printed<BillingTaxRateData>(
                  R"({"label":"Standard","effectiveFrom":"2025-03-01T00:00:00.000+02:00","basisPoints":1500})"),
              R"({
  "basisPoints": 1500,
  "effectiveFrom": "2025-03-01T00:00:00+02:00",
  "effectiveUntil": null,
  "label": "Standard",
  "uuid": null
})");
}

}  // namespace
}  // namespace billing_record_json_test
}  // namespace harbrix
