#pragma once
// The small registrar request bodies that are written straight from the command's values: the
// price question, the closure of an unknown transfer, the auto-renew intent, the delegation and
// the DNS and mail choice. An empty optional member is left out of the body.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"
#include "model/domains/registrar.hpp"

namespace harbrix::api {

struct RegistrarQuoteRequest {
    RegistrarAction action = RegistrarAction::register_;
    DnsMode dnsMode = DnsMode::hosting_managed;
    std::optional<std::vector<std::string>> nameservers;  // only for external nameservers
    std::int64_t periodYears = 1;
};
BOOST_DESCRIBE_STRUCT(RegistrarQuoteRequest, (), (action, dnsMode, nameservers, periodYears))

struct RegistrarSupersedeTransferRequest {
    bool acceptedTerms = true;
};
BOOST_DESCRIBE_STRUCT(RegistrarSupersedeTransferRequest, (), (acceptedTerms))

struct RegistrarAutorenewRequest {
    bool accepted = true;
    bool acceptedTerms = true;
    bool enabled = false;
};
BOOST_DESCRIBE_STRUCT(RegistrarAutorenewRequest, (), (accepted, acceptedTerms, enabled))

struct RegistrarNameserversRequest {
    bool accepted = true;
    std::vector<std::string> nameservers;
};
BOOST_DESCRIBE_STRUCT(RegistrarNameserversRequest, (), (accepted, nameservers))

struct RegistrarSetupIntentRequest {
    DnsMode dnsMode = DnsMode::hosting_managed;
    std::optional<std::string> mailIntent;  // left out: the accepted choice stays
};
BOOST_DESCRIBE_STRUCT(RegistrarSetupIntentRequest, (), (dnsMode, mailIntent))

}  // namespace harbrix::api
