// The "Solutions" page as the user works it: the formula scanned symbol by
// symbol against the element table, the molecular weight or the typed
// weight, every unit factor, the three modes in their exact order of
// operations, and the messages the page shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/solution.h"
#include "startup/application/periodic_tasks.h"
#include "titrix_world.h"

namespace titrix::test {
namespace {

// Weights that keep sums exact, and one (Q) whose sums Str rounds.
const char kElements[] =
    "H\tHydrogen\t1.5\r\n"
    "O\tOxygen\t16.25\r\n"
    "C\tCarbon\t12\r\n"
    "Na\tSodium\t23\r\n"
    "Cl\tChlorine\t35.5\r\n"
    "Ca\tCalcium\t40.125\r\n"
    "Ho\tHolmium\t165.125\r\n"
    "Q\tThird\t0.333333333\r\n"
    "Xx\tNo weight\tunknown\r\n"
    "Dd\tTwice\t2\r\n"
    "dD\tTwice again\t3\r\n";

enum Mode { kMass = 0, kVolume = 1, kMolarity = 2 };
// Rows of the solution page's pop-ups.
enum { kMolar = 0, kMillimolar = 1, kMicromolar = 2, kNanomolar = 3, kPicomolar = 4, kFemtomolar = 5 };
enum { kKiloliter = 0, kLiter = 1, kMilliliter = 2, kMicroliter = 3 };
enum { kKilogram = 0, kGram = 1, kMilligram = 2, kMicrogram = 3 };
enum { kFormula = 0, kWeight = 1 };

struct Press {
  Mode mode = kMass;
  std::string formula;
  int32_t format = kFormula;
  std::string conc, vol, mass;
  int32_t concUnit = kMolar, volUnit = kLiter, massUnit = kGram;
  bool showMw = false;
};

struct Shown {
  std::string conc, vol, mass;
  std::vector<std::string> messages;
};

// Starts Titrix with the table above, fills the page as the press says,
// presses Calculate and reads the three fields and the messages.
Shown Calculate(const Press& p) {
  ProgramFolder folder;
  folder.Write("elements.txt", kElements);
  const RunRecord run = RunTitrix(folder, [&](Titrix& t) {
    if (p.mode != kMass) t.Pick("calculate_what", p.mode);
    if (p.format != kFormula) t.Pick("weight_format", p.format);
    if (p.showMw) t.Choose("show_mw");
    t.Type("formula_field", p.formula);
    t.Type("conc", p.conc);
    t.Type("vol", p.vol);
    t.Type("result_1", p.mass);
    t.Pick("conc_units", p.concUnit);
    t.Pick("vol_units", p.volUnit);
    t.Pick("result_1_units", p.massUnit);
    t.Click("PushButton1");
    for (const char* field : {"conc", "vol", "result_1"}) t.Keep(field, t.Text(field));
  });
  Shown shown{run.kept.at("conc"), run.kept.at("vol"), run.kept.at("result_1"), {}};
  for (const Message& m : run.messages) shown.messages.push_back(m.text);
  return shown;
}

// In mode 0 with 1 molar, 1 liter and grams the mass is the molecular weight.
Press WeightOf(const std::string& formula) {
  Press p;
  p.formula = formula;
  p.conc = "1";
  p.vol = "1";
  p.showMw = true;
  return p;
}

std::string MwMessage(const std::string& weight) { return "M.W. is " + weight + " g/mol"; }
const char kParentheses[] = "Please enter formulas in the form of C6H12O6, not (CH2O)6.";

TEST(SolutionPage, TheFormulaIsScannedSymbolBySymbol) {
  const struct {
    const char* formula;
    const char* mass;  // the molecular weight, in the mass field
    std::vector<std::string> messages;
  } cases[] = {
      {"H2O", "19.25", {MwMessage("19.25")}},
      {"NaCl", "58.5", {MwMessage("58.5")}},
      {"C12", "144", {MwMessage("144")}},
      {"2H2O", "19.25", {MwMessage("19.25")}},      // a leading coefficient is a symbol of no weight
      {"h2o", "330.25", {MwMessage("330.25")}},     // the symbol "ho", twice: holmium
      {"C 6H", "73.5", {MwMessage("73.5")}},        // C six times, "6" looked up, H once
      {"C6a", "240.75", {MwMessage("240.75")}},     // lower case after the count: Ca six times
      {"C0", "0", {MwMessage("")}},                 // no carbon at all
      {"Q3", "0.9999999", {MwMessage("0.9999999")}},  // each atom's sum rounded by Str: not 1
      {"HZz", "1.5", {MwMessage("1.5")}},           // an unknown symbol adds nothing, says nothing
      {"Xx2", "0", {MwMessage("0")}},               // a weight that is no number adds 0
      {"dd", "5", {MwMessage("5")}},                // case ignored: both rows match
      {"H)2", "3", {MwMessage("3")}},               // ")" is passed over like a space
      {"(CH2O)6", "0", {kParentheses, MwMessage("")}},  // message, then only the last "6" is looked up
      {"H(O)", "1.5", {kParentheses, MwMessage("1.5")}},
  };
  for (const auto& c : cases) {
    const Shown shown = Calculate(WeightOf(c.formula));
    EXPECT_EQ(shown.mass, c.mass) << c.formula;
    EXPECT_EQ(shown.messages, c.messages) << c.formula;
  }
}

// The result is rewritten after every symbol; the field's control is told
// the last one, once, when the loop's pass ends the press.
TEST(SolutionPage, APressTellsTheResultFieldsControlOnce) {
  ProgramFolder folder;
  folder.Write("elements.txt", kElements);
  RunTitrix(folder, [](Titrix& t) {
    t.Type("formula_field", "C6NaClCaC");  // 5 symbols: 72 + 23 + 35.5 + 40.125 + 12
    t.Type("conc", "1");
    t.Type("vol", "1");
    t.Pick("conc_units", kMolar);
    t.Pick("vol_units", kLiter);
    t.Pick("result_1_units", kGram);
    const int32_t before = t.TextWrites("result_1");
    // The whole press in one tick of the clock, however slow the machine: a
    // press that outlasts a tick shows its progress once a tick.
    const ql::MillisecondClock previous = ql::SetMillisecondClock([]() -> uint32_t { return 1000; });
    t.Click("PushButton1");
    ql::SetMillisecondClock(previous);
    EXPECT_EQ(t.TextWrites("result_1") - before, 1);
    EXPECT_EQ(t.Text("result_1"), "182.625");
    t.Choose("FileQuit");
  });
}

TEST(SolutionPage, AnEmptyFormulaWritesNoResultAndShowsAnEmptyWeight) {
  Press p = WeightOf("");
  p.mass = "7";
  const Shown shown = Calculate(p);
  EXPECT_EQ(shown.mass, "7") << "no symbol, no result";
  EXPECT_EQ(shown.messages, std::vector<std::string>{"M.W. is  g/mol"});
}

TEST(SolutionPage, WithoutShowCalculatedWeightNoMessage) {
  Press p = WeightOf("H2O");
  p.showMw = false;
  const Shown shown = Calculate(p);
  EXPECT_EQ(shown.mass, "19.25");
  EXPECT_TRUE(shown.messages.empty());
}

// A press with the molecular weight typed ("Weight" selected).
Press Typed(Mode mode, const char* weight, const char* conc, const char* vol, const char* mass,
            int32_t concUnit = kMolar, int32_t volUnit = kLiter, int32_t massUnit = kGram) {
  Press p;
  p.mode = mode;
  p.format = kWeight;
  p.formula = weight;
  p.conc = conc;
  p.vol = vol;
  p.mass = mass;
  p.concUnit = concUnit;
  p.volUnit = volUnit;
  p.massUnit = massUnit;
  return p;
}

std::string Describe(const Press& p) {
  return p.formula + " in mode " + std::to_string(p.mode) + ", units " + std::to_string(p.concUnit) + "/" +
         std::to_string(p.volUnit) + "/" + std::to_string(p.massUnit);
}

// The three fields after a press.
struct Fields {
  const char *conc, *vol, *mass;
};

void ExpectFields(const Press& p, const Fields& expected) {
  const Shown shown = Calculate(p);
  EXPECT_EQ(shown.conc, expected.conc) << Describe(p);
  EXPECT_EQ(shown.vol, expected.vol) << Describe(p);
  EXPECT_EQ(shown.mass, expected.mass) << Describe(p);
  EXPECT_TRUE(shown.messages.empty()) << Describe(p) << ": no M.W. message in Weight mode";
}

// "Weight": the field holds the molecular weight; the scan still runs over
// its characters, and the weight message never shows.
TEST(SolutionPage, WeightModeTakesTheTypedMolecularWeight) {
  const struct {
    Press press;
    Fields shown;
  } cases[] = {
      {Typed(kMass, "250", "2", "3", ""), {"2", "3", "1500"}},
      {Typed(kMass, "58.44", "1", "1", ""), {"1", "1", "58.44"}},
      {Typed(kMass, "H2O", "1", "1", ""), {"1", "1", "0"}},  // Val("H2O") is 0, whatever the table says
      {Typed(kVolume, "100", "2", "", "50"), {"2", "0.25", "50"}},
      {Typed(kMolarity, "100", "", "0.5", "25"), {"0.5", "0.5", "25"}},
  };
  for (auto c : cases) {
    c.press.showMw = true;
    ExpectFields(c.press, c.shown);
  }
}

// Every row of the three unit pop-ups, each in a case whose result depends
// on its factor; the weight is typed (100). Small exponents keep two digits
// ("e-07"); only "e+0" loses its zero.
TEST(SolutionPage, EveryUnitFactorCounts) {
  const struct {
    Press press;
    const char* result;  // in the field the mode writes
  } cases[] = {
      // Mass = 2 × 3 × 100 g/mol = 600 g in molar and liters, scaled by each factor.
      {Typed(kMass, "100", "2", "3", "", kMolar, kLiter, kGram), "600"},
      {Typed(kMass, "100", "2", "3", "", kMillimolar, kLiter, kGram), "0.6"},
      {Typed(kMass, "100", "2", "3", "", kMicromolar, kLiter, kGram), "0.0006"},
      {Typed(kMass, "100", "2", "3", "", kNanomolar, kLiter, kGram), "6.000000e-07"},
      {Typed(kMass, "100", "2", "3", "", kPicomolar, kLiter, kGram), "6.000000e-10"},
      {Typed(kMass, "100", "2", "3", "", kFemtomolar, kLiter, kGram), "6.000000e-13"},
      {Typed(kMass, "100", "2", "3", "", kMolar, kKiloliter, kGram), "600000"},
      {Typed(kMass, "100", "2", "3", "", kMolar, kMilliliter, kGram), "0.6"},
      {Typed(kMass, "100", "2", "3", "", kMolar, kMicroliter, kGram), "0.0006"},
      {Typed(kMass, "100", "2", "3", "", kMolar, kLiter, kKilogram), "0.6"},
      {Typed(kMass, "100", "2", "3", "", kMolar, kLiter, kMilligram), "600000"},
      {Typed(kMass, "100", "2", "3", "", kMolar, kLiter, kMicrogram), "6.000000e+8"},
      // Volume = 50 g / (100 g/mol × 2 M) = 0.25 L, in each unit and from each input unit.
      {Typed(kVolume, "100", "2", "", "50", kMolar, kLiter, kGram), "0.25"},
      {Typed(kVolume, "100", "2", "", "50", kMolar, kMilliliter, kGram), "250"},
      {Typed(kVolume, "100", "2", "", "50", kMolar, kKiloliter, kGram), "0.00025"},
      {Typed(kVolume, "100", "2", "", "50", kMolar, kMicroliter, kGram), "250000"},
      {Typed(kVolume, "100", "2", "", "50", kMillimolar, kLiter, kGram), "250"},
      {Typed(kVolume, "100", "2", "", "50", kMolar, kLiter, kKilogram), "250"},
      {Typed(kVolume, "100", "2", "", "50", kMolar, kLiter, kMilligram), "0.00025"},
      {Typed(kVolume, "100", "2", "", "50", kMolar, kLiter, kMicrogram), "2.500000e-07"},
      // Molarity = 50 g / (100 g/mol × 0.5 L) = 1 M, in each unit.
      {Typed(kMolarity, "100", "", "0.5", "50", kMolar, kLiter, kGram), "1"},
      {Typed(kMolarity, "100", "", "0.5", "50", kMillimolar, kLiter, kGram), "1000"},
      {Typed(kMolarity, "100", "", "0.5", "50", kMicromolar, kLiter, kGram), "1000000"},
      {Typed(kMolarity, "100", "", "0.5", "50", kNanomolar, kLiter, kGram), "1.000000e+9"},
      {Typed(kMolarity, "100", "", "0.5", "50", kMolar, kMilliliter, kGram), "1000"},
      {Typed(kMolarity, "100", "", "0.5", "50", kMolar, kLiter, kMilligram), "0.001"},
  };
  for (const auto& c : cases) {
    const Shown shown = Calculate(c.press);
    const Mode mode = c.press.mode;
    EXPECT_EQ(mode == kMass ? shown.mass : mode == kVolume ? shown.vol : shown.conc, c.result) << Describe(c.press);
  }
}

// The worked examples, and what division by zero and empty fields show.
TEST(SolutionPage, WorkedExamplesAndEdges) {
  const struct {
    Press press;
    Fields shown;
  } cases[] = {
      {Typed(kMass, "180.1559", "1", "250", "", kMillimolar, kMilliliter, kGram), {"1", "250", "0.045039"}},
      {Typed(kMass, "58.44", "", "", "", kMillimolar, kMilliliter, kGram), {"", "", "0"}},  // empty fields count 0
      {Typed(kMass, "1000000", "2.5", "1", ""), {"2.5", "1", "2.500000e+6"}},
      {Typed(kMass, "1", "0.5", "1", ""), {"0.5", "1", "0.5"}},
      {Typed(kVolume, "1000", "1", "", "1", kMolar, kLiter, kKilogram), {"1", "1", "1"}},
      {Typed(kVolume, "100", "0", "", "5"), {"0", "inf", "5"}},      // a zero concentration
      {Typed(kVolume, "100", "abc", "", "5"), {"abc", "inf", "5"}},  // no number reads as 0
      {Typed(kMolarity, "100", "", "1", "500", kMolar, kLiter, kMilligram), {"0.005", "1", "500"}},
      {Typed(kMolarity, "100", "", "1", "500", kMillimolar, kLiter, kMilligram), {"5", "1", "500"}},
  };
  for (const auto& c : cases) ExpectFields(c.press, c.shown);
}

// The three formulas evaluated step by step in the documented order, with
// inputs for which the other orders a reader might write give another double.
TEST(SolutionArithmetic, EachModeKeepsItsOrderOfOperations) {
  const double mM = 0.001, mL = 0.001, g = 1;
  {
    const double c = 0.1, v = 0.3, mw = 9.9;
    const double t1 = c * mM, t2 = mw * t1, t3 = v * mL, t4 = t2 * t3, expected = t4 * g;
    const double leftToRight = c * mM * v * mL * mw * g;
    ASSERT_NE(expected, leftToRight) << "inputs that tell the orders apart";
    double result = 0;
    ASSERT_TRUE(SolveSolution(kMassMode, {c, v, 0, mM, mL, g}, mw, result));
    EXPECT_EQ(result, expected);
  }
  {
    const double c = 0.1, m = 0.1, mw = 0.1;
    const double gram = m / g, t2 = mw * c, t3 = t2 * mM, t4 = gram / t3, expected = t4 / mL;
    const double oneDenominator = m / (mw * c * mM * mL) / g;
    ASSERT_NE(expected, oneDenominator);
    double result = 0;
    ASSERT_TRUE(SolveSolution(kVolumeMode, {c, 0, m, mM, mL, g}, mw, result));
    EXPECT_EQ(result, expected);
  }
  {
    const double v = 0.1, m = 0.1, mw = 0.1;
    const double gram = m / g, t2 = mw * v, t3 = t2 * mL, t4 = gram / t3, expected = t4 / mM;
    const double oneDenominator = m / (mw * v * mL * mM) / g;
    ASSERT_NE(expected, oneDenominator);
    double result = 0;
    ASSERT_TRUE(SolveSolution(kMolarityMode, {0, v, m, mM, mL, g}, mw, result));
    EXPECT_EQ(result, expected);
  }
}

}  // namespace
}  // namespace titrix::test
