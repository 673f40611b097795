// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The main window's behaviour, driven through the component layer's test
// driver only, so that every implementation of the layer runs these same
// tests against its real controls.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "components/TestDriver.h"
#include "engine/ResultLine.h"
#include "ui/UKelvora.h"
#include "ui/tests/MainFormTest.h"
#include "ui/tests/SameLineCases.h"

namespace kelvora {
namespace {

using drive::ssAlt;
using drive::ssCtrl;
using drive::ssNone;
using drive::ssShift;
using drive::TKey;

// The line for the name that TypeExample types: 3 + 4 gives the total 7. It has no line break of
// its own, since Lines adds one where a test needs it.
constexpr const char* zorpLine = "Zorp (3) Quell (4)  Total: 7";
// The numbers agree with repeated digit sums: 1990 gives 19, then 10, then 1; 23 gives 5; and 1 +
// 7 + 5 = 13 gives the total 4.
constexpr const char* dateLine = "1990 (1) 7 (7) 23 (5)  Total: 4";

// The meanings box after the refill, in Windows-1250, written out byte by
// byte from the nine texts as they were given in that code page.
constexpr std::string_view meaningsWindows1250
    = "1 ego, \xF6nkifejez\xE9s, \xF6ntudat, vezetoi k\xE9pess\xE9gek, a minden kezdete, "
      "lend\xFClet, energia\r\n"
      "2 a k\xE9ts\xE9g sz\xE1ma, f\xE9lelem, intuit\xEDv, b\xF6lcsess\xE9g\r\n"
      "3 a noiess\xE9g anyas\xE1g, a felt\xE9tel n\xE9lk\xFCli szeretet sz\xE1ma, gondoskod\xF3 "
      "any\xE1skod\xF3 t\xEDpus\r\n"
      "4 a f\xE9rfi a szellemi vezeto sz\xE1ma, racion\xE1lis k\xE9zzelfoghat\xF3 \r\n"
      "5 k\xF6z\xE9ppont, belso hit, nagy tan\xEDt\xF3k, papok pr\xE9"
      "dik\xE1torok sz\xE1ma\r\n"
      "6 a nagy d\xF6nt\xE9si helyzetek sz\xE1ma, harm\xF3nia, sz\xE9ps\xE9g\r\n"
      "7 a nagy kiegyenl\xEDto, mindig az ellenkezojet teszi amit varnak tole, "
      "jobbit\xE1sra t\xF6rekszenek\r\n"
      "8 igazs\xE1g \xE9s \xF6nismeret sz\xE1ma, sz\xF3kimond\xF3, j\xF3l l\xE1tja az "
      "igazs\xE1got, lehet tole tanulni\r\n"
      "9 nekem nincs sz\xFCks\xE9gem senkire, de r\xE1m mindenkinek. a felt\xE9tel "
      "n\xE9lk\xFCli szolg\xE1lat, sokat seg\xEDt az embereknek felt\xE9tel n\xE9lk\xFCl\r\n";

// UTF-8 to Windows-1250 for ASCII and the six accented letters that the
// meanings use; nullopt for anything else, so a stray character shows.
std::optional<std::string> ToWindows1250(std::string_view utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            continue;
        }
        // The accented letters from U+00C0 to U+00FF have the lead byte C3 in UTF-8, so another
        // lead byte means a character outside the six. The length check comes before the ++i
        // below, which would otherwise step past the end on a text cut off after C3.
        if (byte != 0xC3 || i + 1 == utf8.size()) {
            return std::nullopt;
        }
        // á é í ó ö ü are U+00E1 U+00E9 U+00ED U+00F3 U+00F6 U+00FC: the same
        // numbers as their Windows-1250 bytes.
        const auto second = static_cast<unsigned char>(utf8[++i]);
        // The lead byte C3 stands for the upper bits, 0xC0, and the second byte adds its low six.
        // For é, C3 A9: A9 & 3F = 29, and C0 + 29 = E9.
        const unsigned codePoint = 0xC0U + (second & 0x3FU);
        // The six are listed one by one because the two tables part elsewhere in this range: byte
        // F5 is ő in Windows-1250, but U+00F5 is õ. Passing the whole range through would hide
        // such a mix-up.
        switch (codePoint) {
        case 0xE1:
        case 0xE9:
        case 0xED:
        case 0xF3:
        case 0xF6:
        case 0xFC:
            out += static_cast<char>(codePoint);
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// Adds helpers to the fixture that builds and shows a new form for each test. A test may therefore
// replace handlers or leave text behind without restoring anything.
class MainWindow : public MainFormTest {
protected:
    // Puts the keyboard focus on control, as a user's click or Tab would.
    static void FocusOn(TControl& control)
    {
        // SetFocus may take effect through the toolkit's event queue, so the queue is run before
        // the focus is checked.
        control.SetFocus();
        drive::ProcessEvents();
        // A failed ASSERT here returns from this helper but not from the test that called it,
        // which goes on with its next step and may report further failures.
        ASSERT_TRUE(control.Focused()) << control.Name();
    }

    // Builds the text that a results box holds after lines were added to it while it was empty:
    // the last line gets its CR LF too, so { "a" } gives "a\r\n".
    static std::string Lines(std::initializer_list<std::string_view> lines)
    {
        std::string text;
        for (const auto line : lines) {
            text.append(line).append("\r\n");
        }
        return text;
    }

    // Reads the control anew at each call, so the same expression can be compared before and after
    // a step.
    std::string Results() { return drive::TextOf(*Form().Memo1); }
    // Types through the driver, as a user would, and does not empty the boxes first. It therefore
    // belongs on a form whose edit boxes are still empty.
    void TypeExample()
    {
        drive::TypeText(*Form().edtnev, "Zorp Quell");
        drive::TypeText(*Form().edtszul, "1990 7 23");
    }
};

TEST_F(MainWindow, StartsWithFocusInNameBoxAndOnlyTheMeaningsFilled)
{
    // SetUp has already shown the form and waited until it was active, so the activation handler
    // has run and the meanings are in place.
    EXPECT_EQ(drive::FocusedControl(Form()), Form().edtnev);
    EXPECT_EQ(drive::TextOf(*Form().edtnev), "");
    EXPECT_EQ(drive::TextOf(*Form().edtszul), "");
    EXPECT_EQ(Results(), "");
    // An empty optional is unequal to any text, so a character that ToWindows1250 refuses fails
    // this check as well.
    EXPECT_EQ(ToWindows1250(drive::TextOf(*Form().Memo2)), meaningsWindows1250);
}

TEST_F(MainWindow, MeaningsAreThe704BytesWithEntryFourKeepingItsTrailingSpace)
{
    const std::optional<std::string> meanings = ToWindows1250(drive::TextOf(*Form().Memo2));
    // This has to be an ASSERT: the lines below dereference the optional.
    ASSERT_TRUE(meanings.has_value()) << "a character outside the six accented letters";
    // The size is counted in Windows-1250, where an accented letter is one byte. The UTF-8 text in
    // the box is longer by one byte for each of them.
    EXPECT_EQ(meanings->size(), 704U);
    EXPECT_EQ(meanings->substr(meanings->size() - 2), "\r\n");
    // The search finds the CR LF that ends entry 3, and + 2 steps over it to the "4". The length
    // up to the next CR LF is then that of the entry alone: 60 with its trailing space, 59
    // without.
    const std::size_t entry4 = meanings->find("\r\n4 ") + 2;
    EXPECT_EQ(meanings->find("\r\n", entry4) - entry4, 60U);
    // The break after entry 9 ends that line and does not open a tenth.
    EXPECT_EQ(Form().Memo2->Lines().Count(), 9);
}

// A plain TEST, because the fixture would have shown the form before the body could look at the
// unfilled box. For the same reason it has to prepare the application itself.
TEST(MeaningsBox, StaysEmptyUntilTheWindowFirstGetsTheFocus)
{
    drive::InitTestApplication();
    TfrmMain form;
    EXPECT_EQ(drive::TextOf(*form.Memo2), "");
    ASSERT_TRUE(drive::ShowAndWaitActive(form));
    EXPECT_EQ(form.Memo2->Lines().Count(), 9);
}

TEST_F(MainWindow, ClickAppendsNameLineThenDateLine)
{
    TypeExample();
    drive::Click(*Form().Button1);
    EXPECT_EQ(Results(), Lines({ zorpLine, dateLine }));
    // The request changes nothing but the results box.
    EXPECT_EQ(drive::TextOf(*Form().edtnev), "Zorp Quell");
    EXPECT_EQ(drive::TextOf(*Form().edtszul), "1990 7 23");
    // A second request on unchanged input shows that the lines are appended and do not replace the
    // earlier ones.
    drive::Click(*Form().Button1);
    EXPECT_EQ(Results(), Lines({ zorpLine, dateLine, zorpLine, dateLine }));
    // Two clicks left four lines, with indexes 0 to 3, so the next one gets index 4.
    EXPECT_EQ(Form().Memo1->Lines().Add("extra"), 4); // the index of the new line
}

TEST_F(MainWindow, EmptyBoxesGiveTwoEmptyWordLines)
{
    drive::Click(*Form().Button1);
    // An empty box still counts as one word, the empty one with number 0. The leading space is the
    // one that otherwise parts the word from its number.
    EXPECT_EQ(Results(), Lines({ " (0)  Total: 0", " (0)  Total: 0" }));
}

TEST_F(MainWindow, EnterInAnEditBoxOrOnTheButtonCalculatesOnce)
{
    TypeExample();
    // Space is tried on the button alone, since in an edit box it is a character to type.
    const struct {
        TControl* control;
        TKey key;
    } cases[] = {
        { Form().edtnev, TKey::Enter },
        { Form().edtszul, TKey::Enter },
        { Form().Button1, TKey::Enter },
        { Form().edtnev, TKey::KeypadEnter },
        { Form().edtszul, TKey::KeypadEnter },
        { Form().Button1, TKey::KeypadEnter },
        { Form().Button1, TKey::Space },
    };
    for (const auto& c : cases) {
        // Emptying the box first makes the count exact: two lines mean one calculation, while a
        // key handled both by the focused control and by the default button would leave four.
        Form().Memo1->Lines().Clear();
        FocusOn(*c.control);
        drive::PressKey(*c.control, c.key);
        EXPECT_EQ(Results(), Lines({ zorpLine, dateLine }))
            << c.control->Name() << " key " << static_cast<int>(c.key);
    }
}

TEST_F(MainWindow, EnterWithShiftCtrlOrAltCalculatesNothing)
{
    TypeExample();
    // The casts give the braced list a single element type, which the loop needs to deduce it; the
    // three pointers differ in type.
    for (TControl* control : { static_cast<TControl*>(Form().edtnev),
             static_cast<TControl*>(Form().edtszul), static_cast<TControl*>(Form().Button1) }) {
        for (const unsigned shift :
            { unsigned { ssShift }, unsigned { ssCtrl }, unsigned { ssAlt }, ssShift | ssCtrl }) {
            FocusOn(*control);
            drive::PressKey(*control, TKey::Enter, shift);
            drive::PressKey(*control, TKey::KeypadEnter, shift);
            // The box is not emptied between rounds, so one stray calculation also fails the
            // rounds after it. The first message names the key combination at fault.
            EXPECT_EQ(Results(), "") << control->Name() << " shift " << shift;
        }
    }
}

TEST_F(MainWindow, EscapeClicksNothing)
{
    for (TControl* control :
        { static_cast<TControl*>(Form().edtnev), static_cast<TControl*>(Form().Button1) }) {
        FocusOn(*control);
        drive::PressKey(*control, TKey::Escape);
    }
    // This form has no button that answers Escape. The CancelButton test below covers a form that
    // has one.
    EXPECT_EQ(Results(), "");
}

TEST_F(MainWindow, EnterInAMemoInsertsAPlainLineBreakAndCalculatesNothing)
{
    // Each round uses both Enter keys: "a", break, "b", break. The closing break opens no third
    // line, so the count is 2. Shift must make no difference.
    for (const unsigned shift : { unsigned { ssNone }, unsigned { ssShift } }) {
        Form().Memo1->Lines().Clear();
        FocusOn(*Form().Memo1);
        drive::TypeText(*Form().Memo1, "a");
        drive::PressKey(*Form().Memo1, TKey::Enter, shift);
        drive::TypeText(*Form().Memo1, "b");
        drive::PressKey(*Form().Memo1, TKey::KeypadEnter, shift);
        EXPECT_EQ(Results(), "a\r\nb\r\n") << "shift " << shift;
        EXPECT_EQ(Form().Memo1->Lines().Count(), 2);
    }

    TMemo& meanings = *Form().Memo2;
    const std::string before = drive::TextOf(meanings);
    FocusOn(meanings);
    // The meanings end with a line break, so Ctrl+End puts the caret on the empty line after entry
    // 9, and "x" starts there without touching an entry.
    drive::PressKey(meanings, TKey::End, ssCtrl);
    drive::TypeText(meanings, "x");
    drive::PressKey(meanings, TKey::Enter, ssShift);
    drive::TypeText(meanings, "y");
    EXPECT_EQ(drive::TextOf(meanings), before + "x\r\ny");
    // Still the text of the last round above: Enter in the meanings box did not reach the default
    // button either.
    EXPECT_EQ(Results(), "a\r\nb\r\n");
}

TEST_F(MainWindow, TabCyclesThroughTheBoxesAndTheButtonInTabOrder)
{
    TfrmMain& form = Form();
    // The four stops after edtnev, where the walk starts. It ends at Memo2 without going round,
    // because wrapping has a test of its own below.
    const TControl* forward[] = { form.edtszul, form.Memo1, form.Button1, form.Memo2 };
    FocusOn(*form.edtnev);
    for (const TControl* expected : forward) {
        // The key goes to whichever control has the focus now, not to the one expected, so the
        // walk follows the real tab order.
        drive::PressKey(*drive::FocusedControl(form), TKey::Tab);
        EXPECT_EQ(drive::FocusedControl(form), expected) << "forward to " << expected->Name();
    }
    // Starts from Memo2, where the forward walk ended, and goes back to edtnev.
    const TControl* backward[] = { form.Button1, form.Memo1, form.edtszul, form.edtnev };
    for (const TControl* expected : backward) {
        drive::PressKey(*drive::FocusedControl(form), TKey::Tab, ssShift);
        EXPECT_EQ(drive::FocusedControl(form), expected) << "back to " << expected->Name();
    }
    // Tab moved on through both memos without inserting a tab character.
    EXPECT_EQ(Results(), "");
    EXPECT_EQ(drive::TextOf(*form.Memo2).find('\t'), std::string::npos);
}

// A window's Tab goes round; a page's leaves the page at either end
// (components/web/tests/PageTest.cpp), and so the browser leaves this out.
TEST_F(MainWindow, TabWrapsAroundAtEitherEndOfTheTabOrder)
{
    TfrmMain& form = Form();
    // Memo2 is the last stop and edtnev the first, so one Tab and one Shift+Tab cross the same
    // boundary in both directions.
    FocusOn(*form.Memo2);
    drive::PressKey(*form.Memo2, TKey::Tab);
    EXPECT_EQ(drive::FocusedControl(form), form.edtnev);
    drive::PressKey(*form.edtnev, TKey::Tab, ssShift);
    EXPECT_EQ(drive::FocusedControl(form), form.Memo2);
    EXPECT_EQ(drive::TextOf(*form.Memo2).find('\t'), std::string::npos);
}

TEST_F(MainWindow, TabEntrySelectsTheWholeTextButAClickDoesNot)
{
    TfrmMain& form = Form();
    // Both boxes are filled by SetText before the focus is moved, so the selections checked below
    // come from the Tab and Shift+Tab entries.
    form.edtszul->SetText("1990 7 23");
    form.edtnev->SetText("Zorp Quell");
    FocusOn(*form.edtnev);
    drive::PressKey(*form.edtnev, TKey::Tab);
    EXPECT_EQ(drive::SelectedText(*form.edtszul), "1990 7 23");
    drive::PressKey(*form.edtszul, TKey::Tab, ssShift);
    EXPECT_EQ(drive::SelectedText(*form.edtnev), "Zorp Quell");

    // The focus is in edtnev at this point, so the click really enters the box; the selection left
    // by the earlier Tab must be gone.
    drive::Click(*form.edtszul);
    EXPECT_EQ(drive::FocusedControl(form), form.edtszul);
    EXPECT_EQ(drive::SelectedText(*form.edtszul), "");
}

TEST_F(MainWindow, DoubleClickEmptiesTheResultsBoxTypedTextIncluded)
{
    TfrmMain& form = Form();
    TypeExample();
    drive::Click(*form.Button1);
    FocusOn(*form.Memo1);
    drive::TypeText(*form.Memo1, "typed");
    const std::string meanings = drive::TextOf(*form.Memo2);
    drive::DoubleClick(*form.Memo1);
    EXPECT_EQ(Results(), "");
    EXPECT_EQ(drive::TextOf(*form.edtnev), "Zorp Quell");
    EXPECT_EQ(drive::TextOf(*form.edtszul), "1990 7 23");
    EXPECT_EQ(drive::TextOf(*form.Memo2), meanings);
    // A request after the emptying starts at the top again, with no empty line left over from the
    // old text.
    drive::Click(*form.Button1);
    EXPECT_EQ(Results(), Lines({ zorpLine, dateLine }));
}

TEST_F(MainWindow, DoubleClickHandlerRunsAfterTheMemoSelectedTheWord)
{
    TMemo& results = *Form().Memo1;
    results.Lines().Add("Zorp Quell");
    // Filled inside the handler, because the order is the point: a selection read after
    // DoubleClick returned would not show whether it was there when the handler ran.
    std::string selectedInHandler;
    results.OnDblClick = [&results, &selectedInHandler](
                             TObject*) { selectedInHandler = drive::SelectedText(results); };
    drive::DoubleClick(results);
    // Compares the first four characters, so a selection that also takes in the space after the
    // word passes.
    EXPECT_EQ(selectedInHandler.substr(0, 4), "Zorp");
}

TEST_F(MainWindow, DoubleClickInTheMeaningsBoxOnlySelectsAWord)
{
    const std::string meanings = drive::TextOf(*Form().Memo2);
    drive::DoubleClick(*Form().Memo2);
    EXPECT_EQ(drive::TextOf(*Form().Memo2), meanings);
    const std::string selected = drive::SelectedText(*Form().Memo2);
    // The driver double-clicks on the third character, inside "ego".
    EXPECT_EQ(selected.substr(0, 3), "ego");
    // The selection must stay within its line and not run on over the break.
    EXPECT_EQ(selected.find('\n'), std::string::npos);
}

TEST_F(MainWindow, LinesStartOnALineOfTheirOwnAndCollapseTheSelection)
{
    TfrmMain& form = Form();
    TypeExample();
    FocusOn(*form.Memo1);
    drive::TypeText(*form.Memo1, "my note");
    // The selection is there to be endangered: if adding a line replaced the selected text, the
    // note would be lost.
    drive::PressKey(*form.Memo1, TKey::Home, ssShift); // selects "my note"
    ASSERT_EQ(drive::SelectedText(*form.Memo1), "my note");
    drive::Click(*form.Button1);
    // Each line goes after a line break of its own, since the text never
    // ended with one.
    const std::string expected = std::string("my note\r\n") + zorpLine + "\r\n" + dateLine;
    // Unlike lines added to an empty box, the last one has no break after it here.
    EXPECT_EQ(Results(), expected);
    EXPECT_EQ(drive::SelectedText(*form.Memo1), "");
    // The caret ends after the added text: typing continues at the end.
    FocusOn(*form.Memo1);
    drive::TypeText(*form.Memo1, "x");
    EXPECT_EQ(Results(), expected + "x");
}

TEST_F(MainWindow, AnEditBoxTakesAPasteOrTextUpToItsFirstLineBreak)
{
    TEdit& name = *Form().edtnev;
    const struct {
        const char* pasted;
        const char* kept;
    } cases[] = {
        { "a\nb", "a" },
        { "a\rb", "a" }, // a lone CR, which a memo's Lines would make a line break
        { "a\r\nb", "a" },
        { "\nb", "" },
        { "Zorp Quell", "Zorp Quell" },
    };
    for (const auto& c : cases) {
        // The box is emptied before each paste, since a paste goes in at the caret and would join
        // the text of the previous case.
        name.SetText("");
        FocusOn(name);
        drive::Paste(name, c.pasted);
        EXPECT_EQ(drive::TextOf(name), c.kept) << c.pasted;
        // The same text set by the program has to be cut in the same way, so no path brings a line
        // break into an edit box.
        name.SetText(c.pasted);
        EXPECT_EQ(drive::TextOf(name), c.kept) << "set to " << c.pasted;
    }
    // Pasted into the middle, the paste is cut and the rest of the box stays.
    name.SetText("");
    FocusOn(name);
    drive::TypeText(name, " Quell");
    drive::PressKey(name, TKey::Home);
    // The paste is cut to "Zorp" and goes in front of " Quell", which makes "Zorp Quell".
    drive::Paste(name, "Zorp\n1990 7 23");
    EXPECT_EQ(drive::TextOf(name), "Zorp Quell");
}

TEST_F(MainWindow, APastedRequestInTheNameBoxStillGivesExactlyTwoLines)
{
    TfrmMain& form = Form();
    FocusOn(*form.edtnev);
    // If the break were kept, the name would spread its result over more than one line and the
    // count below would not be 2.
    drive::Paste(*form.edtnev, "Zorp Quell\n1990 7 23");
    drive::TypeText(*form.edtszul, "1990 7 23");
    drive::Click(*form.Button1);
    EXPECT_EQ(Results(), Lines({ zorpLine, dateLine }));
    EXPECT_EQ(form.Memo1->Lines().Count(), 2);
}

TEST_F(MainWindow, LinesAddCountsRightAfterTheUserEditedTheMemo)
{
    TMemo& memo = *Form().Memo1;
    // Add returns the index of the new line, counted from 0. The box now holds "a" CR LF.
    EXPECT_EQ(memo.Lines().Add("a"), 0);
    FocusOn(memo);
    drive::PressKey(memo, TKey::End, ssCtrl);
    drive::TypeText(memo, "x"); // "a" CR LF "x": two lines, the last unfinished
    EXPECT_EQ(memo.Lines().Add("b"), 2);
    drive::PressKey(memo, TKey::End, ssCtrl);
    drive::PressKey(memo, TKey::Enter); // "b" now ends with a line break
    drive::PressKey(memo, TKey::Enter); // and an empty line follows
    EXPECT_EQ(memo.Lines().Add("c"), 4);
    EXPECT_EQ(memo.Lines().Add("d\r\ne"), 5); // a line with a break of its own
    EXPECT_EQ(memo.Lines().Add("f"), 7);
    EXPECT_EQ(memo.Lines().Count(), 8);
    // After Clear the numbering starts at 0 again, and the added line ends with its break as in a
    // new box.
    memo.Lines().Clear();
    EXPECT_EQ(memo.Lines().Add("g"), 0);
    EXPECT_EQ(Results(), "g\r\n");
}

TEST_F(MainWindow, DecomposedAccentsGiveTheSameLineAsPrecomposed)
{
    TfrmMain& form = Form();
    drive::TypeText(*form.edtnev, "Ko\xCC\x88r"); // o + combining diaeresis
    form.edtszul->SetText("K\xC3\xB6r"); // precomposed ö
    drive::Click(*form.Button1);
    EXPECT_EQ(Results(), Lines({ "K\xC3\xB6r (2)  Total: 2", "K\xC3\xB6r (2)  Total: 2" }));
    // The edit box itself returns the composed letter, so the joining is already done in the box's
    // text and not just in the result line.
    EXPECT_EQ(form.edtnev->Text(), "K\xC3\xB6r");
}

// The shared table's texts give the calculator's lines here too: pasted
// into the name box and set into the date box where they can be, else
// through the button's engine call.
TEST_F(MainWindow, TheSharedTableGivesTheSameLinesAsOnEverySurface)
{
    TfrmMain& form = Form();
    for (const every_surface::SameLineCase& c : every_surface::SameLineCases) {
        // The surfaces are bit flags. A case with both bits is checked twice, directly against the
        // engine and through the form.
        if ((c.surfaces & every_surface::EngineCall) != 0) {
            EXPECT_EQ(BuildResultLine(c.input), c.line) << c.why;
        }
        if ((c.surfaces & every_surface::EditBox) == 0) {
            continue;
        }
        form.Memo1->Lines().Clear();
        form.edtnev->SetText("");
        FocusOn(*form.edtnev);
        drive::Paste(*form.edtnev, c.input);
        // Both boxes get the same text, one by paste and one by SetText, so the same line is
        // expected twice.
        form.edtszul->SetText(c.input);
        drive::Click(*form.Button1);
        EXPECT_EQ(Results(), Lines({ c.line, c.line })) << c.why;
    }
}

TEST_F(MainWindow, UserTextInTheMeaningsBoxStaysThroughCalculationsAndErrorBoxes)
{
    TfrmMain& form = Form();
    FocusOn(*form.Memo2);
    drive::PressKey(*form.Memo2, TKey::End, ssCtrl);
    drive::TypeText(*form.Memo2, "mine");
    const std::string meanings = drive::TextOf(*form.Memo2);
    drive::Click(*form.Button1);
    // Replaces the form's own handler, so the next click calculates nothing and ends in an error
    // box.
    form.Button1->OnClick = [](TObject*) { throw std::runtime_error("boom"); };
    ASSERT_TRUE(drive::CloseMessageBoxOpenedBy([&form] { drive::Click(*form.Button1); }));
    drive::ProcessEvents();
    // The window has lost the focus to the box and got it back. If that filled the meanings box
    // again, the typed "mine" would be gone.
    FocusOn(*form.edtnev);
    EXPECT_EQ(drive::TextOf(*form.Memo2), meanings);
}

TEST_F(MainWindow, AnExceptionFromAHandlerIsReportedAndTheLoopGoesOn)
{
    TfrmMain& form = Form();
    TypeExample();
    // A handler that appends its first line and then fails.
    form.Button1->OnClick = [&form](TObject*) {
        // Added before the throw, to show below that the error takes back nothing the handler has
        // already done.
        form.Memo1->Lines().Add("first");
        throw std::runtime_error("Could not finish");
    };
    // The driver clicks, closes the box that this opens and returns what it showed; the result is
    // empty if no box came.
    const auto box = drive::CloseMessageBoxOpenedBy([&form] { drive::Click(*form.Button1); });
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->caption, Application->Title());
    // The full stop is not in the message but added for display; the test after this one checks
    // when that happens.
    EXPECT_EQ(box->text, "Could not finish.");
    EXPECT_TRUE(box->errorIcon);
    EXPECT_EQ(box->buttons, std::vector<std::string> { "OK" });
    EXPECT_EQ(Results(), "first\r\n");

    // The window takes input again once the box is closed.
    form.Button1->OnClick = [&form](TObject* sender) { form.Button1Click(sender); };
    // Enter reaches the button through the form's default button handling, and the text typed at
    // the start is still in the edit boxes, so the usual two lines follow "first".
    FocusOn(*form.edtszul);
    drive::PressKey(*form.edtszul, TKey::Enter);
    EXPECT_EQ(Results(), "first\r\n" + Lines({ zorpLine, dateLine }));
}

TEST_F(MainWindow, ErrorTextGetsAFullStopOnlyWhenItSortsAfterOne)
{
    TfrmMain& form = Form();
    const struct {
        const char* message;
        const char* shown;
    } cases[]
        = { { "Failed.", "Failed." }, { "Failed!", "Failed!" }, { "K\xC3\xB6r", "K\xC3\xB6r." } };
    // The last byte decides. "!" (0x21) sorts before "." (0x2E) and stays as it is, "." does not
    // sort after itself, and "r" (0x72) does, so "Kör" becomes "Kör.".
    for (const auto& c : cases) {
        const std::string message = c.message;
        form.Button1->OnClick = [message](TObject*) { throw std::runtime_error(message); };
        const auto box = drive::CloseMessageBoxOpenedBy([&form] { drive::Click(*form.Button1); });
        ASSERT_TRUE(box.has_value()) << c.message;
        EXPECT_EQ(box->text, c.shown);
    }
}

TEST_F(MainWindow, TheSilentExceptionShowsNoBox)
{
    TfrmMain& form = Form();
    form.Button1->OnClick = [](TObject*) { throw EAbort(); };
    // A box would make the optional non-empty. EAbort ends the handler without any message to the
    // user.
    EXPECT_FALSE(drive::CloseMessageBoxOpenedBy([&form] { drive::Click(*form.Button1); }));
}

// A form whose layout the test gives.
class TTestForm : public TForm {
public:
    TTestForm(std::string_view layout, const TFormBindings& bindings)
    {
        // Loading happens in the constructor, so a layout error leaves it as an exception and no
        // form comes into being.
        LoadLayout(layout, bindings);
    }
};

TEST(FormLayout, UnknownClassSettingHandlerOrFieldIsALayoutError)
{
    drive::InitTestApplication();
    TEdit* edit = nullptr;
    TMemo* wrongClass = nullptr;
    const TNotifyEvent none = [](TObject*) {};
    // Each layout opens with a valid form header and has one thing wrong. In the third, for
    // instance, a handler is bound, but under a name other than the one the layout asks for.
    const struct {
        const char* layout;
        TFormBindings bindings;
        const char* reason;
    } cases[] = {
        { "[F: TF]\n[X: TNoSuchControl]", {}, "unknown class" },
        { "[F: TF]\n[E: TEdit]\nColour = clWindow", {}, "unknown setting" },
        { "[F: TF]\n[B: TButton]\nOnClick = Missing", TFormBindings().Handler("Other", none),
            "unknown handler" },
        { "[F: TF]\n[E: TEdit]", TFormBindings().Field("Nowhere", edit), "field without control" },
        { "[F: TF]\n[E: TEdit]", TFormBindings().Field("E", wrongClass), "field of other class" },
    };
    for (const auto& c : cases) {
        EXPECT_THROW(TTestForm(c.layout, c.bindings), ELayoutError) << c.reason;
    }
    // The counterpart to the last case: the same layout and field name, now with a pointer of the
    // matching class, loads and sets edit to the control.
    TTestForm fine("[F: TF]\n[E: TEdit]", TFormBindings().Field("E", edit));
    EXPECT_EQ(edit, fine.FindControl("E"));
}

TEST(CancelButton, EscapeClicksTheCancelButtonButEnterDoesNot)
{
    drive::InitTestApplication();
    int cancels = 0;
    TEdit* edit = nullptr;
    TFormBindings bindings;
    // Field ties a control's name to the pointer that loading fills, and Handler ties the name
    // used by OnClick to a function. Both must be in the bindings before the form is constructed
    // from them.
    bindings.Field("Edit1", edit).Handler("Cancel1Click", [&cancels](TObject*) { ++cancels; });
    TTestForm form(
        "[frmTest: TfrmTest]\nWidth = 300\nHeight = 200\n"
        "[Edit1: TEdit]\nTabOrder = 0\n"
        "[Cancel1: TButton]\nCaption = \"Cancel\"\nCancel = True\nOnClick = Cancel1Click\n",
        bindings);
    ASSERT_TRUE(drive::ShowAndWaitActive(form));
    ASSERT_TRUE(edit->Focused());
    drive::PressKey(*edit, TKey::Escape);
    EXPECT_EQ(cancels, 1);
    drive::PressKey(*edit, TKey::Enter); // a cancel button is no default button
    // Escape with Shift does not count as the cancel key, so the count stays at 1 after both keys.
    drive::PressKey(*edit, TKey::Escape, ssShift);
    EXPECT_EQ(cancels, 1);
}

class TBrokenForm : public TForm {
public:
    // Names an unknown control class, so constructing this form fails each time.
    TBrokenForm() { LoadLayout("[frmBroken: TBrokenForm]\n[Box: TNoSuchControl]", {}); }
};

TEST(StartUp, ALayoutErrorEndsTheProcessWithApplicationErrorAndExitCode1)
{
    // With this style the child process runs the test program afresh up to this test, instead of
    // carrying on from a fork of a process in which a toolkit may have started threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process; the parent checks its exit code and matches the pattern
    // against its stderr. The driver closes the error box, so the child does not wait for a user,
    // and exit(0) turns a start that wrongly goes on into a failed check.
    EXPECT_EXIT(
        {
            drive::InitTestApplication();
            TBrokenForm* reference = nullptr;
            (void)drive::CloseMessageBoxOpenedBy(
                [&reference] { Application->CreateForm(reference); });
            std::exit(0); // not reached
        },
        ::testing::ExitedWithCode(1), "Application Error\n.*unknown control class TNoSuchControl");
}

} // namespace
} // namespace kelvora
