#pragma once
// The human text of the registrar answers that more than one registrar command shows: a
// name's registrar status and one saved contact. Absent values show as an em dash.

#include <string>

#include "core/result.hpp"
#include "model/domains/registrar.hpp"
#include "output/text.hpp"
#include "output/answer.hpp"

namespace harbrix {

// The hostname, then one labelled line each for the registration, the expiry, auto-renew,
// DNS, the zone, the last and next check and their outcome; a stale note, and the latest
// operation when there is one. No line break after the last line.
Text render_registrar_status_text(const api::RegistrarStatusData& status);

// "{person} ({uuid})", then email, phone, the address lines present, city and country.
Text render_registrar_contact_text(const api::RegistrarContactData& contact);

// The status as its record under --json, else as the text above.
Status print_registrar_status_answer(platform::Context& context, OutputMode mode,
                                     const api::RegistrarStatusData& status);

}  // namespace harbrix
