/*
 * Declares the entry points that the command line calls for `registrar`, all with one shape: the
 * platform context, the global options and the parsed arguments go in, and a Status comes out. The
 * argument types are only forward-declared, which is enough for const references and keeps the
 * command tree out of this header. A source file that reads their members must include the tree's
 * own header.
 */
#pragma once
// `harbrix registrar`: every subcommand acts in the resolved company. The reads print what the
// API answers; the writes that act on one name read its status first, so their description
// names it even in a dry run, and the checks that only matter for sending run after the gate.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::registrar {
// An argument type, not the result type: inside this namespace a plain Status means this struct,
// while the functions below return harbrix::Status.
struct Status;
struct History;
struct Refresh;
struct Quote;
struct Register;
struct Renew;
struct Transfer;
struct SupersedeTransfer;
struct Autorenew;
struct Nameservers;
struct SetupIntent;
namespace contact {
// The nested namespace matches the extra command level and lets these short names stand apart from
// the other argument types.
struct List;
struct Show;
struct Save;
struct Delete;
}  // namespace contact
}  // namespace harbrix::cli::registrar

namespace harbrix {

Status run_registrar_status(platform::Context& context, const GlobalOptions& globals,
                            const cli::registrar::Status& args);
Status run_registrar_refresh(platform::Context& context, const GlobalOptions& globals,
                             const cli::registrar::Refresh& args);
Status run_registrar_history(platform::Context& context, const GlobalOptions& globals,
                             const cli::registrar::History& args);
// The uuid this prints is what register, renew and transfer take as their quote, so it normally
// runs before them. An answer without a uuid leaves them nothing to refer to.
Status run_registrar_quote(platform::Context& context, const GlobalOptions& globals,
                           const cli::registrar::Quote& args);
// Sends the registrant's details along with the terms, and takes them from flags, not from a saved
// contact.
Status run_registrar_register(platform::Context& context, const GlobalOptions& globals,
                              const cli::registrar::Register& args);
// Follows the same path as register and transfer but carries neither registrant details nor a
// transfer key.
Status run_registrar_renew(platform::Context& context, const GlobalOptions& globals,
                           const cli::registrar::Renew& args);
// Takes an optional transfer key, from a file or from standard input but not both, and reads it
// only when the request is about to be sent.
Status run_registrar_transfer(platform::Context& context, const GlobalOptions& globals,
                              const cli::registrar::Transfer& args);
Status run_registrar_supersede_transfer(platform::Context& context, const GlobalOptions& globals,
                                        const cli::registrar::SupersedeTransfer& args);
Status run_registrar_autorenew(platform::Context& context, const GlobalOptions& globals,
                               const cli::registrar::Autorenew& args);
Status run_registrar_nameservers(platform::Context& context, const GlobalOptions& globals,
                                 const cli::registrar::Nameservers& args);
Status run_registrar_setup_intent(platform::Context& context, const GlobalOptions& globals,
                                  const cli::registrar::SetupIntent& args);
Status run_registrar_contact_list(platform::Context& context, const GlobalOptions& globals,
                                  const cli::registrar::contact::List& args);
Status run_registrar_contact_show(platform::Context& context, const GlobalOptions& globals,
                                  const cli::registrar::contact::Show& args);
// Records a new contact, or replaces an existing one when the arguments carry a uuid.
Status run_registrar_contact_save(platform::Context& context, const GlobalOptions& globals,
                                  const cli::registrar::contact::Save& args);
Status run_registrar_contact_delete(platform::Context& context, const GlobalOptions& globals,
                                    const cli::registrar::contact::Delete& args);

}  // namespace harbrix
