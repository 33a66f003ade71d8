#pragma once
// What the company writes send: a new company, a rename, a person invited with a role, a
// member's new role; and the answer that carries a company just made.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/record.hpp"
#include "core/result.hpp"
#include "model/tenant/company.hpp"

namespace harbrix::api {

// The role a member holds or is invited to hold. The command line says "admin" and "member";
// the API and every description say the words below.
enum class CompanyRole : std::uint8_t { Admin, Member };
constexpr auto wire_words(CompanyRole) { return json::words("Company Admin", "Company Member"); }

// `discountCode` is left out when absent; nothing here sets it.
struct StoreCompanyRequest {
    std::optional<std::string> discountCode;
    std::string name;
    std::string slug;
};
BOOST_DESCRIBE_STRUCT(StoreCompanyRequest, (), (discountCode, name, slug))

// `strongAuthMode` is left out when absent; a rename never sets it.
struct UpdateCompanyRequest {
    std::string name;
    std::optional<StrongAuthMode> strongAuthMode;
};
BOOST_DESCRIBE_STRUCT(UpdateCompanyRequest, (), (name, strongAuthMode))

// The body of an invitation and of add-member.
struct CompanyMemberRequest {
    std::string email;
    std::string name;
    CompanyRole role = CompanyRole::Member;
};
BOOST_DESCRIBE_STRUCT(CompanyMemberRequest, (), (email, name, role))

// The body of a member's role change.
struct CompanyMemberRoleRequest {
    CompanyRole role = CompanyRole::Member;
};
BOOST_DESCRIBE_STRUCT(CompanyMemberRoleRequest, (), (role))

// The body of an invitation's preview and acceptance. The token is a secret of its own.
struct InvitationTokenRequest {
    static constexpr bool json_secret = true;
    std::string token;
};
BOOST_DESCRIBE_STRUCT(InvitationTokenRequest, (), (token))

// The answer to a company's creation.
struct CompanyCreatedData {
    CompanyData company;
};
BOOST_DESCRIBE_STRUCT(CompanyCreatedData, (), (company))

}  // namespace harbrix::api
