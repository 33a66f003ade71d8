#pragma once
// Every company and every user of the platform as an operator sees them, and a user's platform
// role set after a change. Role words are held as the platform words them: reading never
// narrows them to the set a role change may send.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/shared/envelopes.hpp"
#include "model/tenant/users.hpp"

namespace harbrix::api {

struct PlatformCompanyAdminData {
    std::string email;
    std::string name;
    std::string uuid;
    friend bool operator==(const PlatformCompanyAdminData&, const PlatformCompanyAdminData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformCompanyAdminData, (), (email, name, uuid))

// A company has no UUID of its own: its slug names it in every path.
struct PlatformCompanyData {
    std::vector<PlatformCompanyAdminData> admins;
    std::string createdAt;
    std::int64_t environmentCount = 0;
    std::int64_t memberCount = 0;
    std::string name;
    std::string slug;
    friend bool operator==(const PlatformCompanyData&, const PlatformCompanyData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformCompanyData, (),
                      (admins, createdAt, environmentCount, memberCount, name, slug))

struct PlatformCompanyPageData {
    std::vector<PlatformCompanyData> items;
    PageMetaData meta;
    friend bool operator==(const PlatformCompanyPageData&, const PlatformCompanyPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformCompanyPageData, (), (items, meta))

struct PlatformUserCompanyData {
    std::string name;
    std::optional<std::string> role;
    std::string slug;
    friend bool operator==(const PlatformUserCompanyData&, const PlatformUserCompanyData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformUserCompanyData, (), (name, role, slug))

struct PlatformUserData {
    std::vector<PlatformUserCompanyData> companies;
    std::string createdAt;
    std::string email;
    bool emailVerified = false;
    std::string name;
    std::vector<std::string> platformRoles;
    std::optional<ProfilePictureUrlsData> profilePicture;
    std::string uuid;
    friend bool operator==(const PlatformUserData&, const PlatformUserData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformUserData, (),
                      (companies, createdAt, email, emailVerified, name, platformRoles,
                       profilePicture, uuid))

struct PlatformUserPageData {
    std::vector<PlatformUserData> items;
    PageMetaData meta;
    friend bool operator==(const PlatformUserPageData&, const PlatformUserPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformUserPageData, (), (items, meta))

struct PlatformUserRolesData {
    std::string email;
    std::vector<std::string> roles;
    std::string uuid;
    friend bool operator==(const PlatformUserRolesData&, const PlatformUserRolesData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformUserRolesData, (), (email, roles, uuid))

}  // namespace harbrix::api
