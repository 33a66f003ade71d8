#pragma once
// `harbrix auth`: the signed-in account's own operations, apart from any company: its
// strong-authentication factors, device push tokens, closure, notifications, sent-email archive,
// impersonation sessions, profile picture, password and profile, sign-up, the password-reset
// journey, e-mail verification and sign-out. Every secret these commands send (passwords, the
// one-use code, the push token) comes only from a private file or standard input; the reset
// token comes from the root's --token-file or --token-stdin. Choosing one source, and refusing
// neither or both, is each handler's. declare_auth declares its subcommands; the top-level
// table then sets its about text and settings.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "cli/groups.hpp"
#include "cli/record_decl.hpp"

namespace harbrix::cli {
namespace auth {

// `auth factors` alone lists the factors.
struct Factors {};
namespace factors {
struct BeginTotp {
    std::filesystem::path out;
};
struct ConfirmTotp {
    std::optional<std::filesystem::path> code_file;
    bool code_stdin = false;
};
struct RemoveTotp {};
struct RecoveryCodes {
    std::filesystem::path out;
};
struct RemovePasskey {
    std::string passkey;
};
}  // namespace factors

namespace push {
struct Register {
    std::string file;
};
struct Remove {
    std::optional<std::filesystem::path> push_token_file;
    bool push_token_stdin = false;
};
}  // namespace push

namespace closure {
struct Request {
    std::string file;
};
struct Show {};
}  // namespace closure

// `auth notifications` alone lists the notifications.
struct Notifications {};
namespace notifications {
struct Read {
    std::string notification;
};
struct ReadAll {};
}  // namespace notifications

struct SentEmail {
    SentEmailFilters filters;
};
struct SentEmailShow {
    SentEmailShowArgs email;
};

namespace impersonate {
struct Start {
    std::string target;
    std::string reason;
    // At least 1; the platform holds its own upper bound.
    std::optional<std::int64_t> minutes;
    // The profile the impersonation token is stored under; checked by the handler.
    std::string store_as;
};
struct Status {};
struct Stop {};
struct List {};
struct End {
    std::string session;
};
}  // namespace impersonate

namespace picture {
struct Set {
    // Optional here: the handler reads the image and refuses a missing path.
    std::optional<std::string> image_file;
};
struct Remove {};
}  // namespace picture

struct Password {
    std::optional<std::filesystem::path> current_password_file;
    bool current_password_stdin = false;
    std::optional<std::filesystem::path> new_password_file;
    bool new_password_stdin = false;
};
struct Profile {
    std::optional<std::string> name;
    std::optional<std::string> email;
    std::optional<std::filesystem::path> current_password_file;
    bool current_password_stdin = false;
};
struct Register {
    std::string name;
    std::string email;
    std::optional<std::filesystem::path> password_file;
    bool password_stdin = false;
};
struct ForgotPassword {
    std::string email;
};
struct ResetPassword {
    std::string email;
    std::optional<std::filesystem::path> password_file;
    bool password_stdin = false;
};
struct VerifyEmail {};
struct Logout {
    bool local = false;
};

}  // namespace auth

struct Auth {};

void declare_auth(Command& command);
extern const TopLevelCommand kAuthCommand;

}  // namespace harbrix::cli
