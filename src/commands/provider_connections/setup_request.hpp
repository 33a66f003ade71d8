#pragma once
// The store request for one connection kind the guided setup tries, made from the wizard's
// answers. A key login reads the private key file here; the request then holds the password or
// the key, and the caller wipes it (wipe_provider_request) once it has been sent.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/failure.hpp"
#include "model/connections/provider_connection.hpp"
#include "platform/io.hpp"
#include "tui/wizard/connection.hpp"
#include "tui/wizard/connection_answers.hpp"

namespace harbrix {

inline constexpr std::uint64_t kPrivateKeyFileMaximum = 16384;

struct ConnectionRequestError {
    enum class Kind : std::uint8_t {
        KeyFile = 0,    // the key file could not be found or read: the wizard can reopen its path
        NeedsSftp = 1,  // a key login tried over a kind other than SFTP
    };
    Kind kind = Kind::KeyFile;
    CommandFailure failure;
};

using ConnectionRequest = std::variant<api::StoreHostingProviderConnectionRequest, ConnectionRequestError>;

// `kind` is one of the answers' candidate kinds (tui::kOldHostKind*). `account_home` is the
// account's home folder from the user database, used for "~/" when HOME is not set.
ConnectionRequest build_connection_request(platform::Context& context, const tui::AddressLoginAnswers& answers,
                                           std::uint8_t kind, const std::optional<std::string>& account_home);

// The key path as a file path: "~/" followed by the rest is taken inside HOME (when set and not
// empty), else inside `account_home`; nothing when neither is known. Other paths stay as typed.
std::optional<std::string> resolve_key_file_path(std::string_view typed, const platform::Environment& env,
                                                 const std::optional<std::string>& account_home);

struct KeyFileRepair {
    std::string message;
    CommandFailure failure;
    // The wizard field the repair reopens: always the key path.
    tui::AddressLoginField field = tui::kKeyPathField;
};

// A key file problem becomes a repair of the key path; a kind that needs SFTP stays a failure.
std::variant<KeyFileRepair, CommandFailure> make_key_file_repair(const ConnectionRequestError& error);

}  // namespace harbrix
