/*
 * Defines plain structs for registrar answers and requests, each paired with a Boost.Describe list
 * that makes its members visible to generic code. A request starts as a JSON value, goes through
 * one of the two converters at the end, and comes out as a typed struct or a failed `Result`.
 * Structs that are held by value or in an optional are declared before their holder, because the
 * holder needs the complete type. The structs enforce no rule between their own fields.
 */
#pragma once
// The registrar side of a domain name: its registration status and the operations made against
// it, the bodies that start an operation or save a registrant contact, the contacts, quotes,
// setup intent and the history of requests sent to the registrar.
//
// Instants, amounts and identifiers in answers are kept as the API wrote them; only the two
// request bodies hold their UUIDs as UUIDs, so that any of the accepted forms leaves the program
// lower-case and hyphenated.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::api {

// The order of the enumerators matters, because the words below are paired with them by position.
// `register_` has the trailing underscore because `register` is a reserved word in C++; its word
// on the wire has none.
enum class RegistrarAction : std::uint8_t { register_, renew, transfer, set_nameservers, set_autorenew };
// The unnamed parameter serves only to select the overload by enum type. Counting from zero,
// `set_nameservers` is 3 and takes word 3, "set-nameservers". An enumerator inserted after `renew`
// without its own word would take "transfer" and shift every later one.
constexpr auto wire_words(RegistrarAction) {
    return json::words("register", "renew", "transfer", "set-nameservers", "set-autorenew");
}

enum class DnsMode : std::uint8_t { hosting_managed, external_nameservers, provider_default };
// Same positional pairing: `provider_default` is 2, so its word is the third. The enumerators use
// underscores and the words hyphens, so neither can be derived by copying the other.
constexpr auto wire_words(DnsMode) {
    return json::words("hosting-managed", "external-nameservers", "provider-default");
}

// Shared by the stored contact and the request that saves one, so a new mode added here and in the
// words below reaches both directions.
enum class RegistrarContactMode : std::uint8_t { person, organisation };
constexpr auto wire_words(RegistrarContactMode) { return json::words("person", "organisation"); }

struct RegistrarOperationData {
    std::string acceptedCurrencyCode;
    // Equality on this struct compares the text, so "9.5" and "9.50" count as different although
    // the amounts are equal. Convert to a decimal type before comparing values, and avoid binary
    // floating point, which cannot hold most decimal fractions exactly.
    std::string acceptedSupplierAmount;  // a decimal text, never a number
    std::string action;
    std::string consentedAt;
    std::string createdAt;
    // The initialiser is needed: a default-constructed struct would otherwise hold an
    // indeterminate bool, and reading it, even through `operator==`, would be undefined. Strings
    // and optionals start empty by themselves.
    bool isUnresolved = false;
    std::optional<std::string> nextCheckAt;
    std::optional<std::string> outcomeDetail;
    std::optional<std::string> outcomeObservedAt;
    std::int64_t periodYears = 0;
    std::optional<std::string> providerReference;
    std::string providerSlug;
    std::optional<std::string> resolvedAt;
    std::optional<std::string> sendAttemptedAt;
    std::optional<std::string> setupDetail;
    std::optional<std::string> setupState;
    std::string status;
    std::string statusName;
    std::string uuid;
    // Compares every member in declaration order, so a new field takes part without any change
    // here, provided its type has `==` too. Instants are compared as texts, so two spellings of
    // one moment are unequal.
    friend bool operator==(const RegistrarOperationData&, const RegistrarOperationData&) = default;
};
// Boost.Describe exposes just the members named in this list. A field added to the struct but not
// here still compiles and is compared, yet stays invisible to code that walks the description.
BOOST_DESCRIBE_STRUCT(RegistrarOperationData, (),
                      (acceptedCurrencyCode, acceptedSupplierAmount, action, consentedAt, createdAt,
                       isUnresolved, nextCheckAt, outcomeDetail, outcomeObservedAt, periodYears,
                       providerReference, providerSlug, resolvedAt, sendAttemptedAt, setupDetail,
                       setupState, status, statusName, uuid))

struct RegistrarStatusData {
    // Test presence and value separately: an `std::optional<bool>` that holds false is itself true
    // in a condition. Requested true with observed none means the intent is recorded while the
    // registrar's state is unknown, which differs from observed false.
    std::optional<bool> autoRenewObserved;   // none when the registrar's state is unknown
    std::optional<bool> autoRenewRequested;  // none when no intent is recorded
    bool checkStale = false;
    std::optional<std::string> dnsModeSlug;
    bool dnsProvisioned = false;
    bool dnsServingReady = false;
    std::optional<std::string> dnsZoneStatus;
    std::string domainUuid;
    std::optional<std::string> emailIntentSlug;
    std::optional<std::string> expiresAt;
    std::optional<std::string> externalExpiresAt;
    std::optional<std::string> externalObservedAt;
    std::optional<std::string> externalObservedDetail;
    std::optional<std::string> externalObservedOutcome;
    std::optional<std::string> externalSource;
    bool hasRegistration = false;
    std::string hostname;
    // Held whole rather than by identifier, so its details are at hand without a lookup. It is a
    // separate member from `operationCount`, and the type does not force the two to agree, so
    // check the optional itself before use.
    std::optional<RegistrarOperationData> latestOperation;
    std::optional<std::string> nextCheckAt;
    std::optional<std::string> observedAt;
    std::optional<std::string> observedDetail;
    std::optional<std::string> observedOutcome;
    std::int64_t operationCount = 0;
    std::optional<std::string> providerName;
    std::optional<std::string> providerSlug;
    std::optional<std::string> providerStatus;
    std::string renewalResponsibility;
    std::string suffix;
    friend bool operator==(const RegistrarStatusData&, const RegistrarStatusData&) = default;
};
BOOST_DESCRIBE_STRUCT(RegistrarStatusData, (),
                      (autoRenewObserved, autoRenewRequested, checkStale, dnsModeSlug, dnsProvisioned,
                       dnsServingReady, dnsZoneStatus, domainUuid, emailIntentSlug, expiresAt,
                       externalExpiresAt, externalObservedAt, externalObservedDetail,
                       externalObservedOutcome, externalSource, hasRegistration, hostname,
                       latestOperation, nextCheckAt, observedAt, observedDetail, observedOutcome,
                       operationCount, providerName, providerSlug, providerStatus,
                       renewalResponsibility, suffix))

struct RegistrarOperationRequestConsent {
    // Starts false, so a default-built request carries no consent until a caller sets it. The
    // currency and price beside it are independent members; setting them does not turn this on.
    bool accepted = false;
    json::Tristate<std::string> acceptedCurrencyCode;
    json::Tristate<std::string> acceptedSupplierPriceDecimal;
    friend bool operator==(const RegistrarOperationRequestConsent&,
                           const RegistrarOperationRequestConsent&) = default;
};
BOOST_DESCRIBE_STRUCT(RegistrarOperationRequestConsent, (),
                      (accepted, acceptedCurrencyCode, acceptedSupplierPriceDecimal))

struct RegistrarOperationRequestRegistrant {
    // Fields that are plain strings in `RegistrarContactRequest` are optional here, so a missing
    // city, for example, can be told apart from an empty one.
    std::optional<std::string> address1;
    json::Tristate<std::string> address2;
    json::Tristate<std::string> address3;
    std::optional<std::string> city;
    std::optional<std::string> contactNumber;
    std::optional<std::string> country;
    std::optional<std::string> email;
    std::optional<std::string> name;
    std::optional<std::string> postalCode;
    std::optional<std::string> province;
    friend bool operator==(const RegistrarOperationRequestRegistrant&,
                           const RegistrarOperationRequestRegistrant&) = default;
};
BOOST_DESCRIBE_STRUCT(RegistrarOperationRequestRegistrant, (),
                      (address1, address2, address3, city, contactNumber, country, email, name,
                       postalCode, province))

// A transfer carries the name's authorisation code, so a value that fails to convert is
// reported by the kinds of what it held, never by the texts.
struct RegistrarOperationRequest {
    // Being static, this mark belongs to the type and not to an object: it is absent from the
    // description list below and plays no part in `operator==`.
    static constexpr bool json_secret = true;
    bool acceptedTerms = false;
    // The default is merely the first enumerator, so a request whose action was never set reads as
    // a registration. Set it explicitly for the other actions.
    RegistrarAction action = RegistrarAction::register_;
    RegistrarOperationRequestConsent consent;
    json::Tristate<json::Uuid> contactUuid;
    DnsMode dnsMode = DnsMode::hosting_managed;
    // The type allows this with any action; nothing in the struct ties it to `transfer`, so the
    // pairing is up to the code that assembles the value.
    json::Tristate<std::string> eppKey;
    json::Tristate<std::vector<std::string>> nameservers;
    std::int64_t periodYears = 0;
    // Mandatory here, while `RegistrarQuoteData::quoteUuid` is an optional text. A quote without
    // one gives nothing to fill this with, so check that before assembling the request.
    json::Uuid quoteUuid;
    // A registrant whose fields are all unset is still present and compares unequal to none. To
    // leave it out, reset the optional itself instead of clearing its fields.
    std::optional<RegistrarOperationRequestRegistrant> registrant;  // left out when none
    friend bool operator==(const RegistrarOperationRequest&, const RegistrarOperationRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(RegistrarOperationRequest, (),
                      (acceptedTerms, action, consent, contactUuid, dnsMode, eppKey, nameservers,
                       periodYears, quoteUuid, registrant))

struct RegistrarContactData {
    std::string address1;
    std::optional<std::string> address2;
    std::optional<std::string> address3;
    std::string city;
    std::string contactNumber;
    std::string contactPerson;
    std::string country;
    std::string createdAt;
    std::string email;
    std::string label;  // the company's own name for the contact
    std::optional<std::string> legalOrganisationName;
    // An enum, where the other words in these answers are texts: a mode outside the two known
    // words has no enumerator to hold it, so a new one must be added to `RegistrarContactMode`
    // first.
    RegistrarContactMode mode = RegistrarContactMode::person;
    std::string postalCode;
    std::string province;
    std::string updatedAt;
    std::string uuid;
    friend bool operator==(const RegistrarContactData&, const RegistrarContactData&) = default;
};
BOOST_DESCRIBE_STRUCT(RegistrarContactData, (),
                      (address1, address2, address3, city, contactNumber, contactPerson, country,
                       createdAt, email, label, legalOrganisationName, mode, postalCode, province,
                       updatedAt, uuid))

struct RegistrarContactPageData {
    bool canManage = false;
    std::vector<RegistrarContactData> items;
    PageMetaData meta;
    friend bool operator==(const RegistrarContactPageData&, const RegistrarContactPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(RegistrarContactPageData, (), (canManage, items, meta))

struct RegistrarContactRequest {
    // Has the fields of `RegistrarContactData` except `createdAt`, `updatedAt` and `uuid`. The two
    // are separate types, so a stored contact has to be carried over field by field, and its
    // optional members become `json::Tristate` ones.
    std::string address1;
    json::Tristate<std::string> address2;
    json::Tristate<std::string> address3;
    std::string city;
    std::string contactNumber;
    std::string contactPerson;
    std::string country;
    std::string email;
    std::string label;
    json::Tristate<std::string> legalOrganisationName;
    RegistrarContactMode mode = RegistrarContactMode::person;
    std::string postalCode;
    std::string province;
    friend bool operator==(const RegistrarContactRequest&, const RegistrarContactRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(RegistrarContactRequest, (),
                      (address1, address2, address3, city, contactNumber, contactPerson, country,
                       email, label, legalOrganisationName, mode, postalCode, province))

struct RegistrarQuoteData {
    std::optional<std::string> actionSlug;
    bool available = false;
    std::string currencyCode;
    std::optional<std::string> dnsModeSlug;
    std::string domainUuid;
    std::string expiresAt;
    std::string hostname;
    bool includesIcannFee = false;
    // Three outcomes: true, false, or none when the answer gives no value. Do not fold none into
    // false, which would present an unanswered question as a no.
    std::optional<bool> isRegistryPremium;
    std::string observedAt;
    std::int64_t periodYears = 0;
    std::optional<std::string> quoteUuid;  // none when no quote was recorded
    std::optional<std::string> registrarProviderSlug;
    std::optional<std::string> registryPremiumGroup;
    // Independent of `available`, so a quote can say it is available and still have no price here.
    // Check this optional before showing or accepting an amount.
    std::optional<std::string> supplierPriceDecimal;  // none when no usable price was given
    friend bool operator==(const RegistrarQuoteData&, const RegistrarQuoteData&) = default;
};
BOOST_DESCRIBE_STRUCT(RegistrarQuoteData, (),
                      (actionSlug, available, currencyCode, dnsModeSlug, domainUuid, expiresAt,
                       hostname, includesIcannFee, isRegistryPremium, observedAt, periodYears,
                       quoteUuid, registrarProviderSlug, registryPremiumGroup, supplierPriceDecimal))

struct RegistrarSetupIntentData {
    std::string acceptedAt;
    std::string dnsModeName;
    std::string dnsModeSlug;
    std::string domainUuid;
    std::optional<std::string> mailIntentName;
    // The name and the slug are separate optionals, so having one does not prove the other is
    // there.
    std::optional<std::string> mailIntentSlug;  // none when no mail choice is recorded
    friend bool operator==(const RegistrarSetupIntentData&, const RegistrarSetupIntentData&) = default;
};
BOOST_DESCRIBE_STRUCT(RegistrarSetupIntentData, (),
                      (acceptedAt, dnsModeName, dnsModeSlug, domainUuid, mailIntentName,
                       mailIntentSlug))

struct RegistrarRequestHistoryEntryData {
    std::optional<std::string> errorType;
    // None is distinct from any status number, so a missing status must not be read as 0.
    // `errorType` is separate, and the type permits both, either or neither.
    std::optional<std::int64_t> httpStatus;
    std::string method;
    std::optional<std::string> operationUuid;
    std::string path;
    std::string recordedAt;
    std::optional<std::string> requestBody;
    // A plain bool, so it is also false when there is no request body at all. Look at
    // `requestBody` first; false then means the text present was not marked as cut.
    bool requestTruncated = false;
    std::optional<std::string> responseBody;
    bool responseTruncated = false;
    std::string uuid;
    friend bool operator==(const RegistrarRequestHistoryEntryData&,
                           const RegistrarRequestHistoryEntryData&) = default;
};
BOOST_DESCRIBE_STRUCT(RegistrarRequestHistoryEntryData, (),
                      (errorType, httpStatus, method, operationUuid, path, recordedAt, requestBody,
                       requestTruncated, responseBody, responseTruncated, uuid))

struct RegistrarRequestHistoryData {
    std::vector<RegistrarRequestHistoryEntryData> entries;
    // Carries the number to ask for next, so a reader continues with this value while it is
    // present rather than counting pages or stopping at an empty `entries`.
    std::optional<std::int64_t> nextPage;  // none on the last page
    friend bool operator==(const RegistrarRequestHistoryData&,
                           const RegistrarRequestHistoryData&) = default;
};
BOOST_DESCRIBE_STRUCT(RegistrarRequestHistoryData, (), (entries, nextPage))

// The request bodies are assembled as JSON values and pass through these before anything is
// sent, so a value of the wrong shape never leaves the program.
Result<RegistrarOperationRequest> convert_value_to_registrar_operation_request(const json::Json& value);
// Check the `Result` before taking the struct from it; the input is a const reference and is left
// unchanged.
Result<RegistrarContactRequest> convert_value_to_registrar_contact_request(const json::Json& value);

}  // namespace harbrix::api
