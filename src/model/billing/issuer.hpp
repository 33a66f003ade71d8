#pragma once
// The one party in whose name the platform issues its billing documents, and the change of its
// particulars that an operator writes in a file. Changed particulars print on later documents
// only: an issued document keeps the particulars it was issued with.

#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix::api {

// `firstIssuedMonth` is "YYYY-MM" text, shown as it came; while issuance is off no document
// can be issued.
struct BillingIssuerData {
    std::string addressLine1;
    std::optional<std::string> addressLine2;
    std::optional<std::string> addressLine3;
    std::string city;
    std::string countryCode;
    std::optional<std::string> email;
    std::optional<std::string> firstIssuedMonth;
    bool issuanceActivated = false;
    std::string legalName;
    std::string numberPrefix;
    std::string paymentAccountHolder;
    std::string paymentAccountNumber;
    std::optional<std::string> paymentAccountType;
    std::string paymentBankName;
    std::optional<std::string> paymentBranchCode;
    std::optional<std::string> paymentBranchName;
    std::optional<std::string> phone;
    std::string postalCode;
    std::optional<std::string> region;
    std::optional<std::string> registrationNumber;
    std::optional<std::string> tradingName;
    std::string vatNumber;
    friend bool operator==(const BillingIssuerData&, const BillingIssuerData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingIssuerData, (),
                      (addressLine1, addressLine2, addressLine3, city, countryCode, email,
                       firstIssuedMonth, issuanceActivated, legalName, numberPrefix,
                       paymentAccountHolder, paymentAccountNumber, paymentAccountType,
                       paymentBankName, paymentBranchCode, paymentBranchName, phone, postalCode,
                       region, registrationNumber, tradingName, vatNumber))

// Only the particulars the file names are changed: a member left out is left out of the body,
// a null clears the particular. `countryCode` cannot be cleared, so a null one is simply not
// sent. The document number prefix and issuance have operations of their own.
struct UpdateBillingIssuerRequest {
    json::Tristate<std::string> addressLine1;
    json::Tristate<std::string> addressLine2;
    json::Tristate<std::string> addressLine3;
    json::Tristate<std::string> city;
    std::optional<std::string> countryCode;
    json::Tristate<std::string> email;
    json::Tristate<std::string> legalName;
    json::Tristate<std::string> paymentAccountHolder;
    json::Tristate<std::string> paymentAccountNumber;
    json::Tristate<std::string> paymentAccountType;
    json::Tristate<std::string> paymentBankName;
    json::Tristate<std::string> paymentBranchCode;
    json::Tristate<std::string> paymentBranchName;
    json::Tristate<std::string> phone;
    json::Tristate<std::string> postalCode;
    json::Tristate<std::string> region;
    json::Tristate<std::string> registrationNumber;
    json::Tristate<std::string> tradingName;
    json::Tristate<std::string> vatNumber;
    friend bool operator==(const UpdateBillingIssuerRequest&, const UpdateBillingIssuerRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateBillingIssuerRequest, (),
                      (addressLine1, addressLine2, addressLine3, city, countryCode, email,
                       legalName, paymentAccountHolder, paymentAccountNumber, paymentAccountType,
                       paymentBankName, paymentBranchCode, paymentBranchName, phone, postalCode,
                       region, registrationNumber, tradingName, vatNumber))

// The request file's bytes.
Result<UpdateBillingIssuerRequest> parse_update_billing_issuer_request(std::string_view text);

}  // namespace harbrix::api
