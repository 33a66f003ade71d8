#pragma once
// People as the API shows them to others, and the members of a company.

#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::api {

// The image addresses of a profile picture, valid until `expiresAt`.
struct ProfilePictureUrlsData {
    std::string expiresAt;
    std::string largeUrl;
    std::string thumbUrl;
    std::string url;
    friend bool operator==(const ProfilePictureUrlsData&, const ProfilePictureUrlsData&) = default;
};
BOOST_DESCRIBE_STRUCT(ProfilePictureUrlsData, (), (expiresAt, largeUrl, thumbUrl, url))

// The UUID and the instants are kept as the API sent them: they are shown, never computed with.
struct UserData {
    std::string email;
    bool emailVerified = false;
    std::optional<std::string> emailVerifiedAt;
    std::string name;
    std::optional<ProfilePictureUrlsData> profilePicture;
    std::string uuid;
    friend bool operator==(const UserData&, const UserData&) = default;
};
BOOST_DESCRIBE_STRUCT(UserData, (),
                      (email, emailVerified, emailVerifiedAt, name, profilePicture, uuid))

struct CompanyMemberData {
    std::string joinedAt;
    std::string role;
    bool strongAuthEnrolled = false;
    UserData user;
    friend bool operator==(const CompanyMemberData&, const CompanyMemberData&) = default;
};
BOOST_DESCRIBE_STRUCT(CompanyMemberData, (), (joinedAt, role, strongAuthEnrolled, user))

struct MemberPageData {
    std::vector<CompanyMemberData> items;
    PageMetaData meta;
    friend bool operator==(const MemberPageData&, const MemberPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(MemberPageData, (), (items, meta))

}  // namespace harbrix::api
