// A step as the headless host logs it and the page gets it: one line of
// JSON, members in one order, texts turned from code page 437 into UTF-8
// and escaped, a scale and its far keys only where the step has them.
#include <gtest/gtest.h>

#include <string>

#include "hosts/common/step_json.h"

namespace svc::host {
namespace {

// Comparing the whole line fixes member order and spacing too. The first region has no scale, so
// it gets no scale member; the second has one without far keys, so its scale ends after "more",
// while its empty text and keys are still written.
TEST(StepJson, AStepWithEveryPartIsOneLineInItsOrder) {
  // text_cells takes row and column from 1, both ends included, in cells of 8 by 8 pixels: rows
  // 1-17 and columns 1-31 end at y = 17*8-1 = 135 and x = 31*8-1 = 247. "Zur\x81" "ck" is split
  // because a hex escape would otherwise take the c as another digit.
  const StepView step{.name = "chapter_text",
                      .keys = {{"Down", "Zeile"}, {"Esc", "Zur\x81" "ck"}},
                      .regions = {{.name = "line", .box = {8, 16, 247, 23}, .text = "Zeile 3", .keys = "Down Down"},
                                  {.name = "window",
                                   .box = text_cells(1, 1, 17, 31),
                                   .scale = {.axis = 'y', .unit = 8, .at = 16, .less = "Up", .more = "Down"}}},
                      .texts = {{"current_line", "Zeile 3"}}};
  EXPECT_EQ(step_json(step, "PELIX", 12.5),
            R"({"t":12.500000,"program":"PELIX","step":"chapter_text","question":false,)"
            R"("keys":[{"keys":"Down","label":"Zeile"},{"keys":"Esc","label":"Zurück"}],)"
            R"("regions":[{"name":"line","box":[8,16,247,23],"text":"Zeile 3","keys":"Down Down"},)"
            R"({"name":"window","box":[0,0,247,135],"text":"","keys":"",)"
            R"("scale":{"axis":"y","unit":8,"at":16,"less":"Up","more":"Down"}}],)"
            R"("texts":[{"name":"current_line","text":"Zeile 3"}]})");
}

TEST(StepJson, TheClearedStepHasNoTimeWhereNoneIsGiven) {
  // Without a time argument "t" is dropped, not written as zero or null; the empty name and lists
  // stay as "" and [].
  EXPECT_EQ(step_json({}, "LUMARO"),
            R"({"program":"LUMARO","step":"","question":false,"keys":[],"regions":[],"texts":[]})");
}

TEST(StepJson, AQuestionAndFarKeysAreTold) {
  const StepView step{.name = "q",
                      .question = true,
                      .regions = {{.name = "ruler",
                                   .box = {0, 145, 319, 185},
                                   .scale = {.axis = 'x',
                                             .unit = 1,
                                             .at = 40,
                                             .less = "Left",
                                             .more = "Right",
                                             .far_unit = 40,
                                             .far_less = "PgUp",
                                             .far_more = "PgDn"}}}};
  const std::string json = step_json(step, "TOMBEL");
  EXPECT_NE(json.find(R"("question":true)"), std::string::npos) << json;
  // The closing brace in the pattern pins the far members as the last of the scale.
  EXPECT_NE(json.find(R"("scale":{"axis":"x","unit":1,"at":40,"less":"Left","more":"Right",)"
                      R"("far_unit":40,"far_less":"PgUp","far_more":"PgDn"})"),
            std::string::npos)
      << json;
}

TEST(StepJson, TextsAreUtf8WithQuotesBackslashesAndControlsEscaped) {
  struct Case {
    // json is the expected value with its enclosing quotes, in raw literals, so its backslashes
    // are those of the output.
    std::string cp437, json;
  };
  const Case cases[] = {
      {"Fl\x84" "che 45100 km\xfd", R"("Fläche 45100 km²")"},
      {"'D': Demo", R"("'D': Demo")"},
      {"\"J/N\"", R"("\"J/N\"")"},
      {"C:\\KURS\\", R"("C:\\KURS\\")"},
      {"a\tb\nc\x7f", R"("a\u0009b\u000ac\u007f")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const std::string json = step_json({.texts = {{"t", c.cp437}}}, "LUMARO");
    // Matching through "}]" checks that nothing follows the value.
    EXPECT_NE(json.find(R"("texts":[{"name":"t","text":)" + c.json + "}]"), std::string::npos) << json;
  }
}

}  // namespace
}  // namespace svc::host
