#pragma once
// `harbrix email sync`: copying mail from an old IMAP host into the mailboxes of one email
// name. `show` reads the name's overview and `server` points it at its source; the `account`
// verbs add, change, start, stop and forget one source login (writes) or queue a copy or a
// connection test at once (acts, never gated); `csv preview` has the API review an accounts
// CSV and `csv commit` turns the rows it accepted into accounts.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::email::sync {
struct Show;
struct Server;
namespace account {
struct Add;
struct Change;
struct Start;
struct Stop;
struct Forget;
struct Sync;
struct Test;
}  // namespace account
namespace csv {
struct Preview;
struct Commit;
}  // namespace csv
}  // namespace harbrix::cli::email::sync

namespace harbrix {

Status run_email_sync_show(platform::Context& context, const GlobalOptions& globals,
                           const cli::email::sync::Show& args);
Status run_email_sync_server(platform::Context& context, const GlobalOptions& globals,
                             const cli::email::sync::Server& args);

Status run_email_sync_account_add(platform::Context& context, const GlobalOptions& globals,
                                  const cli::email::sync::account::Add& args);
Status run_email_sync_account_change(platform::Context& context, const GlobalOptions& globals,
                                     const cli::email::sync::account::Change& args);
Status run_email_sync_account_start(platform::Context& context, const GlobalOptions& globals,
                                    const cli::email::sync::account::Start& args);
Status run_email_sync_account_stop(platform::Context& context, const GlobalOptions& globals,
                                   const cli::email::sync::account::Stop& args);
Status run_email_sync_account_forget(platform::Context& context, const GlobalOptions& globals,
                                     const cli::email::sync::account::Forget& args);
Status run_email_sync_account_sync(platform::Context& context, const GlobalOptions& globals,
                                   const cli::email::sync::account::Sync& args);
Status run_email_sync_account_test(platform::Context& context, const GlobalOptions& globals,
                                   const cli::email::sync::account::Test& args);

Status run_email_sync_csv_preview(platform::Context& context, const GlobalOptions& globals,
                                  const cli::email::sync::csv::Preview& args);
Status run_email_sync_csv_commit(platform::Context& context, const GlobalOptions& globals,
                                 const cli::email::sync::csv::Commit& args);

}  // namespace harbrix
