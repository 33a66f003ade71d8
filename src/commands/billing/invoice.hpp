#pragma once
// `billing invoice` and its verbs: an operator's work on one issued document of a company, and
// `billing client checkout`, a company's hosted checkout for one of its own invoices. Every one
// resolves the company first, before it looks at any argument of its own.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::billing_command {
struct Invoice;
namespace invoice {
struct ReRender;
struct Create;
struct Retry;
struct Void;
struct Credit;
struct PaymentState;
struct Send;
struct Replace;
namespace write_off {
struct Show;
struct Record;
}  // namespace write_off
}  // namespace invoice
namespace client {
struct Checkout;
}  // namespace client
}  // namespace harbrix::cli::billing_command

namespace harbrix {

namespace billing_invoice_args = cli::billing_command::invoice;

Status run_billing_invoice(platform::Context& context, const GlobalOptions& globals,
                           const cli::billing_command::Invoice& args);
Status run_billing_invoice_create(platform::Context& context, const GlobalOptions& globals,
                                  const billing_invoice_args::Create& args);
Status run_billing_invoice_re_render(platform::Context& context, const GlobalOptions& globals,
                                     const billing_invoice_args::ReRender& args);
Status run_billing_invoice_retry(platform::Context& context, const GlobalOptions& globals,
                                 const billing_invoice_args::Retry& args);
Status run_billing_invoice_send(platform::Context& context, const GlobalOptions& globals,
                                const billing_invoice_args::Send& args);
Status run_billing_invoice_void(platform::Context& context, const GlobalOptions& globals,
                                const billing_invoice_args::Void& args);
Status run_billing_invoice_credit(platform::Context& context, const GlobalOptions& globals,
                                  const billing_invoice_args::Credit& args);
Status run_billing_invoice_replace(platform::Context& context, const GlobalOptions& globals,
                                   const billing_invoice_args::Replace& args);
Status run_billing_invoice_payment_state(platform::Context& context, const GlobalOptions& globals,
                                         const billing_invoice_args::PaymentState& args);
Status run_billing_invoice_write_off_show(platform::Context& context, const GlobalOptions& globals,
                                          const billing_invoice_args::write_off::Show& args);
Status run_billing_invoice_write_off_record(platform::Context& context, const GlobalOptions& globals,
                                            const billing_invoice_args::write_off::Record& args);
Status run_billing_client_checkout(platform::Context& context, const GlobalOptions& globals,
                                   const cli::billing_command::client::Checkout& args);

}  // namespace harbrix
