/*
 * Writes a step into one growing string, its members in the fixed order of the calls. The small
 * writers append to the caller's string and leave the comma between two members to whoever joins
 * them; put_scale brings its own leading comma, because it is optional and comes last in its
 * region. The program's texts pass through put_string, which converts and escapes them.
 */
#include "hosts/common/step_json.h"

#include <cstdio>

#include "services/base/cp437.h"

namespace svc::host {
namespace {

// A JSON string of code page 437 text.
void put_string(std::string& out, std::string_view cp437) {
  out += '"';
  // Conversion comes first, so the escaping looks at UTF-8 bytes, and those from 0x80 up pass
  // unchanged. Where char is signed they would count as below 0x20 without the unsigned copy.
  for (const char c : cp437_to_utf8(cp437)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      (out += '\\') += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

void put_member(std::string& out, std::string_view name, std::string_view cp437) {
  put_string(out, name);
  out += ':';
  put_string(out, cp437);
}

void put_number(std::string& out, std::string_view name, int value) {
  put_string(out, name);
  out += ':' + std::to_string(value);
}

void put_scale(std::string& out, const StepScale& scale) {
  out += ",\"scale\":{";
  put_member(out, "axis", std::string(1, scale.axis));
  out += ',';
  put_number(out, "unit", scale.unit);
  out += ',';
  put_number(out, "at", scale.at);
  out += ',';
  put_member(out, "less", scale.less);
  out += ',';
  put_member(out, "more", scale.more);
  // The far members go out together or not at all, decided by far_unit alone.
  if (scale.far_unit > 0) {
    out += ',';
    put_number(out, "far_unit", scale.far_unit);
    out += ',';
    put_member(out, "far_less", scale.far_less);
    out += ',';
    put_member(out, "far_more", scale.far_more);
  }
  out += '}';
}

void put_region(std::string& out, const StepRegion& region) {
  out += '{';
  put_member(out, "name", region.name);
  const StepBox& b = region.box;
  // Two corners as x, y pairs, unlike Box, which holds its columns before its rows.
  out += ",\"box\":[" + std::to_string(b.x1) + ',' + std::to_string(b.y1) + ',' + std::to_string(b.x2) + ',' +
         std::to_string(b.y2) + "],";
  put_member(out, "text", region.text);
  out += ',';
  put_member(out, "keys", region.keys);
  if (region.scale.unit > 0) put_scale(out, region.scale);
  out += '}';
}

// A list of the items, each put by `put`.
template <class Items, class Put>
void put_list(std::string& out, std::string_view name, const Items& items, Put put) {
  put_string(out, name);
  out += ":[";
  // The comma goes before an item, so an empty list gives [] and no comma trails.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    put(items[i]);
  }
  out += ']';
}

}  // namespace

std::string step_json(const StepView& step, std::string_view program, std::optional<double> seconds) {
  std::string out = "{";
  // The comma belongs to the time's text, so without a time the object opens straight with the
  // program.
  if (seconds) {
    char time[40];
    std::snprintf(time, sizeof time, "\"t\":%.6f,", *seconds);
    out += time;
  }
  put_member(out, "program", program);
  out += ',';
  put_member(out, "step", step.name);
  out += step.question ? ",\"question\":true," : ",\"question\":false,";
  put_list(out, "keys", step.keys, [&](const StepKey& key) {
    out += '{';
    put_member(out, "keys", key.keys);
    out += ',';
    put_member(out, "label", key.label);
    out += '}';
  });
  out += ',';
  put_list(out, "regions", step.regions, [&](const StepRegion& region) { put_region(out, region); });
  out += ',';
  put_list(out, "texts", step.texts, [&](const StepText& text) {
    out += '{';
    put_member(out, "name", text.name);
    out += ',';
    put_member(out, "text", text.text);
    out += '}';
  });
  return out + '}';
}

}  // namespace svc::host
