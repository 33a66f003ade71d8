#pragma once
// `harbrix mailbox`: what a mail client needs to be told about one mailbox, and the owner's own
// recovery journey. A mailbox is named by two positionals: its email name, then the mailbox.
// Secrets never come from an argument: the new password of `recovery reset` comes from a private
// file or standard input, and the recovery token from the root's --token-file or --token-stdin.
// declare_mailbox declares its subcommands; the top-level table then sets its about text and
// settings.

#include <filesystem>
#include <optional>
#include <string>

#include "cli/record_decl.hpp"

namespace harbrix::cli {

// The declaration file of a bulk import. Both halves take it, because the confirm re-reads the
// declarations rather than trusting a document that could have changed since the preview.
struct MailboxImportArgs {
    std::string domain;
    // "csv" or "yaml".
    std::string format;
    std::string file;
};

namespace mailbox {

struct Setup {
    std::string domain;
    std::string mailbox;
};

namespace fallback {
struct Set {
    std::string domain;
    std::string mailbox;
    std::string address;
};
struct Remove {
    std::string domain;
    std::string mailbox;
};
}  // namespace fallback

namespace recovery {
struct Request {
    std::string address;
};
struct Verify {};
struct Reset {
    std::optional<std::filesystem::path> password_file;
    bool password_stdin = false;
};
}  // namespace recovery

namespace imports {
struct Preview {
    MailboxImportArgs declarations;
};
struct Confirm {
    MailboxImportArgs declarations;
};
}  // namespace imports

}  // namespace mailbox

namespace mailbox {

struct Fallback {};

struct Recovery {};

struct Instructions {
    std::string domain;
    std::string mailbox;
    // Absent: the mailbox's stored fallback address.
    std::optional<std::string> recipient;
};

struct RecoveryLink {
    // "email" or "copy".
    std::string mode;
    std::string domain;
    std::string mailbox;
    std::optional<std::string> destination;
};

struct Import {};

}  // namespace mailbox

struct Mailbox {};

void declare_mailbox(Command& command);
extern const TopLevelCommand kMailboxCommand;

}  // namespace harbrix::cli
