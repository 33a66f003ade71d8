#include "json/write_record.hpp"

#include "core/hex.hpp"
#include "core/utf8.hpp"
#include "json/reader.hpp"

namespace harbrix::json {

void build_record_value(const void* record, const WriteTable& table, Json& out) {
    out = Json::object();
    const auto* base = static_cast<const char*>(record);
    for (std::size_t i = 0; i < table.count; ++i) {
        const WriteMember& member = table.members[i];
        const void* field = base + member.offset;
        if (member.omitted_from_answer(field)) continue;
        member.value(field, out[std::string(member.name)]);
    }
}

void write_record_compact(std::string& out, const void* record, const WriteTable& table) {
    out += '{';
    bool first = true;
    const auto* base = static_cast<const char*>(record);
    for (std::size_t i = 0; i < table.count; ++i) {
        const WriteMember& member = table.members[i];
        const void* field = base + member.offset;
        if (member.omitted_from_request(field)) continue;
        if (!first) out += ',';
        first = false;
        append_json_text(out, member.name);
        out += ':';
        member.compact(out, field);
    }
    out += '}';
}


void append_json_text(std::string& out, std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = p[i];
        if (c >= 0x80) {
            std::size_t length = utf8::sequence_length(text.substr(i));
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(text.data() + i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    append_hex_byte(out, c);
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

void append_json_value(std::string& out, const Json& value) {
    switch (value.type()) {
        case Json::value_t::string: append_json_text(out, value.get_ref<const std::string&>()); return;
        case Json::value_t::number_float: {
            double number = value.get<double>();
            if (std::isfinite(number)) {
                append_double(out, number);
            } else {
                out += "null";
            }
            return;
        }
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const Json& element : value) {
                if (!first) out += ',';
                first = false;
                append_json_value(out, element);
            }
            out += ']';
            return;
        }
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (!first) out += ',';
                first = false;
                append_json_text(out, it.key());
                out += ':';
                append_json_value(out, it.value());
            }
            out += '}';
            return;
        }
        case Json::value_t::number_integer: out += std::to_string(value.get<std::int64_t>()); return;
        case Json::value_t::number_unsigned: out += std::to_string(value.get<std::uint64_t>()); return;
        case Json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; return;
        default: out += "null"; return;
    }
}

}  // namespace harbrix::json
