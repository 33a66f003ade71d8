/*
 * Words a site-access rule for people: its current audience and rights, the audience a change will
 * name, and the sentence describing that change.
 */
#include "commands/common/site_access_text.hpp"

#include <fmt/format.h>

#include "core/utf8.hpp"
#include "output/text.hpp"

namespace harbrix {

Text render_site_access_audience(const api::HostingSiteAccessData& access) {
    return text::format("Audience: {} ({})\nThis account may: view={} manage={}", access.audienceName,
                        access.audienceGroupPath, access.capabilities.view, access.capabilities.manage);
}

std::string site_access_audience(std::string current, const std::optional<std::string>& given) {
    // Text is trimmed before the emptiness test, so "  staff " gives "staff", while "   " falls
    // through to the current audience just as an absent value does.
    if (given) {
        std::string trimmed(utf8::trim_white_space(*given));
        if (!trimmed.empty()) return trimmed;
    }
    return current;
}

Text describe_site_access_change(bool required, std::string_view audience) {
    return text::format("Set sign-in {} against audience \"{}\".", required ? "required" : "optional", audience);
}

}  // namespace harbrix
