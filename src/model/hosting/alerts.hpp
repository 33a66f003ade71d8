/*
 * Declares plain value records that carry alert data between JSON and the rest of the program.
 * Each record names its members a second time in a BOOST_DESCRIBE_STRUCT line, which lets generic
 * code walk them by name, and each enum has a `wire_words` overload with its JSON spellings. On
 * the company side, occurrences and watched disks nest in one answer and rules with their
 * recipients in another; on the platform side, deliveries and recipients nest the same way. The
 * one function declared here reads the settings request.
 */
#pragma once
// Disk alerts and the rules that send them, and the platform's own alert recipients. Instants
// and UUIDs are kept as the text the API sent.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix::api {

enum class HostingAlertOccurrenceState : std::uint8_t { active, recovered, unknown };
// The words stand in the order of the enumerators: `recovered` has the value 1 and its word is
// second. Keep both lists in step when adding a state. The unnamed parameter only selects the
// overload by its type.
constexpr auto wire_words(HostingAlertOccurrenceState) { return json::words("active", "recovered", "unknown"); }

enum class HostingAlertDeliveryStatus : std::uint8_t { pending, accepted, failed, discarded };
// This set has `discarded`, which the platform's delivery status lacks, so the two enums are not
// interchangeable.
constexpr auto wire_words(HostingAlertDeliveryStatus) {
    return json::words("pending", "accepted", "failed", "discarded");
}

enum class HostingAlertClosedReason : std::uint8_t { recovered, disk_removed };
constexpr auto wire_words(HostingAlertClosedReason) { return json::words("recovered", "disk_removed"); }

// One breach of a free-space threshold on one disk.
struct HostingAlertOccurrenceData {
    // Empty means no figure was given, which stays distinct from 0, a full disk.
    std::optional<std::int64_t> availableBytes;
    std::string breachedAt;
    std::optional<std::int64_t> capacityBytes;
    std::optional<std::string> closedAt;
    std::optional<HostingAlertClosedReason> closedReason;
    // Empty is not the same as `pending`, which is the enumerator with value 0.
    std::optional<HostingAlertDeliveryStatus> delivery;
    std::string disk;
    std::string environmentName;
    std::string environmentUuid;
    // A fraction is possible here, while `thresholdPercent` is a whole number.
    std::optional<double> freePercent;
    std::string observedAt;
    std::vector<std::string> recipients;
    std::optional<std::string> sentEmailUuid;
    // Set explicitly because a zero-initialised state would be `active`, making an unfilled record
    // look like a live alert.
    HostingAlertOccurrenceState state = HostingAlertOccurrenceState::unknown;
    std::int64_t thresholdPercent = 0;
    std::string uuid;
    // Compares every member, so the same recipients in another order make two occurrences unequal.
    friend bool operator==(const HostingAlertOccurrenceData&, const HostingAlertOccurrenceData&) = default;
};
// A member added to the struct must be added here as well; otherwise code that works from the
// description does not see it, although the defaulted comparison still does.
BOOST_DESCRIBE_STRUCT(HostingAlertOccurrenceData, (),
                      (availableBytes, breachedAt, capacityBytes, closedAt, closedReason, delivery, disk,
                       environmentName, environmentUuid, freePercent, observedAt, recipients, sentEmailUuid, state,
                       thresholdPercent, uuid))

struct HostingAlertWatchedDiskData {
    std::int64_t availableBytes = 0;
    std::int64_t capacityBytes = 0;
    std::string disk;
    std::string environmentName;
    std::string environmentUuid;
    double freePercent = 0;
    bool fresh = false;
    std::string observedAt;
    // Empty is kept apart from a threshold of 0, so test for a value before comparing it with
    // `freePercent`.
    std::optional<std::int64_t> thresholdPercent;
    friend bool operator==(const HostingAlertWatchedDiskData&, const HostingAlertWatchedDiskData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAlertWatchedDiskData, (),
                      (availableBytes, capacityBytes, disk, environmentName, environmentUuid, freePercent, fresh,
                       observedAt, thresholdPercent))

struct HostingAlertsData {
    // Both lists hold the same record type, so an entry's own `state` and closing members still
    // describe it once it is taken out of its list.
    std::vector<HostingAlertOccurrenceData> active;
    std::vector<HostingAlertOccurrenceData> history;
    bool monitoring = false;
    // Independent of `monitoring` as far as the type goes: nothing here forces a reason to be
    // present when that is false.
    std::optional<std::string> unmonitoredReason;
    std::vector<HostingAlertWatchedDiskData> watched;
    friend bool operator==(const HostingAlertsData&, const HostingAlertsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAlertsData, (), (active, history, monitoring, unmonitoredReason, watched))

enum class HostingAlertRuleCondition : std::uint8_t { disk_free_percentage };
// With a single enumerator there is a single word; a second condition needs an entry in both
// lists.
constexpr auto wire_words(HostingAlertRuleCondition) { return json::words("disk_free_percentage"); }

enum class HostingAlertRuleAction : std::uint8_t { email };
constexpr auto wire_words(HostingAlertRuleAction) { return json::words("email"); }

// A company member that a rule may e-mail.
struct HostingAlertRuleRecipientData {
    std::string email;
    std::string name;
    std::string uuid;
    friend bool operator==(const HostingAlertRuleRecipientData&, const HostingAlertRuleRecipientData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAlertRuleRecipientData, (), (email, name, uuid))

struct HostingAlertRuleData {
    HostingAlertRuleAction action = HostingAlertRuleAction::email;
    HostingAlertRuleCondition condition = HostingAlertRuleCondition::disk_free_percentage;
    std::string createdAt;
    bool enabled = false;  // a disabled rule e-mails nobody
    // Name and UUID are separate optionals, so the type does not guarantee that both are present
    // or both empty.
    std::optional<std::string> environmentName;
    std::optional<std::string> environmentUuid;  // none: every environment of the company
    std::string name;
    std::vector<HostingAlertRuleRecipientData> recipients;
    // With 10, a disk at 10.0 percent free fires and one at 10.5 does not.
    std::int64_t thresholdPercent = 0;  // fires at or below this much free space
    std::string updatedAt;
    std::string uuid;
    friend bool operator==(const HostingAlertRuleData&, const HostingAlertRuleData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAlertRuleData, (),
                      (action, condition, createdAt, enabled, environmentName, environmentUuid, name, recipients,
                       thresholdPercent, updatedAt, uuid))

struct HostingAlertRulesData {
    std::vector<std::int64_t> defaultThresholds;
    std::vector<HostingAlertRuleRecipientData> eligibleRecipients;
    // Both limits arrive with the answer instead of being constants here; the 0 is only the value
    // of an unfilled record.
    std::int64_t maxRecipientsPerRule = 0;
    std::int64_t maxRules = 0;
    std::vector<HostingAlertRuleData> rules;
    friend bool operator==(const HostingAlertRulesData&, const HostingAlertRulesData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAlertRulesData, (),
                      (defaultThresholds, eligibleRecipients, maxRecipientsPerRule, maxRules, rules))

enum class PlatformAlertDeliveryStatus : std::uint8_t { pending, accepted, failed };
constexpr auto wire_words(PlatformAlertDeliveryStatus) { return json::words("pending", "accepted", "failed"); }

// One platform alert e-mail to one address.
struct PlatformAlertDeliveryData {
    std::optional<std::string> acceptedAt;
    std::int64_t attempts = 0;
    std::string email;
    std::optional<std::string> lastAttemptedAt;
    std::optional<std::string> lastError;
    // Optional, so a delivery without a status is not mistaken for a pending one.
    std::optional<PlatformAlertDeliveryStatus> status;
    std::string uuid;
    friend bool operator==(const PlatformAlertDeliveryData&, const PlatformAlertDeliveryData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformAlertDeliveryData, (),
                      (acceptedAt, attempts, email, lastAttemptedAt, lastError, status, uuid))

struct PlatformAlertRecipientData {
    std::string createdAt;
    std::string email;
    bool enabled = false;
    std::string uuid;
    friend bool operator==(const PlatformAlertRecipientData&, const PlatformAlertRecipientData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformAlertRecipientData, (), (createdAt, email, enabled, uuid))

struct PlatformAlertRecipientsData {
    std::vector<PlatformAlertDeliveryData> deliveries;
    std::int64_t maxRecipients = 0;
    bool monitoringEnabled = false;
    std::vector<PlatformAlertRecipientData> recipients;
    bool transportConfigured = false;
    friend bool operator==(const PlatformAlertRecipientsData&, const PlatformAlertRecipientsData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformAlertRecipientsData, (),
                      (deliveries, maxRecipients, monitoringEnabled, recipients, transportConfigured))

// The answer of a test alert, which goes to every enabled recipient.
struct PlatformAlertDispatchData {
    // The same record as in the recipients answer, so one piece of code can handle deliveries from
    // both.
    std::vector<PlatformAlertDeliveryData> deliveries;
    std::string messageKey;
    friend bool operator==(const PlatformAlertDispatchData&, const PlatformAlertDispatchData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformAlertDispatchData, (), (deliveries, messageKey))

struct UpdatePlatformAlertSettingsRequest {
    // A default-built request carries false, which means monitoring off, so set this before using
    // a request that was not read from a document.
    bool monitoringEnabled = false;
    friend bool operator==(const UpdatePlatformAlertSettingsRequest&,
                           const UpdatePlatformAlertSettingsRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdatePlatformAlertSettingsRequest, (), (monitoringEnabled))

// A request document, read as a whole like an answer body.
Result<UpdatePlatformAlertSettingsRequest> read_update_platform_alert_settings_request(std::string_view body);

}  // namespace harbrix::api
