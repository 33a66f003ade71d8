#pragma once
// `harbrix registrar`: registrant contacts, the registrar's view of one name, its request
// history, price quotes, the three paid operations made against a quote, and the smaller
// registrar writes. A transfer key is a secret, so it comes only from a private file or standard
// input. declare_registrar declares its subcommands; the top-level table then sets its about
// text and settings.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "cli/groups.hpp"
#include "cli/record_decl.hpp"

namespace harbrix::cli {
namespace registrar {

namespace contact {
struct List {};
struct Show {
    std::string uuid;
};
struct Save {
    // Absent: a new contact is recorded.
    std::optional<std::string> uuid;
    std::string file;
};
struct Delete {
    std::string uuid;
};
}  // namespace contact

struct Status {
    std::string domain;
};
struct History {
    std::string domain;
    // Any signed number: the API answers for pages it does not have.
    std::int64_t page = 1;
};
struct Quote {
    std::string domain;
    // "register", "renew" or "transfer".
    std::string action = "register";
    std::int64_t period = 1;
    // "hosting-managed", "external-nameservers" or "provider-default".
    std::optional<std::string> dns;
    std::optional<std::string> nameservers;
};
struct Register {
    std::string domain;
    RegistrarOperationArgs terms;
    RegistrarRegistrantArgs registrant;
};
struct Renew {
    std::string domain;
    RegistrarOperationArgs terms;
};
struct Transfer {
    std::string domain;
    RegistrarOperationArgs terms;
    RegistrarRegistrantArgs registrant;
    // The transfer authorisation key, for a name outside .za; neither source means none.
    std::optional<std::filesystem::path> epp_key_file;
    bool epp_key_stdin = false;
};
struct SupersedeTransfer {
    std::string domain;
    std::string operation;
    bool accept_terms = false;
};
// Both flags, or neither, is the handler's to refuse.
struct Autorenew {
    std::string domain;
    bool enabled = false;
    bool disabled = false;
    bool accept_terms = false;
};
struct Nameservers {
    std::string domain;
    std::string nameservers;
    bool accept_terms = false;
};
struct SetupIntent {
    std::string domain;
    std::string dns;
    std::optional<std::string> mail;
};
struct Refresh {
    std::string domain;
};

}  // namespace registrar

struct Registrar {};

// The options of the two records the paid operations share.
void define_registrar_operation_args(Declare<RegistrarOperationArgs>& command);
void define_registrar_registrant_args(Declare<RegistrarRegistrantArgs>& command);

void declare_registrar(Command& command);
extern const TopLevelCommand kRegistrarCommand;

}  // namespace harbrix::cli
