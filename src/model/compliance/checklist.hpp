#pragma once
// A company's compliance checklist as the API answers it: the open count, every item with its
// state and closing action, where each environment and its backups are stored, who can reach
// the company, and the company's position towards the operator terms. The tick and untick
// writes answer the same record, the whole checklist after the change.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/compliance/operator_terms.hpp"

namespace harbrix::api {

enum class ComplianceFramework : std::uint8_t { soc2, popia };
constexpr auto wire_words(ComplianceFramework) { return json::words("soc2", "popia"); }

// Whose item it is: observed by the platform, a duty of the company, or one of the platform's.
enum class ComplianceChecklistItemKind : std::uint8_t { observed, client, platform };
constexpr auto wire_words(ComplianceChecklistItemKind) { return json::words("observed", "client", "platform"); }

// "done" and "open" are the states the tick and untick writes set.
enum class ComplianceChecklistItemState : std::uint8_t { met, not_met, not_observable, informational, done, open };
constexpr auto wire_words(ComplianceChecklistItemState) {
    return json::words("met", "not_met", "not_observable", "informational", "done", "open");
}

struct ComplianceChecklistItemData {
    std::string closingAction;
    std::string description;
    std::string detail;
    std::optional<std::string> dueAt;
    std::vector<std::string> findings;
    std::optional<std::string> guidanceUrl;
    ComplianceChecklistItemKind kind = ComplianceChecklistItemKind::observed;
    std::string name;
    std::optional<std::string> note;
    std::string popiaSections;  // one text, not a list
    std::optional<std::int64_t> recurrenceMonths;
    std::string slug;  // the item the tick and untick writes name
    ComplianceChecklistItemState state = ComplianceChecklistItemState::open;
    std::optional<std::string> tickedAt;
    std::optional<std::string> tickedBy;
    std::string tscCriteria;  // one text, not a list
    friend bool operator==(const ComplianceChecklistItemData&, const ComplianceChecklistItemData&) = default;
};
BOOST_DESCRIBE_STRUCT(ComplianceChecklistItemData, (),
                      (closingAction, description, detail, dueAt, findings, guidanceUrl, kind, name, note,
                       popiaSections, recurrenceMonths, slug, state, tickedAt, tickedBy, tscCriteria))

struct ComplianceLocationData {
    std::string country;
    std::string countryCode;
    std::string facility;
    std::string provider;
    friend bool operator==(const ComplianceLocationData&, const ComplianceLocationData&) = default;
};
BOOST_DESCRIBE_STRUCT(ComplianceLocationData, (), (country, countryCode, facility, provider))

struct ComplianceEnvironmentLocationData {
    std::optional<ComplianceLocationData> backups;
    std::optional<ComplianceLocationData> cluster;
    std::string environmentName;
    std::string environmentUuid;
    friend bool operator==(const ComplianceEnvironmentLocationData&,
                           const ComplianceEnvironmentLocationData&) = default;
};
BOOST_DESCRIBE_STRUCT(ComplianceEnvironmentLocationData, (), (backups, cluster, environmentName, environmentUuid))

struct ComplianceMemberAccessData {
    std::string email;
    std::optional<std::string> lastActiveAt;
    std::string name;
    std::string role;  // free text
    bool strongAuthEnrolled = false;
    std::string userUuid;
    friend bool operator==(const ComplianceMemberAccessData&, const ComplianceMemberAccessData&) = default;
};
BOOST_DESCRIBE_STRUCT(ComplianceMemberAccessData, (),
                      (email, lastActiveAt, name, role, strongAuthEnrolled, userUuid))

struct ComplianceChecklistData {
    std::string asOf;
    std::string companyName;
    std::string companySlug;
    ComplianceFramework defaultFramework = ComplianceFramework::soc2;
    std::vector<ComplianceChecklistItemData> items;
    std::vector<ComplianceEnvironmentLocationData> locations;
    std::vector<ComplianceMemberAccessData> members;
    std::int64_t openCount = 0;
    ComplianceOperatorTermsData operatorTerms;  // never null
    friend bool operator==(const ComplianceChecklistData&, const ComplianceChecklistData&) = default;
};
BOOST_DESCRIBE_STRUCT(ComplianceChecklistData, (),
                      (asOf, companyName, companySlug, defaultFramework, items, locations, members, openCount,
                       operatorTerms))

// The body of the tick and untick writes; `note` is always written, null when none.
struct ComplianceChecklistTickRequest {
    json::Nullable<std::string> note;
    bool ticked = false;
    friend bool operator==(const ComplianceChecklistTickRequest&, const ComplianceChecklistTickRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(ComplianceChecklistTickRequest, (), (note, ticked))

// The body of an operator-terms acceptance: the version exactly as typed.
struct ComplianceOperatorTermsAcceptRequest {
    std::string version;
    friend bool operator==(const ComplianceOperatorTermsAcceptRequest&,
                           const ComplianceOperatorTermsAcceptRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(ComplianceOperatorTermsAcceptRequest, (), (version))

}  // namespace harbrix::api
