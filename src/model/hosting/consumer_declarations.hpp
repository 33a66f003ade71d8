/*
 * Plain value records that nest from the listing down to single variables: the listing holds
 * declarations and refusals, and a declaration holds its links, roles, services and variables. The
 * inner records are declared first because the outer ones hold them by value and their defaulted
 * comparisons call the inner ones. Each struct is followed by a Boost.Describe list of its
 * members, which lets generic code walk the record by member name without a handwritten mapping.
 */
#pragma once
// The platform's catalogue of consumer declarations: per consumer, the platform roles it
// declares, the variables it receives and the slots they fill, its links to what delivers them,
// its conventions roles, and the private services it brings as recipes; with the declarations
// the platform refused. Every word is the platform's own text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

struct HostingConsumerDeclarationVariableData {
    std::string deliveredName;
    std::string slot;
    friend bool operator==(const HostingConsumerDeclarationVariableData&,
                           const HostingConsumerDeclarationVariableData&) = default;
};
// The description names the members by hand, so a member added to the struct must be added here
// too. Otherwise code that walks the description passes over it, while the defaulted comparison
// still counts it.
BOOST_DESCRIBE_STRUCT(HostingConsumerDeclarationVariableData, (), (deliveredName, slot))

struct HostingConsumerConventionsRoleData {
    std::string key;
    // Order and repeats count in the comparison: a, b differs from b, a, and from a, b, b.
    std::vector<std::string> platformRoles;  // that the conventions role stands for
    friend bool operator==(const HostingConsumerConventionsRoleData&,
                           const HostingConsumerConventionsRoleData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConsumerConventionsRoleData, (), (key, platformRoles))

struct HostingConsumerLinkVariableData {
    std::string deliveredName;
    // Both flags start false, so a default-built variable reads as neither present nor secret.
    bool present = false;
    bool secret = false;
    std::string slot;
    friend bool operator==(const HostingConsumerLinkVariableData&,
                           const HostingConsumerLinkVariableData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConsumerLinkVariableData, (), (deliveredName, present, secret, slot))

struct HostingConsumerLinkData {
    bool consumerDeclared = false;
    std::string deliveredBy;
    std::string key;
    std::string label;
    // Compared element by element through the link variable's own operator, so one changed flag
    // makes two links unequal.
    std::vector<HostingConsumerLinkVariableData> variables;
    friend bool operator==(const HostingConsumerLinkData&, const HostingConsumerLinkData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConsumerLinkData, (), (consumerDeclared, deliveredBy, key, label, variables))

struct HostingPrivateServiceRecipeData {
    std::vector<std::string> consumers;  // consumer keys
    std::string healthPath;
    std::string image;
    std::string imageKey;
    std::string key;
    std::string label;
    // A default-built recipe holds 0 here, and the type itself sets no port range.
    std::int64_t port = 0;
    std::vector<std::string> providesSlots;
    std::string readinessPath;
    std::vector<std::string> requiresSlots;
    std::vector<std::string> secretNames;
    std::string serviceName;
    friend bool operator==(const HostingPrivateServiceRecipeData&,
                           const HostingPrivateServiceRecipeData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingPrivateServiceRecipeData, (),
                      (consumers, healthPath, image, imageKey, key, label, port, providesSlots,
                       readinessPath, requiresSlots, secretNames, serviceName))

struct HostingConsumerDeclarationData {
    std::string consumerKey;
    std::string label;
    std::vector<HostingConsumerLinkData> links;
    std::vector<std::string> platformRoles;
    std::vector<HostingConsumerConventionsRoleData> roles;
    // Recipes are held by value, so copying a declaration copies them whole and shares nothing
    // with the source.
    std::vector<HostingPrivateServiceRecipeData> services;
    std::vector<HostingConsumerDeclarationVariableData> variables;
    friend bool operator==(const HostingConsumerDeclarationData&,
                           const HostingConsumerDeclarationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConsumerDeclarationData, (),
                      (consumerKey, label, links, platformRoles, roles, services, variables))

struct HostingConsumerDeclarationRefusalData {
    std::string consumerKey;
    std::string reason;
    friend bool operator==(const HostingConsumerDeclarationRefusalData&,
                           const HostingConsumerDeclarationRefusalData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConsumerDeclarationRefusalData, (), (consumerKey, reason))

struct HostingConsumerDeclarationListingData {
    std::vector<HostingConsumerDeclarationData> declarations;  // in the API's order
    // Kept apart from the declarations: a refusal carries only the consumer's key and the reason,
    // with no links, roles or services to read.
    std::vector<HostingConsumerDeclarationRefusalData> refusals;
    friend bool operator==(const HostingConsumerDeclarationListingData&,
                           const HostingConsumerDeclarationListingData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConsumerDeclarationListingData, (), (declarations, refusals))

}  // namespace harbrix::api
