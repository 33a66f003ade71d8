#pragma once
// Open invitations of people into a company.

#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// Every member is required text; `expiresAt` stays as the API sent it.
struct CompanyInvitationData {
    std::string companyName;
    std::string companySlug;
    std::string email;
    std::string expiresAt;
    std::string name;
    std::string role;
    std::string uuid;
    friend bool operator==(const CompanyInvitationData&, const CompanyInvitationData&) = default;
};
BOOST_DESCRIBE_STRUCT(CompanyInvitationData, (),
                      (companyName, companySlug, email, expiresAt, name, role, uuid))

// In the API's order.
struct CompanyInvitationListData {
    std::vector<CompanyInvitationData> items;
    friend bool operator==(const CompanyInvitationListData&,
                           const CompanyInvitationListData&) = default;
};
BOOST_DESCRIBE_STRUCT(CompanyInvitationListData, (), (items))

}  // namespace harbrix::api
