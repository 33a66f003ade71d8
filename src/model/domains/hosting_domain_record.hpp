#pragma once
// One DNS record that the owner of a name is asked to publish. Environment domains, their
// redirects and the company's own domain names all carry it; the purpose "ownership" marks the
// record that proves a name is the company's.

#include <string>

#include "json/record.hpp"

namespace harbrix::api {

struct HostingDomainRecordData {
    std::string instructions;  // how to publish it, in words
    std::string name;
    std::string purpose;
    std::string type;
    std::string value;
    friend bool operator==(const HostingDomainRecordData&, const HostingDomainRecordData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDomainRecordData, (), (instructions, name, purpose, type, value))

}  // namespace harbrix::api
