/*
 * Instantiates the answer templates for the full application, its administrator and the
 * application page, so that callers need only plain functions; each call returns a newly built
 * value.
 */
#include "model/applications/application_record.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_application_data_json(const HostingApplicationData& application) {
    return json::to_json_value(application);
}

json::Json write_hosting_administrator_data_json(const HostingAdministratorData& administrator) {
    return json::to_json_value(administrator);
}

json::Json write_hosting_application_page_data_json(const HostingApplicationPageData& page) {
    return json::to_json_value(page);
}

}  // namespace harbrix::api
