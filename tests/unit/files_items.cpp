// The item reader: text items, number items and the end of the file.
#include <cfloat>
#include <cstdint>
#include <vector>

#include "tests/unit/files_fixture.h"

namespace {

using files_test::failure_of;
namespace fs = files_test::fs;
using files_test::write_bytes;
namespace message = svc::message;

// Every test goes through the same path: bytes are written to T.TXT in the temporary folder,
// opened as file 1 and taken apart by svc::read_item. Tests that loop over cases close file 1 at
// the end of each pass so the number is free for the next open_with; a file still open at the end
// is closed by TempFolder::TearDown.
class Items : public files_test::TempFolder {
 protected:
  // Opens a file holding `bytes` as file 1.
  void open_with(std::string_view bytes) {
    write_bytes(root() / "T.TXT", bytes);
    svc::open_file("T.TXT", svc::FileMode::input, 1);
  }
};

// The bytes are a string_view so that a case can carry a NUL. An empty item list means the file is
// at its end as soon as it is opened.
struct TextCase {
  const char* name;
  std::string_view bytes;
  std::vector<std::string> items;  // all of them; at_end afterwards
};

TEST_F(Items, TextItemsFollowTheItemRules) {
  using namespace std::string_view_literals;
  // In "\"eins\"  Rest,zwei" the closing quote fixes the item as eins, and everything up to the
  // comma is dropped. "a,\r\n" holds two items, because the comma opens a second one that the line
  // end closes empty. Literals are split after \x1a and \x81 because a following b or c would be
  // read as another hex digit, and the sv suffix keeps the bytes after the NUL.
  const TextCase cases[] = {
      {"one line", "EST\r\n", {"EST"}},
      {"leading and trailing blanks", "   Hallo Welt   \r\n", {"Hallo Welt"}},
      {"commas separate", "a,b ,  c\r\n", {"a", "b", "c"}},
      {"quoted keeps commas and blanks", "\"  x, y  \"\r\n", {"  x, y  "}},
      {"quoted then junk up to the comma", "\"eins\"  Rest,zwei\r\n", {"eins", "zwei"}},
      {"quoted then junk up to the line end", "\"eins\" Rest\r\nzwei\r\n", {"eins", "zwei"}},
      {"quoted keeps a quote's neighbours", "\"a\",\"b\"\r\n", {"a", "b"}},
      {"unterminated quote runs to the end", "\"offen", {"offen"}},
      {"empty lines are empty items", "\r\n\r\nx\r\n", {"", "", "x"}},
      {"blank line is an empty item", "   \r\nx\r\n", {"", "x"}},
      {"comma before the line end", "a,\r\n", {"a", ""}},
      {"lone LF inside an item is ignored", "ab\ncd\r\n", {"abcd"}},
      {"lone LF between lines is ignored", "a\r\n\nb\r\n\n", {"a", "b"}},
      {"lone LF inside quotes is ignored", "\"a\nb\"\r\n", {"ab"}},
      {"no final line end", "a,b", {"a", "b"}},
      {"Ctrl-Z ends the file", "a\r\n\x1a" "b\r\n", {"a"}},
      {"Ctrl-Z ends an item", "ab\x1a" "cd", {"ab"}},
      {"Ctrl-Z inside quotes", "\"ab\x1a" "cd\"", {"ab"}},
      {"only Ctrl-Z", "\x1a", {}},
      {"empty file", "", {}},
      {"only line feeds", "\n\n", {}},
      {"code page 437 bytes pass through", "\"Dr\x81" "cken \xe1\"\r\n", {"Dr\x81" "cken \xe1"}},
      {"NUL is an ordinary byte", "a\0b\r\n"sv, {std::string("a\0b", 3)}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    open_with(c.bytes);
    for (const std::string& expected : c.items) {
      // An empty item still counts as one to read, so "\r\n\r\nx\r\n" must report more input three
      // times. The assertion stops the test before a read that would fail.
      ASSERT_FALSE(svc::at_end(1));
      std::string item;
      svc::read_item(1, item);
      EXPECT_EQ(item, expected);
    }
    EXPECT_TRUE(svc::at_end(1));
    std::string past;
    // The end that at_end reports and the end that read_item fails on must be the same, also when
    // bytes remain behind a Ctrl-Z.
    EXPECT_EQ(failure_of([&] { svc::read_item(1, past); }), message::input_past_end);
    svc::close_file(1);
  }
}

TEST_F(Items, ItemsHaveNoLengthLimitAndCrossTheReadBuffer) {
  const std::string long_text(100000, 'x');
  // The long text is read once quoted and once bare. The bare one is followed by two blanks, which
  // must be dropped however long the item before them is.
  open_with("\"" + long_text + "\"\r\n" + long_text + "  ,end\r\n");
  std::string item;
  svc::read_item(1, item);
  EXPECT_EQ(item, long_text);
  svc::read_item(1, item);
  EXPECT_EQ(item, long_text);
  svc::read_item(1, item);
  EXPECT_EQ(item, "end");
  EXPECT_TRUE(svc::at_end(1));
}

TEST_F(Items, ARecordSpreadOverLinesReadsLikeOneLine) {
  struct Record {
    std::int16_t colour = 0, time = 0;
    std::string label, text;
  };
  // The type of each member picks the read_item overload, so the order of the calls has to match
  // the order of the items in the file.
  auto read_record = [](int number) {
    Record r;
    svc::read_item(number, r.colour);
    svc::read_item(number, r.time);
    svc::read_item(number, r.label);
    svc::read_item(number, r.text);
    return r;
  };
  write_bytes(root() / "ONE.TXT", "14,120,\"Riga\",\"Die Hauptstadt, am Meer    \"\r\n");
  // Line ends take the place of the commas here, and blanks around the bare numbers are dropped.
  // The comma and the four trailing blanks inside the quotes belong to the text.
  write_bytes(root() / "MANY.TXT", "  14\r\n120 \r\n\"Riga\"\r\n\"Die Hauptstadt, am Meer    \"\r\n");
  svc::open_file("ONE.TXT", svc::FileMode::input, 1);
  svc::open_file("MANY.TXT", svc::FileMode::input, 2);
  const Record one = read_record(1), many = read_record(2);
  EXPECT_EQ(one.colour, 14);
  EXPECT_EQ(one.time, 120);
  EXPECT_EQ(one.label, "Riga");
  EXPECT_EQ(one.text, "Die Hauptstadt, am Meer    ");
  EXPECT_EQ(many.colour, one.colour);
  EXPECT_EQ(many.time, one.time);
  EXPECT_EQ(many.label, one.label);
  EXPECT_EQ(many.text, one.text);
  EXPECT_TRUE(svc::at_end(1));
  EXPECT_TRUE(svc::at_end(2));
}

// The line an item began on, as an editor numbers them: what a message
// about a file's contents names.
TEST_F(Items, EachItemKnowsTheLineItBeganOn) {
  struct LineCase {
    const char* name;
    std::string_view bytes;
    std::vector<int> lines;  // of the items in order
  };
  const LineCase cases[] = {
      {"records a line", "1,\"a\"\r\n2,\"b\"\r\n", {1, 1, 2, 2}},
      {"a record spread over lines", "1\r\n\"a\"\r\n2\r\n", {1, 2, 3}},
      {"blank lines count", "1\r\n\r\n2\r\n", {1, 2, 3}},
      {"a lone line feed counts", "1\n2,3\r\n", {1, 2}},
      {"blanks and line feeds before an item", "1,\n\n  2\r\n", {1, 3}},
      {"a quoted item across a line feed", "\"a\nb\",c\r\nd\r\n", {1, 2, 3}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    open_with(c.bytes);
    // Before the first read there is no item, and the line is 0.
    EXPECT_EQ(svc::item_line(1), 0);
    for (int line : c.lines) {
      std::string item;
      svc::read_item(1, item);
      EXPECT_EQ(svc::item_line(1), line) << item;
    }
    svc::close_file(1);
  }
}

// An empty failure means the read must succeed; otherwise the value is not looked at.
struct FloatCase {
  const char* item;
  float value;
  std::string_view failure = {};
};

TEST_F(Items, NumberItems) {
  // D marks an exponent just as E does, so 2D2 is 200. 3.4028235E+38 still rounds down to FLT_MAX,
  // while 3.4028236E+38 lies past the midpoint, about 3.40282357E+38, and is refused.
  const FloatCase cases[] = {
      {" 1 ", 1.0f},         {"-2.5 ", -2.5f},       {" .5 ", 0.5f},         {"-.25", -0.25f},
      {"+3", 3.0f},          {"", 0.0f},             {"   ", 0.0f},         {" 1E+07 ", 1e7f},
      {"1.5e-3", 1.5e-3f},   {"2D2", 200.0f},        {"\" 7 \"", 7.0f},     {"100000", 100000.0f},
      {"LET", 0, message::illegal_call},             {"1 2", 0, message::illegal_call},
      {"1;5", 0, message::illegal_call},            {".", 0, message::illegal_call},
      {"1e", 0, message::illegal_call},              {"-", 0, message::illegal_call},
      {"12abc", 0, message::illegal_call},           {"1e40", 0, message::illegal_call},
      // The largest value as it is written, a little above it; halfway to 2^128 is too far.
      {"3.4028235E+38", FLT_MAX},                    {"-3.4028235E+38", -FLT_MAX},
      {"3.4028236E+38", 0, message::illegal_call},   {"-3.4028236E+38", 0, message::illegal_call},
  };
  for (const FloatCase& c : cases) {
    SCOPED_TRACE(c.item);
    // With the line end added, the case "" is a blank line, which reads as 0, and not an empty
    // file, which would fail as past the end.
    open_with(std::string(c.item) + "\r\n");
    // No case expects -99, so a read that succeeds without storing anything shows up.
    float value = -99;
    if (c.failure.empty()) {
      svc::read_item(1, value);
      EXPECT_EQ(value, c.value);
    } else {
      EXPECT_EQ(failure_of([&] { svc::read_item(1, value); }), c.failure);
    }
    svc::close_file(1);
  }
}

struct IntCase {
  const char* item;
  std::int16_t value;
  bool fails = false;
};

TEST_F(Items, IntegerItemsRoundHalvesToEven) {
  // The range is checked on the rounded value: 32767.4 becomes 32767 and fits, while 32767.5
  // becomes 32768 and fails. -32768.5 is a tie that goes to the even -32768, so it is still
  // accepted.
  const IntCase cases[] = {
      {"2.5", 2},         {"3.5", 4},          {"-2.5", -2},          {"-3.5", -4},        {"0.5", 0},
      {"1.5", 2},         {"1.4999", 1},       {"2.5001", 3},         {" 13 ", 13},        {"", 0},
      {"32767", 32767},   {"-32768", -32768},  {"32767.4", 32767},    {"-32768.5", -32768},
      {"32768", 0, true}, {"32767.5", 0, true}, {"-32769", 0, true},  {"1E+07", 0, true},  {"zehn", 0, true},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.item);
    open_with(std::string(c.item) + "\r\n");
    std::int16_t value = -99;
    if (!c.fails) {
      svc::read_item(1, value);
      EXPECT_EQ(value, c.value);
    } else {
      EXPECT_EQ(failure_of([&] { svc::read_item(1, value); }), message::illegal_call);
      // A refused item leaves the caller's variable as it was.
      EXPECT_EQ(value, -99);
    }
    svc::close_file(1);
  }
}

TEST_F(Items, ReadingPastTheEndFailsForEveryKind) {
  open_with(" 1 \r\n");
  float f = 0;
  svc::read_item(1, f);
  // Reading the 1 also takes its trailing blank and line end, so no empty item is left over.
  EXPECT_TRUE(svc::at_end(1));
  std::int16_t i = 0;
  std::string s;
  EXPECT_EQ(failure_of([&] { svc::read_item(1, f); }), message::input_past_end);
  EXPECT_EQ(failure_of([&] { svc::read_item(1, i); }), message::input_past_end);
  EXPECT_EQ(failure_of([&] { svc::read_item(1, s); }), message::input_past_end);
}

}  // namespace
