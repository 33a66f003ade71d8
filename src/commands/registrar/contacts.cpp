// `registrar contact`: the company's saved registrant contacts. The list walks every page;
// a save reads and checks its file before the gate, so a bad file fails on its own words.

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/registrar.hpp"
#include "api/render_error.hpp"
#include "cli/tree/registrar.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/registrar/contact_file.hpp"
#include "commands/registrar/registrar.hpp"
#include "commands/registrar/registrar_text.hpp"
#include "json/record.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "paging/page_walk.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace registrar_contacts {
namespace {

// The empty case looks at the rows that were fetched, while the heading prints the total passed
// in, so the number comes from the paging data and not from counting the lines below it.
Text render_contact_list_text(const std::vector<api::RegistrarContactData>& contacts, std::int64_t total) {
    if (contacts.empty()) return "No registrar contacts recorded.";
    Text text = text::format("Registrar contacts ({}):", total);
    for (const auto& contact : contacts) {
        text += text::format("\n  {}  {}  {}  {}", contact.contactPerson, contact.email,
                            contact.contactNumber, contact.country);
    }
    return text;
}

std::string mode_word(api::RegistrarContactMode mode) { return std::string(json::wire_word(mode)); }

}  // namespace
}  // namespace registrar_contacts

Status run_registrar_contact_list(platform::Context& context, const GlobalOptions& globals,
                                  const cli::registrar::contact::List&) {
    using namespace registrar_contacts;
    // Opening the client also settles the company used below, and a failure here returns before
    // any page is requested.
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The callback is handed the page number first, but the query takes the page size first. Both
    // are std::int64_t, so the compiler need not notice if the two are swapped.
    auto contacts = walk_pages("registrar contacts", "the registrar contacts", [&](std::int64_t page, std::int64_t per_page) {
        return client::call<operations::RegistrarContactsIndex>(open.client, {open.company}, {per_page, page});
    });
    // A failed walk ends the command with no output, so a list cut short is not shown as if it
    // were complete.
    if (!contacts) return std::move(contacts).failure();
    Json rows = Json::array();
    // The JSON answer carries each contact as a whole record, while the text answer shows four of
    // its fields.
    for (const auto& contact : contacts->items) rows.push_back(json::to_json_value(contact));
    Json answer = Json::object();
    answer["kind"] = "contacts";
    answer["company"] = open.company;
    answer["contacts"] = std::move(rows);
    return print_read_answer(context, output_mode(globals.json), answer,
                             render_contact_list_text(contacts->items, contacts->meta.total));
}

Status run_registrar_contact_show(platform::Context& context, const GlobalOptions& globals,
                                  const cli::registrar::contact::Show& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto contact = client::call<operations::RegistrarContactsShow>(open.client, {open.company, args.uuid});
    // The label passed with the error names the uuid as the user gave it, so the message points at
    // the argument.
    if (!contact) return render_api_error(contact.error(), failure_format("registrar contact {}", args.uuid));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("contact", "contact", json::to_json_value(*contact)),
                             render_registrar_contact_text(*contact));
}

// The contact is not read first, so the description can name only its uuid, and a uuid the API
// does not know comes to light when the delete is sent.
Status run_registrar_contact_delete(platform::Context& context, const GlobalOptions& globals,
                                    const cli::registrar::contact::Delete& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Both callbacks capture locals by reference, so they must finish before this function
    // returns. The first sends the request and the second prints whatever outcome the gate
    // reports.
    return run_gated_write(
        context, globals, text::format("Delete contact {}.", args.uuid),
        [&]() -> Result<std::string> {
            auto deleted = client::call<operations::RegistrarContactsDestroy>(open.client, {open.company, args.uuid});
            if (!deleted) return render_api_error(deleted.error(), failure_format("registrar contact {}", args.uuid));
            // The API's message is the whole result of a delete, which is why the outcome type is
            // a plain string here and a contact record in the save.
            return std::move(deleted->message);
        },
        [&](const WriteOutcome<std::string>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "write", outcome,
                [](const std::string& message) { return write_message_data_json(message); },
                [](const std::string& message) { return text::format("  {}", message); });
        });
}

// One command covers two operations: with a uuid it replaces that contact, without one it records
// a new contact. The description and the request both test args.uuid, so they must keep agreeing
// on which case applies.
Status run_registrar_contact_save(platform::Context& context, const GlobalOptions& globals,
                                  const cli::registrar::contact::Save& args) {
    using namespace registrar_contacts;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The client is opened before the file is read, so a failure to open it is reported ahead of a
    // fault in the file.
    HARBRIX_TRY(api::RegistrarContactRequest request, read_registrar_contact_file(args.file));
    const std::string first_part =
        args.uuid ? fmt::format("Replace contact {}", *args.uuid) : std::string("Record a contact");
    // The details come from the checked request, so the user confirms the trimmed values that will
    // be sent. With no uuid, label "Office" and mode person, the first line reads "Record a
    // contact: Office (person)."
    Text description =
        text::format("{}: {} ({}).\n  {} <{}>  {}, {}", first_part, request.label, mode_word(request.mode),
                     request.contactPerson, request.email, request.city, request.country);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::RegistrarContactData> {
            if (args.uuid) {
                // The empty braces fill the place where the list call passes its paging query. The
                // body is passed as a pointer, so the request has to stay alive until the call
                // returns.
                auto replaced = client::call<operations::RegistrarContactsUpdate>(
                    open.client, {open.company, *args.uuid}, {}, &request);
                if (!replaced) return render_api_error(replaced.error(), failure_format("registrar contact {}", *args.uuid));
                return std::move(*replaced);
            }
            // No uuid exists yet at this point, so the error label describes the contact in words.
            auto recorded = client::call<operations::RegistrarContactsStore>(open.client, {open.company}, {}, &request);
            if (!recorded) return render_api_error(recorded.error(), "the new registrar contact");
            return std::move(*recorded);
        },
        [&](const WriteOutcome<api::RegistrarContactData>& outcome) {
            // Replacing and recording return the same record type, so one printer serves both,
            // with the same text layout as `registrar contact show`.
            return print_kind_tagged_write_outcome(context, output_mode(globals.json), "write", outcome,
                                                   json::to_json_value<api::RegistrarContactData>,
                                                   render_registrar_contact_text);
        });
}

}  // namespace harbrix
