/*
 * Holds a company in two shapes, a list entry with the user's role and permissions and a fuller
 * record with its images and sign-in rule, plus the two enums they use. Each enum is paired with a
 * wire_words overload that gives its texts, and each struct with a description that names its
 * members for reflection. An enumerator or a field is therefore written in two places that must
 * change together.
 */
#pragma once
// A company (the tenant) as the API hands it to a signed-in user.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"

namespace harbrix::api {

// Values count up from 0 in this order, so operations_horizon_view is 0 and billing_profile_manage
// is 36. A key added here needs its text at the same position in the list below.
enum class PermissionKey : std::uint8_t {
    operations_horizon_view,
    operations_impersonate,
    platform_clients_view,
    platform_clients_manage,
    platform_alerts_manage,
    hosting_diagnostics_view,
    hosting_retention_approve,
    platform_users_manage,
    platform_accounts_close,
    platform_companies_close,
    hosting_deletion_execute,
    hosting_vocabulary_manage,
    hosting_seeds_manage,
    hosting_storage_manage,
    email_installation_adopt,
    email_monitoring_manage,
    platform_domains_ownership_attest,
    platform_kestrin_ownership_attest,
    platform_domains_ownership_transfer,
    company_view,
    company_update,
    company_members_manage,
    company_activity_view,
    domain_view,
    domain_manage,
    dns_view,
    dns_manage,
    email_view,
    email_manage,
    hosting_tools_use,
    hosting_access_view,
    hosting_access_manage,
    platform_billing_view,
    platform_billing_manage,
    platform_billing_write_off,
    billing_view,
    billing_profile_manage,
};
// The unnamed argument only selects the overload by its type, so position alone ties a text to its
// enumerator: dns_view is 26th here and "dns.view" is 26th there. Swapping two texts would still
// compile and misname both.
constexpr auto wire_words(PermissionKey) {
    // Don't generate these by turning underscores into dots: platform_billing_write_off is
    // "platform.billing.write_off", which keeps its last underscore.
    return json::words(
        "operations.horizon.view", "operations.impersonate", "platform.clients.view",
        "platform.clients.manage", "platform.alerts.manage", "hosting.diagnostics.view",
        "hosting.retention.approve", "platform.users.manage", "platform.accounts.close",
        "platform.companies.close", "hosting.deletion.execute", "hosting.vocabulary.manage",
        "hosting.seeds.manage", "hosting.storage.manage", "email.installation.adopt",
        "email.monitoring.manage", "platform.domains.ownership.attest",
        "platform.kestrin.ownership.attest", "platform.domains.ownership.transfer", "company.view",
        "company.update", "company.members.manage", "company.activity.view", "domain.view",
        "domain.manage", "dns.view", "dns.manage", "email.view", "email.manage", "hosting.tools.use",
        "hosting.access.view", "hosting.access.manage", "platform.billing.view",
        "platform.billing.manage", "platform.billing.write_off", "billing.view",
        "billing.profile.manage");
}

enum class StrongAuthMode : std::uint8_t { off, required };
constexpr auto wire_words(StrongAuthMode) { return json::words("off", "required"); }

// One company of the signed-in user's company list.
struct CompanySummaryData {
    std::string name;
    std::vector<PermissionKey> permissions;
    // The user's role there, as the API names it.
    std::optional<std::string> role;
    std::string slug;
};
// Boost.Describe reflects only the members listed here, so a field left out still compiles but
// stays invisible to code that walks the description.
BOOST_DESCRIBE_STRUCT(CompanySummaryData, (), (name, permissions, role, slug))

struct CompanyLogoUrlsData {
    std::string expiresAt;
    std::string largeUrl;
    std::string thumbUrl;
    std::string url;
};
BOOST_DESCRIBE_STRUCT(CompanyLogoUrlsData, (), (expiresAt, largeUrl, thumbUrl, url))

struct FaviconUrlsData {
    std::string androidIcon192Url;
    std::string androidIcon512Url;
    std::string appleTouchIconUrl;
    std::string expiresAt;
    std::string favicon16Url;
    std::string favicon32Url;
    std::string favicon48Url;
};
BOOST_DESCRIBE_STRUCT(FaviconUrlsData, (), (androidIcon192Url, androidIcon512Url, appleTouchIconUrl,
                                            expiresAt, favicon16Url, favicon32Url, favicon48Url))

// The company itself.
struct CompanyData {
    // Absent or present as a whole set: the URLs inside are plain strings, so a single icon has no
    // null state of its own.
    std::optional<FaviconUrlsData> favicon;
    std::optional<CompanyLogoUrlsData> logo;
    std::string name;
    std::string slug;
    // A CompanyData built in code without setting this holds `off`.
    StrongAuthMode strongAuthMode = StrongAuthMode::off;
};
BOOST_DESCRIBE_STRUCT(CompanyData, (), (favicon, logo, name, slug, strongAuthMode))

}  // namespace harbrix::api
