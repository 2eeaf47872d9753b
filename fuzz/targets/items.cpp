// The item reader with the number form: the input is read as items; what was
// read is written again with write_line (a number in its number form, a text
// quoted) and read back. The items must come back (a whole number exactly, a
// fraction with the same seven digits), and writing them again must give the
// same bytes.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/targets/fuzz_support.h"
#include "services/system.h"
#include "services/system/files_internal.h"

namespace {

struct Item {
  std::string text;
  std::optional<float> number;  // when the text is a number single precision holds
};

Item classify(std::string text) {
  Item item{std::move(text), std::nullopt};
  if (const std::optional<double> value = svc::files::parse_number(item.text))
    item.number = svc::files::single_precision(*value);
  return item;
}

// A text that a quoted item carries unchanged.
bool quotable(const std::string& text) { return text.find_first_of("\"\r\n\x1a") == std::string::npos; }

std::vector<Item> read_items(const std::string& name) {
  std::vector<Item> items;
  svc::open_file(fuzz::scratch_dos_folder() + name, svc::FileMode::input, 1);
  while (!svc::at_end(1)) {
    std::string text;
    svc::read_item(1, text);
    items.push_back(classify(std::move(text)));
  }
  svc::close_file(1);
  return items;
}

std::string write_items(const std::string& name, const std::vector<Item>& items) {
  svc::open_file(fuzz::scratch_dos_folder() + name, svc::FileMode::output, 5);
  for (const Item& item : items) {
    if (item.number) {
      svc::write_line(5, *item.number);
    } else if (quotable(item.text)) {
      svc::write_line(5, "\"" + item.text + "\"");
    }
  }
  svc::close_file(5);
  return fuzz::read_file(fuzz::scratch_folder() / name);
}

// What write_items keeps of the items.
std::vector<Item> written(const std::vector<Item>& items) {
  std::vector<Item> kept;
  for (const Item& item : items)
    if (item.number || quotable(item.text)) kept.push_back(item);
  return kept;
}

void require_same(const Item& before, const Item& after) {
  fuzz::require(before.number.has_value() == after.number.has_value(), "a number came back as a text or the reverse");
  if (!before.number) {
    fuzz::require(before.text == after.text, "a text came back changed");
    return;
  }
  const float value = *before.number;
  if (std::trunc(value) == value) fuzz::require(*after.number == value, "a whole number came back changed");
  fuzz::require(svc::number_text(*after.number) == svc::number_text(value), "a number's form changed on its way back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::write_file(fuzz::scratch_folder() / "IN.TXT", fuzz::bytes_of(data, size));
  try {
    const std::vector<Item> items = written(read_items("IN.TXT"));
    const std::string bytes = write_items("OUT1.TXT", items);
    const std::vector<Item> again = read_items("OUT1.TXT");
    fuzz::require(again.size() == items.size(), "a written item was lost or split");
    for (std::size_t i = 0; i < items.size(); ++i) require_same(items[i], again[i]);
    fuzz::require(write_items("OUT2.TXT", again) == bytes, "writing what was read back gave other bytes");
  } catch (const svc::FatalError&) {
    // Only reading past the end may fail, and at_end rules that out.
    fuzz::require(false, "the item reader failed on a file it was reading to its end");
  }
  return 0;
}
