// What the menu's steps tell the host: each screen its name, keys and
// texts as the keys lead from one to the next; the keys a tap on a flag
// presses select and open that country; the demonstration tells each
// paragraph once; the step goes when the program ends; the same run logs
// the same lines.
#include <set>
#include <string>
#include <vector>

#include "steps_fixture.h"

namespace steps_test {
namespace {

class MenuSteps : public StepsRun {
 protected:
  void SetUp() override {
    StepsRun::SetUp();
    write_common("EST", 1, 1, 1);
  }
};

const std::vector<std::string> main_screen_keys = {"Up=Land", "Down=Land", "Enter=Lesen", "D=Vorführung",
                                                   "Esc=Beenden"};

TEST_F(MenuSteps, EachKeyLeadsToTheStepItShows) {
  struct Case {
    std::vector<std::string> keys;
    std::string step;
    std::vector<std::string> texts;  // the step's texts, the first ones
    std::vector<std::string> offered;
  };
  const Case cases[] = {
      {{}, "main_screen", {"Estland", "Fläche: 45100 km²", "Einwohner: 1,6 Mill.", "Hauptstadt: Tallin (Reval)"},
       main_screen_keys},
      {{"Down"}, "main_screen", {"Lettland", "Fläche: 64500 km²"}, main_screen_keys},
      {{"Up"}, "main_screen", {"Litauen"}, main_screen_keys},
      {{"Esc"},
       "quit_question",
       {"Wollen Sie wirklich das Spiel beenden? (J/N)", "Antwort: N"},
       {"J Enter=Ja", "N Enter=Nein"}},
      {{"Esc", "j"}, "quit_question", {"Wollen Sie wirklich das Spiel beenden? (J/N)", "Antwort: J"}, {"J Enter=Ja", "N Enter=Nein"}},
      {{"Down", "Esc", "N", "Enter"}, "main_screen", {"Lettland"}, main_screen_keys},
      {{"D"}, "demonstration", {"Wozu dient das Programm?"}, {"Space=Zum Menü"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.empty() ? "no key" : c.keys.back());
    KeyScript script;
    script.keys(c.keys);
    const double after = script.next() + 0.5;
    const auto steps = run_logged("lumaro", script.at(after + 1, "quit").lines());
    const LoggedStep step = step_at(steps, after);
    EXPECT_EQ(step.program, "LUMARO");
    EXPECT_EQ(step.view.name, c.step);
    EXPECT_EQ(step.view.question, c.step == "quit_question");
    ASSERT_GE(step.view.texts.size(), c.texts.size());
    for (std::size_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(step.view.texts[i].text, c.texts[i]);
    EXPECT_EQ(step.keys(), c.offered);
  }
}

// A tap on a flag presses what a user would: the arrows to it without
// wrapping round, and Enter on the selected one (or its fact sheet).
TEST_F(MenuSteps, TheKeysOfATappedFlagSelectAndOpenThatCountry) {
  const LoggedStep first = step_at(run_logged("lumaro", {"1 quit"}), 0.5);
  EXPECT_EQ(first.region("flag_1").keys, "Enter");
  EXPECT_EQ(first.region("flag_2").keys, "Down");
  const std::string to_lithuania = first.region("flag_3").keys;
  EXPECT_EQ(to_lithuania, "Down Down");
  EXPECT_EQ(first.region("flag_1").text, "Flagge Estlands, ausgewählt");
  EXPECT_EQ(first.region("map").text, "Umriss Estlands");

  KeyScript script;
  script.keys(key_list(to_lithuania));
  const double selected = script.next();
  script.key("Enter").wait(1);
  const auto steps = run_logged("lumaro", script.text("viewer.txt").quit());
  const LoggedStep lithuania = step_at(steps, selected);
  EXPECT_EQ(lithuania.view.texts.front().text, "Litauen");
  EXPECT_EQ(lithuania.region("flag_3").keys, "Enter");
  EXPECT_EQ(lithuania.region("flag_3").text, "Flagge Litauens, ausgewählt");
  EXPECT_EQ(lithuania.region("flag_1").keys, "Up Up");
  EXPECT_EQ(lithuania.region("fact_sheet").keys, "Enter");
  // Enter opened Lithuania's texts in the viewer.
  EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes("LIT", 1, 1, 1));
  EXPECT_EQ(steps.back().program, "PELIX");
}

// The title, the map with the country names and each credits screen, once
// its letters stand complete, then the main screen; the step is cleared
// (told empty) when a program ends, before the next one tells its own.
TEST_F(MenuSteps, TheFirstStartTellsTitleIntroductionAndCreditsAndEachProgramsEnd) {
  fs::remove(folder / "COMMON.TMP");
  const auto steps = run_logged("lumaro", KeyScript(80).key("Enter").wait(1).key("Esc").wait(1).quit());
  std::vector<std::string> names;
  std::vector<std::string> credits;
  for (const LoggedStep& step : steps) {
    const std::string name = step.program + " " + step.view.name;
    if (names.empty() || names.back() != name) names.push_back(name);
    if (step.view.name == "credits") credits.push_back(step.text("credits"));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"LUMARO title", "LUMARO introduction", "LUMARO credits",
                                             "LUMARO main_screen", "LUMARO ", "PELIX chapter_text", "PELIX ",
                                             "LUMARO main_screen", "LUMARO "}));
  EXPECT_EQ(steps.front().view.texts.size(), 3u);  // the shadowed title once
  EXPECT_EQ(steps.front().text("title"), "Das ORVELANT");
  const auto introduction = std::find_if(steps.begin(), steps.end(), [](const LoggedStep& s) {
    return s.view.name == "introduction" && !s.view.texts.empty();
  });
  ASSERT_NE(introduction, steps.end());
  EXPECT_EQ(introduction->text("countries"), "Estland Lettland Litauen");
  EXPECT_EQ(introduction->keys(), std::vector<std::string>{"Space=Weiter"});
  ASSERT_EQ(credits.size(), 10u);
  EXPECT_EQ(credits.front(), "Von Elka Wendrik & Bertholdo Tarvekow");
  EXPECT_EQ(credits[4], "Titelmusik litauisches Volkslied");
  EXPECT_EQ(credits.back(), "Fendorilin Rüls");
}

// Each paragraph of a demonstration text is told once, when its last line
// has come into the window, never again as it moves up; a text's title
// with its first paragraphs.
TEST_F(MenuSteps, TheDemonstrationTellsEachParagraphOnce) {
  const auto steps = run_logged("lumaro", KeyScript().key("D").wait(110).key("Space").quit());
  std::vector<std::string> titles, paragraphs;
  for (const LoggedStep& step : steps) {
    if (step.view.name != "demonstration") continue;
    const std::string title = step.text("title");
    if (titles.empty() || titles.back() != title) titles.push_back(title);
    for (const std::string& p : step.texts("paragraph")) paragraphs.push_back(p);
  }
  ASSERT_GE(titles.size(), 2u);
  EXPECT_EQ(titles.front(), "Wozu dient das Programm?");
  const std::set<std::string> distinct(paragraphs.begin(), paragraphs.end());
  EXPECT_EQ(distinct.size(), paragraphs.size());
  ASSERT_FALSE(paragraphs.empty());
  EXPECT_TRUE(paragraphs.front().starts_with("Estland, Lettland und Litauen liegen an der Ostsee,")) << paragraphs.front();
  EXPECT_TRUE(paragraphs.front().ends_with("drei Länder.")) << paragraphs.front();
  // The first text's paragraphs, all of them.
  const std::string sinn = svc::cp437_to_utf8(read_bytes(folder / "SINN.TXT"));
  int in_sinn = 0;
  for (const auto& p : paragraphs) in_sinn += sinn.find(p.substr(0, 20)) != std::string::npos;
  EXPECT_EQ(in_sinn, 5);
}

TEST_F(MenuSteps, TheEndOfGameScreenTellsTheChoiceAndTheKeysToEach) {
  write_common("EST", 2, 2, 2);
  const auto steps = run_logged("lumaro", KeyScript().key("Down").wait(1).quit());
  const LoggedStep first = step_at(steps, 0.5), second = step_at(steps, 1.5);
  EXPECT_EQ(first.view.name, "end_of_game");
  EXPECT_TRUE(first.text("sentence").starts_with("Sie haben alle Ereignisse erfolgreich nachgespielt.")) << first.text("sentence");
  EXPECT_EQ(first.text("choice"), "Ausgewählt: Das Spiel beenden");
  EXPECT_EQ(second.text("choice"), "Ausgewählt: Von vorne beginnen");
  EXPECT_EQ(first.region("choice_1").keys, "Enter");
  EXPECT_EQ(first.region("choice_3").keys, "Down Down");
  EXPECT_EQ(second.region("choice_1").keys, "Up");
  EXPECT_EQ(second.region("choice_2").keys, "Enter");
  EXPECT_EQ(second.keys(), (std::vector<std::string>{"Up=Auswahl", "Down=Auswahl", "Enter=Bestätigen"}));
}

// A fatal error's report offers the key that goes on and tells the message.
TEST_F(MenuSteps, TheFatalReportTellsItsMessage) {
  fs::remove(folder / "SINN.TXT");
  const auto steps = run_logged("lumaro", KeyScript().key("D").wait(2).key("Enter").key("Enter").key("Enter").quit(), 255);
  const auto report = std::find_if(steps.begin(), steps.end(),
                                   [](const LoggedStep& s) { return s.view.name == "fatal_error"; });
  ASSERT_NE(report, steps.end());
  EXPECT_TRUE(report->text("message").starts_with("Datei nicht gefunden in Modul LUMARO")) << report->text("message");
  EXPECT_EQ(report->keys(), std::vector<std::string>{"Space=Weiter"});
  EXPECT_EQ(report->region("screen").keys, "Space");
  EXPECT_EQ(steps.back().view.name, "");
}

TEST_F(MenuSteps, TheSameRunLogsTheSameLines) {
  const std::vector<std::string> script = KeyScript().key("Down").key("Esc").key("N").key("Enter").key("D").wait(20).quit();
  run_logged("lumaro", script);
  const std::string first = read_bytes(out("steps.jsonl"));
  run_logged("lumaro", script);
  EXPECT_EQ(read_bytes(out("steps.jsonl")), first);
  EXPECT_GT(first.size(), 1000u);
}

}  // namespace
}  // namespace steps_test
