#pragma once
// `harbrix email`: a company's business email. Each leaf yields its own record below, named
// after its subcommand; a nested group's leaves live in a namespace named after the group.
// Values the parser cannot judge (quota words of later checks, recurrence and end instant,
// on/off confirmations, comma-separated address lists, files) arrive as typed; the handlers read
// them with the email inputs. declare_email declares the subcommands; the top-level table then
// sets the command's about text and settings.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/record_decl.hpp"

namespace harbrix::cli::email {

// The service family.
struct EmailSubmitArgs {
    std::string file;
    std::string idempotency_key;
};
struct Show {};
struct Names {};
struct ImportSchema {
    std::string version;  // as typed: the subcommand's own --version, never the program's
};
struct Enroll {};
struct Provision {};
struct Offer {};
struct Agree {
    std::string term;
};

namespace service {
struct Cancellation {};
struct Cancel {
    std::string ends_at;
};
struct CancelWithdraw {};
struct Suspend {};
struct Resume {};
}  // namespace service

// The sending and monitoring family.
struct SendingDns {
    std::optional<std::filesystem::path> file;  // required unless `sender` is given
    std::optional<std::string> sender;
};

namespace sending_activity {
struct List {
    std::optional<std::string> date;
    std::optional<std::string> cursor;
    // A message given to `sending-activity` itself: beside `list` it mixes the two forms.
    std::optional<std::string> message;
};
}  // namespace sending_activity
struct SendingActivity {
    std::optional<std::string> message;
};

struct SendingPackages {};

namespace sending_credential {
struct List {
    std::string domain;
};
struct Add {
    std::string domain;
    std::string name;
};
struct Rotate {
    std::string domain;
    std::string credential;
};
struct Revoke {
    std::string domain;
    std::string credential;
};
}  // namespace sending_credential

namespace sending_domain {
struct Show {
    std::string domain;
};
struct Add {
    std::string domain;
    std::optional<std::string> from_address;
    std::optional<std::string> stream;  // "bulk", the one word accepted
};
struct Remove {
    std::string domain;
};
}  // namespace sending_domain

struct Dmarc {};
struct DmarcSet {
    std::string domain;
    OnOffSwitch enabled = OnOffSwitch::Off;
};
struct BlocklistSet {
    std::string domain;
    OnOffSwitch enabled = OnOffSwitch::Off;
};
struct Blocklist {};

namespace hold {
struct List {};
struct Create {
    std::string reason;
    std::optional<std::string> mailbox;
};
struct Release {
    std::string hold_uuid;
};
}  // namespace hold

namespace sending_ip {
struct List {};
struct Show {
    std::string assignment_uuid;
};
struct Order {
    std::string lane;
    std::optional<std::string> request_key;
};
struct Hostname {
    std::string assignment_uuid;
    std::string hostname;
};
struct Release {
    std::string assignment_uuid;
    std::string reason;
};
}  // namespace sending_ip

namespace pool {
struct List {};
struct Ownership {
    std::string address;
    std::optional<std::string> at;
};
struct Register {
    std::string ipv4;
    std::string ipv6;
    std::string smtp_name;
    std::string ptr_name;
    std::string allocated_on;
};
struct Retire {
    std::string pair_uuid;
};
struct ReleaseCompletion {
    std::string assignment_uuid;
    std::string queue_drained;     // read by the handler: on, true, off or false
    std::string bindings_removed;  // the same
};
}  // namespace pool

namespace suppressions {
struct List {};
struct Add {
    std::string address;
    std::optional<std::string> reason;
};
struct Remove {
    std::string uuid;
};
}  // namespace suppressions

// The routing family.
struct Mailboxes {
    std::string domain;
};
struct Aliases {
    std::string domain;
};

// The flags of `email mailbox`, flattened into its record.
struct MailboxAdminFlags {
    std::optional<std::string> local;
    std::optional<std::string> quota;   // "gb-5", "gb-10" or "gb-20"
    std::optional<std::string> status;  // "enabled" or "suspended"
    std::optional<OnOffSwitch> vacation;
    std::optional<std::string> vacation_subject;
    std::optional<std::string> vacation_body;
    std::optional<IsoDateArgument> vacation_start;
    std::optional<IsoDateArgument> vacation_end;
    std::optional<std::int64_t> spam_threshold;
    std::optional<OnOffSwitch> spam_mark_read;
};
// One leaf for every mailbox act: the first positional value may be a verb.
struct Mailbox {
    std::vector<std::string> args;  // none, or two or three values
    std::optional<std::string> destinations;
    MailboxAdminFlags flags;
};

// One leaf for every act on an attached name: the first positional value is the verb.
struct DomainArgs {
    std::vector<std::string> args;  // none, or one or two values
    std::optional<std::string> hostname;
};

namespace alias {
struct Add {
    std::string domain;
    std::string local;
    std::string destinations;
};
struct Set {
    std::string domain;
    std::string alias;
    std::string destinations;
};
struct Remove {
    std::string domain;
    std::string alias;
};
struct Unroute {
    std::string domain;
    std::string alias;
    std::string mailbox;
};
}  // namespace alias

namespace catch_all {
struct Show {
    std::string domain;
};
struct Set {
    std::string domain;
    std::string destinations;
};
struct Clear {
    std::string domain;
};
}  // namespace catch_all

namespace send_as {
struct List {
    std::string domain;
    std::string mailbox;
};
struct Grant {
    std::string domain;
    std::string mailbox;
    std::string address;
};
struct Revoke {
    std::string grant;
};
}  // namespace send_as

namespace app_token {
struct List {
    std::string domain;
    std::string mailbox;
};
struct Issue {
    std::string domain;
    std::string mailbox;
    std::string label;
};
struct Revoke {
    std::string domain;
    std::string mailbox;
    std::string token_uuid;
};
struct Deliver {
    std::string domain;
    std::string mailbox;
    std::string token_uuid;
};
}  // namespace app_token

// Mailbox collection from an old host.
namespace sync {
struct Show {
    std::string domain;
};
struct Server {
    std::string domain;
    std::string host;
    std::int64_t port = 0;
    std::string encryption;  // as typed; the handler judges it
};
namespace account {
struct Add {
    std::string domain;
    std::string username;
    std::optional<std::filesystem::path> password_file;
    bool password_stdin = false;
    std::string mailbox;
    std::optional<std::string> recurrence;
    std::optional<std::string> ends_at;
};
struct Change {
    std::string domain;
    std::string account_uuid;
    std::optional<std::string> username;
    std::optional<std::string> mailbox;
    std::optional<std::string> recurrence;
    std::optional<std::string> ends_at;
    std::optional<std::filesystem::path> password_file;
    bool password_stdin = false;
};
struct Start {
    std::string domain;
    std::string account_uuid;
    std::optional<std::string> recurrence;
    std::optional<std::string> ends_at;
};
// `stop`, `forget`, `sync` and `test` name one account and nothing more.
struct Stop {
    std::string domain;
    std::string account_uuid;
};
struct Forget {
    std::string domain;
    std::string account_uuid;
};
struct Sync {
    std::string domain;
    std::string account_uuid;
};
struct Test {
    std::string domain;
    std::string account_uuid;
};
}  // namespace account
namespace csv {
struct Preview {
    std::string domain;
    std::filesystem::path file;
};
struct Commit {
    std::string domain;
    std::filesystem::path file;
    std::optional<std::string> recurrence;
    std::optional<std::string> ends_at;
};
}  // namespace csv
}  // namespace sync

}  // namespace harbrix::cli::email

namespace harbrix::cli {

void declare_email(Command& command);
extern const TopLevelCommand kEmailCommand;

}  // namespace harbrix::cli
