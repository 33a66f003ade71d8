#pragma once
// `billing client`: what a company member reads of the company's own billing (its account
// statement, returns, collection standing, receivables standing, held credit, invoices and
// credit notes) and the PDFs of its documents, saved to new files. Every one resolves the
// company first, before it looks at any argument of its own. The hosted checkout sits with the
// invoice writes.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::billing_command::client {
struct Account;
struct Refunds;
struct Collection;
namespace collection {
struct Invoice;
}  // namespace collection
struct Invoices;
struct Invoice;
namespace invoice {
struct Download;
}  // namespace invoice
struct CreditNotes;
struct Standing;
struct Credit;
struct CreditNote;
struct CreditNoteDownload;
}  // namespace harbrix::cli::billing_command::client

namespace harbrix {

namespace billing_client_args = cli::billing_command::client;

Status run_billing_client_account(platform::Context& context, const GlobalOptions& globals,
                                  const billing_client_args::Account& args);
Status run_billing_client_refunds(platform::Context& context, const GlobalOptions& globals,
                                  const billing_client_args::Refunds& args);
Status run_billing_client_collection(platform::Context& context, const GlobalOptions& globals,
                                     const billing_client_args::Collection& args);
Status run_billing_client_collection_invoice(platform::Context& context, const GlobalOptions& globals,
                                             const billing_client_args::collection::Invoice& args);
Status run_billing_client_invoices(platform::Context& context, const GlobalOptions& globals,
                                   const billing_client_args::Invoices& args);
Status run_billing_client_invoice(platform::Context& context, const GlobalOptions& globals,
                                  const billing_client_args::Invoice& args);
Status run_billing_client_invoice_download(platform::Context& context, const GlobalOptions& globals,
                                           const billing_client_args::invoice::Download& args);
Status run_billing_client_credit_notes(platform::Context& context, const GlobalOptions& globals,
                                       const billing_client_args::CreditNotes& args);
Status run_billing_client_credit_note(platform::Context& context, const GlobalOptions& globals,
                                      const billing_client_args::CreditNote& args);
Status run_billing_client_credit_note_download(platform::Context& context, const GlobalOptions& globals,
                                               const billing_client_args::CreditNoteDownload& args);
Status run_billing_client_standing(platform::Context& context, const GlobalOptions& globals,
                                   const billing_client_args::Standing& args);
Status run_billing_client_credit(platform::Context& context, const GlobalOptions& globals,
                                 const billing_client_args::Credit& args);

}  // namespace harbrix
