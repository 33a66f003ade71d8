// The operation table test's areas for billing, purchases, domains and email.

#include "unit/api/operation_areas.hpp"

#include "api/operations/billing.hpp"
#include "api/operations/billing_client.hpp"
#include "api/operations/billing_collection.hpp"
#include "api/operations/billing_cost_basis.hpp"
#include "api/operations/billing_exports.hpp"
#include "api/operations/billing_invoice.hpp"
#include "api/operations/billing_rates.hpp"
#include "api/operations/billing_refunds.hpp"
#include "api/operations/cancellation.hpp"
#include "api/operations/dns.hpp"
#include "api/operations/dns_writes.hpp"
#include "api/operations/domains.hpp"
#include "api/operations/email.hpp"
#include "api/operations/email_administration.hpp"
#include "api/operations/email_sending_addresses.hpp"
#include "api/operations/email_sync.hpp"
#include "api/operations/mailbox_setup.hpp"
#include "api/operations/purchases.hpp"
#include "api/operations/registrar.hpp"
#include "api/operations/sent_emails.hpp"

namespace harbrix::operation_table {

// Supplies the rows for the billing, purchase, domain and email headers, each joining a file name
// to a function that lists that header's operations on demand. The vector is built anew on each
// call and every_area() copies its rows, so nothing here is shared or changed afterwards. The
// names are string literals, which live as long as the program, so the views in the copied rows
// stay valid.
std::vector<Area> billing_areas() {
    // The order of the rows carries no meaning: the table test gathers the header names into a set
    // and looks operations up by id. A header entered twice would vanish in that set, but its
    // operations would then be met a second time and reported as declared twice. Keeping the rows
    // in the order of the includes makes a gap easy to see.
    return {
        {"billing.hpp", declared<operations::BillingOperations>},
        {"billing_client.hpp", declared<operations::BillingClientOperations>},
        {"billing_collection.hpp", declared<operations::BillingCollectionOperations>},
        {"billing_cost_basis.hpp", declared<operations::BillingCostBasisOperations>},
        {"billing_exports.hpp", declared<operations::BillingExportOperations>},
        {"billing_invoice.hpp", declared<operations::BillingInvoiceOperations>},
        {"billing_rates.hpp", declared<operations::BillingRateOperations>},
        {"billing_refunds.hpp", declared<operations::BillingRefundOperations>},
        {"cancellation.hpp", declared<operations::CancellationOperations>},
        {"dns.hpp", declared<operations::DnsOperations>},
        {"dns_writes.hpp", declared<operations::DnsWriteOperations>},
        {"domains.hpp", declared<operations::DomainOperations>},
        {"email.hpp", declared<operations::EmailOperations>},
        {"email_administration.hpp", declared<operations::EmailAdministrationOperations>},
        {"email_sending_addresses.hpp", declared<operations::EmailSendingAddressOperations>},
        {"email_sync.hpp", declared<operations::EmailSyncOperations>},
        {"mailbox_setup.hpp", declared<operations::MailboxSetupOperations>},
        {"purchases.hpp", declared<operations::PurchaseOperations>},
        {"registrar.hpp", declared<operations::RegistrarOperations>},
        {"sent_emails.hpp", declared<operations::SentEmailOperations>},
    };
}

}  // namespace harbrix::operation_table
