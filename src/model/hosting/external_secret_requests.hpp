#pragma once
// The request bodies of the secret-connection writes. The machine identity's client secret and
// a customer's CA certificate travel only here, never in a description or an answer.

#include <string>

#include "json/record.hpp"

namespace harbrix::api {

// Every member is always written: a connection without its own CA says so with null.
struct StoreHostingExternalSecretRequest {
    static constexpr bool json_secret = true;
    json::Nullable<std::string> caCertificate;
    std::string clientId;
    std::string clientSecret;
    std::string endpoint;
    std::string environment;  // the manager's own environment, not the platform's
    std::string projectId;
    std::string provider;
};
BOOST_DESCRIBE_STRUCT(StoreHostingExternalSecretRequest, (),
                      (caCertificate, clientId, clientSecret, endpoint, environment, projectId, provider))

struct LinkHostingExternalSecretRequest {
    std::string name;
    std::string remoteKey;
    std::string remotePath;
};
BOOST_DESCRIBE_STRUCT(LinkHostingExternalSecretRequest, (), (name, remoteKey, remotePath))

struct RotateHostingExternalSecretRequest {
    static constexpr bool json_secret = true;
    std::string clientId;
    std::string clientSecret;
};
BOOST_DESCRIBE_STRUCT(RotateHostingExternalSecretRequest, (), (clientId, clientSecret))

}  // namespace harbrix::api
