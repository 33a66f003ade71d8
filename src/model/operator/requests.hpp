#pragma once
// The bodies of the operator's writes that the program holds as records before sending: four
// read from the operator's request document, the impersonation start from a value the command
// builds. Reading a document into its record refuses a wrong shape before anything is sent,
// and writing the record afresh keeps members it does not know out of the body.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/shared/words.hpp"

namespace harbrix::api {

// The platform role words a role change may send; the roles read back are free text.
enum class PlatformRole : std::uint8_t { user, system_admin, super_admin };
constexpr auto wire_words(PlatformRole) { return json::words("User", "System Admin", "Super Admin"); }

struct StorePlatformCompanyRequest {
    std::string adminEmail;  // an existing verified account, the founding administrator
    json::Tristate<std::string> discountCode;
    std::string name;
    std::string slug;
    friend bool operator==(const StorePlatformCompanyRequest&,
                           const StorePlatformCompanyRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StorePlatformCompanyRequest, (), (adminEmail, discountCode, name, slug))

struct AttachPlatformCompanyMemberRequest {
    std::string email;
    CompanyMemberRole role = CompanyMemberRole::company_member;
    friend bool operator==(const AttachPlatformCompanyMemberRequest&,
                           const AttachPlatformCompanyMemberRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(AttachPlatformCompanyMemberRequest, (), (email, role))

struct RaiseSecurityCompromiseRequest {
    std::string approximateDataSubjects;
    std::string approximateRecords;
    json::Tristate<json::DateTime> believedFrom;  // needs its offset; null is sent as null
    std::string contact;
    std::string dataCategories;
    std::vector<std::string> environmentUuids;
    std::string likelyConsequences;
    std::string measuresTaken;
    std::string nature;
    friend bool operator==(const RaiseSecurityCompromiseRequest&,
                           const RaiseSecurityCompromiseRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(RaiseSecurityCompromiseRequest, (),
                      (approximateDataSubjects, approximateRecords, believedFrom, contact,
                       dataCategories, environmentUuids, likelyConsequences, measuresTaken, nature))

// The whole role set, replacing the one held: order kept, repeats allowed.
struct UpdatePlatformUserRolesRequest {
    std::vector<PlatformRole> roles;
    friend bool operator==(const UpdatePlatformUserRolesRequest&,
                           const UpdatePlatformUserRolesRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdatePlatformUserRolesRequest, (), (roles))

struct StartImpersonationRequest {
    std::string company;
    std::optional<std::int64_t> expiresInMinutes;
    std::string reason;
    json::Uuid targetUuid;  // sent lower-case and hyphenated, however it was given
    friend bool operator==(const StartImpersonationRequest&,
                           const StartImpersonationRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StartImpersonationRequest, (), (company, expiresInMinutes, reason, targetUuid))

// The operator's request documents, read whole with the rules of an answer body.
Result<StorePlatformCompanyRequest> parse_store_platform_company_request(std::string_view document);
Result<AttachPlatformCompanyMemberRequest>
parse_attach_platform_company_member_request(std::string_view document);
Result<RaiseSecurityCompromiseRequest>
parse_raise_security_compromise_request(std::string_view document);
Result<UpdatePlatformUserRolesRequest>
parse_update_platform_user_roles_request(std::string_view document);
// The impersonation start as `auth impersonate start` assembles it.
Result<StartImpersonationRequest> convert_start_impersonation_request(const json::Json& value);

}  // namespace harbrix::api
