#pragma once
// The company's mail service itself: the service with its entitlement, whether the company may
// enrol, the agreement accepted for a package term, the package and sending-capacity offers, and
// a cancellation of the service. Identifiers and instants stay the API's text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"
#include "model/shared/prices.hpp"

namespace harbrix::api {

// What the service's agreement allows (`mailboxLimit`, `totalQuotaBytes`) and how much of it is
// allocated.
struct EmailEntitlementData {
    std::int64_t allocatedMailboxCount = 0;
    std::int64_t allocatedQuotaBytes = 0;
    std::int64_t mailboxLimit = 0;
    std::int64_t totalQuotaBytes = 0;
    friend bool operator==(const EmailEntitlementData&, const EmailEntitlementData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailEntitlementData, (),
                      (allocatedMailboxCount, allocatedQuotaBytes, mailboxLimit, totalQuotaBytes))

// `status` is the API's own word, not checked against a list; `statusName` is its display name.
struct EmailServiceData {
    std::int64_t desiredGeneration = 0;
    std::optional<EmailEntitlementData> entitlement;
    std::string status;
    std::string statusName;
    std::string uuid;
    friend bool operator==(const EmailServiceData&, const EmailServiceData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailServiceData, (),
                      (desiredGeneration, entitlement, status, statusName, uuid))

// Whether the company may enrol in the mail service now, and the API's sentence about it.
struct EmailEnrollmentAvailabilityData {
    bool available = false;
    std::string message;
    friend bool operator==(const EmailEnrollmentAvailabilityData&,
                           const EmailEnrollmentAvailabilityData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailEnrollmentAvailabilityData, (), (available, message))

struct EmailServiceAgreementData {
    std::optional<std::string> activatedAt;
    std::string effectiveAt;
    std::int64_t mailboxLimit = 0;
    std::int64_t totalQuotaBytes = 0;
    std::string uuid;
    friend bool operator==(const EmailServiceAgreementData&,
                           const EmailServiceAgreementData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailServiceAgreementData, (),
                      (activatedAt, effectiveAt, mailboxLimit, totalQuotaBytes, uuid))

// One mail package term on offer; `packageTermUuid` is what an agreement is accepted for.
struct EmailPackageOfferData {
    std::int64_t includedRetentionDays = 0;
    std::int64_t mailboxLimit = 0;
    std::string packageName;
    std::string packageSlug;
    std::string packageTermUuid;
    std::int64_t totalQuotaBytes = 0;
    std::int64_t version = 0;
    friend bool operator==(const EmailPackageOfferData&, const EmailPackageOfferData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailPackageOfferData, (),
                      (includedRetentionDays, mailboxLimit, packageName, packageSlug,
                       packageTermUuid, totalQuotaBytes, version))

// `amountCents` counts whole cents of `currency`.
struct EmailSendingPackagePriceData {
    PriceAmountBasis amountBasis{};
    std::int64_t amountCents = 0;
    std::string currency;
    friend bool operator==(const EmailSendingPackagePriceData&,
                           const EmailSendingPackagePriceData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailSendingPackagePriceData, (), (amountBasis, amountCents, currency))

// One block of dedicated sending capacity; an offer without a price reads too.
struct EmailSendingPackageOfferData {
    std::int64_t emailsPerMonth = 0;
    std::int64_t includedSendingIpPairs = 0;
    std::optional<EmailSendingPackagePriceData> monthlyPrice;
    std::string packageKey;
    bool stackable = false;
    friend bool operator==(const EmailSendingPackageOfferData&,
                           const EmailSendingPackageOfferData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailSendingPackageOfferData, (),
                      (emailsPerMonth, includedSendingIpPairs, monthlyPrice, packageKey, stackable))

// `status` is the API's own word; any text reads.
struct EmailServiceCancellationData {
    std::string emailServiceUuid;
    std::string endsAt;
    std::string requestedAt;
    std::string status;
    std::string uuid;
    friend bool operator==(const EmailServiceCancellationData&,
                           const EmailServiceCancellationData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailServiceCancellationData, (),
                      (emailServiceUuid, endsAt, requestedAt, status, uuid))

// The body of accepting a package term: the term as the user typed it.
struct EmailAgreementRequest {
    std::string packageTermUuid;
};
BOOST_DESCRIBE_STRUCT(EmailAgreementRequest, (), (packageTermUuid))

// The body of cancelling the service: the end as the user typed it; the API judges it.
struct EmailCancellationRequest {
    std::string serviceEndsAt;
};
BOOST_DESCRIBE_STRUCT(EmailCancellationRequest, (), (serviceEndsAt))

}  // namespace harbrix::api
