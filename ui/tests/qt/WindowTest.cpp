// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// What the main window must do that only shows in Qt's own terms: sizes and
// places, painting, palettes, the toolkit's start-up and arguments. The
// window's behaviour for a user is in ui/tests/MainWindowTest.cpp.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTranslator>

#include "components/TestDriver.h"
#include "components/core/Scaling.h"
#include "components/qt/TestAccess.h"
#include "ui/UKelvora.h"
#include "ui/tests/MainFormTest.h"
#include "ui/tests/ResultLines.h"

namespace kelvora {
namespace {

using qt::test::WindowOf;
template <class W> W* WidgetOf(const TControl* control)
{
    return static_cast<W*>(qt::test::WidgetOf(*control));
}

// Runs a shell command; its exit code and what it wrote to stdout and stderr.
std::pair<int, std::string> RunCommand(const std::string& command)
{
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return { -1, output };
    }
    std::array<char, 4096> buffer {};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        output += buffer.data();
    }
    const int status = pclose(pipe);
    return { WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), output };
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) {
        return a.width() * a.height();
    }
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            count += first.pixel(x, y) != second.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

// The tests of the suite ChildProcess are the bodies of child processes that
// other tests start with this variable set, under conditions that the test
// process itself cannot have (another executable name, another screen);
// ctest does not run them by themselves.
constexpr const char* childProcess = "KELVORA_CHILD_PROCESS";

bool IsChildProcess()
{
    return std::getenv(childProcess) != nullptr;
}

// Runs ChildProcess.test in a child process of this test executable, with
// environment (what env(1) takes before a command) set for it; whether it
// passed, and what it wrote.
std::pair<bool, std::string> RunChildTest(const std::string& environment, const char* test)
{
    const auto [code, output] = RunCommand(std::string(childProcess) + "=1 env " + environment
        + " /proc/" + std::to_string(QCoreApplication::applicationPid())
        + "/exe --gtest_filter=ChildProcess." + test);
    return { code == 0 && output.find("[  PASSED  ] 1 test") != std::string::npos, output };
}

// The rectangle in which an edit box draws its text, as QLineEdit paints:
// the style's contents rectangle less the box's text margins.
QRect TextRectOf(const QLineEdit& edit)
{
    // initStyleOption is protected; a pointer to it, taken where it is
    // public, calls it on any QLineEdit.
    struct Exposed : QLineEdit {
        using QLineEdit::initStyleOption;
    };
    QStyleOptionFrame option;
    (edit.*&Exposed::initStyleOption)(&option);
    return edit.style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
        .marginsRemoved(edit.textMargins());
}

using QtWindow = MainFormTest;

TEST_F(QtWindow, OuterSizeIs570By352AndCentredOnThePrimaryScreen)
{
    const QWidget* window = WindowOf(Form());
    EXPECT_EQ(window->frameGeometry().size(), QSize(570, 352));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(window->frameGeometry().topLeft(),
        QPoint(screen.x() + (screen.width() - 570) / 2, screen.y() + (screen.height() - 352) / 2));
    EXPECT_EQ(window->windowTitle(), "Kelvora");
}

TEST_F(QtWindow, ControlsSitWhereTheLayoutPutsThemAndStayOnResizeAndMaximise)
{
    TfrmMain& form = Form();
    const struct {
        const TControl* control;
        QRect place; // left, top, width and height from the layout
        bool fixedHeight;
    } cases[] = {
        { form.edtnev, { 8, 24, 265, 21 }, false }, // AutoSize: the height follows the font
        { form.edtszul, { 8, 64, 121, 21 }, false },
        { form.Memo1, { 8, 96, 265, 217 }, true },
        { form.Button1, { 136, 65, 135, 19 }, true },
        { form.Memo2, { 288, 8, 265, 305 }, true },
    };
    std::vector<QRect> before;
    for (const auto& c : cases) {
        const QRect actual = qt::test::WidgetOf(*c.control)->geometry();
        EXPECT_EQ(actual.topLeft(), c.place.topLeft()) << c.control->Name();
        EXPECT_EQ(actual.width(), c.place.width()) << c.control->Name();
        if (c.fixedHeight) {
            EXPECT_EQ(actual.height(), c.place.height()) << c.control->Name();
        }
        before.push_back(actual);
    }
    EXPECT_EQ(form.Label1->Left(), 8);
    EXPECT_EQ(form.Label2->Top(), 48);

    QWidget* window = WindowOf(form);
    window->resize(900, 700);
    drive::ProcessEvents();
    window->showMaximized();
    drive::ProcessEvents();
    window->resize(300, 200);
    drive::ProcessEvents();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(qt::test::WidgetOf(*cases[i].control)->geometry(), before[i])
            << cases[i].control->Name();
    }
}

TEST(QtStyles, UnderEveryStyleNoControlsOverlapAndEditBoxesShowTheirTextWhole)
{
    // The styles' own padding differs by many pixels (Adwaita's edit box
    // asks for 36); the stored layout has room for the text and a frame.
    drive::InitTestApplication();
    const QStringList styles = QStyleFactory::keys();
    ASSERT_FALSE(styles.isEmpty());
    for (const QString& key : styles) {
        SCOPED_TRACE(key.toStdString());
        QApplication::setStyle(key);
        TfrmMain form;
        ASSERT_TRUE(drive::ShowAndWaitActive(form));
        const auto controls = qt::test::ControlsOf(form);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const QWidget* widget = qt::test::WidgetOf(*controls[i]);
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const QWidget* other = qt::test::WidgetOf(*controls[j]);
                EXPECT_FALSE(widget->geometry().intersects(other->geometry()))
                    << controls[i]->Name() << " and " << controls[j]->Name();
            }
        }
        for (const TEdit* box : { form.edtnev, form.edtszul }) {
            const auto* edit = WidgetOf<QLineEdit>(box);
            const QRect text = TextRectOf(*edit);
            EXPECT_TRUE(edit->rect().contains(text)) << box->Name();
            EXPECT_GE(text.height(), edit->fontMetrics().height()) << box->Name();
        }
    }
}

TEST_F(QtWindow, MemosWrapAtTheirWidthWithoutScrollBarsAndStayEditable)
{
    for (const TMemo* memo : { Form().Memo1, Form().Memo2 }) {
        auto* edit = WidgetOf<QPlainTextEdit>(memo);
        EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        EXPECT_FALSE(edit->isReadOnly());
        EXPECT_TRUE(edit->tabChangesFocus());
    }
    auto* results = WidgetOf<QPlainTextEdit>(Form().Memo1);
    Form().Memo1->Lines().Add(std::string(300, 'W') + " and some words to wrap");
    drive::ProcessEvents();
    EXPECT_GT(results->document()->firstBlock().layout()->lineCount(), 2);
    EXPECT_EQ(results->horizontalScrollBar()->maximum(), 0);
}

TEST_F(QtWindow, ShiftEnterInAMemoInsertsAParagraphNotALineSeparator)
{
    TMemo& memo = *Form().Memo1;
    memo.SetFocus();
    drive::TypeText(memo, "a");
    drive::PressKey(memo, drive::TKey::Enter, drive::ssShift);
    drive::TypeText(memo, "b");
    auto* edit = WidgetOf<QPlainTextEdit>(&memo);
    EXPECT_FALSE(edit->document()->toRawText().contains(QChar::LineSeparator));
    EXPECT_EQ(edit->document()->blockCount(), 2);
}

TEST_F(QtWindow, AnAppendedLineCannotBeUndoneButLaterTypingCan)
{
    TMemo& memo = *Form().Memo1;
    auto* edit = WidgetOf<QPlainTextEdit>(&memo);
    memo.SetFocus();
    drive::TypeText(memo, "typed");
    ASSERT_TRUE(edit->document()->isUndoAvailable());
    memo.Lines().Add("line");
    EXPECT_FALSE(edit->document()->isUndoAvailable());
    drive::TypeText(memo, "x");
    EXPECT_TRUE(edit->document()->isUndoAvailable());
    edit->undo();
    EXPECT_EQ(memo.Lines().Text(), "typed\r\nline");
}

TEST_F(QtWindow, CopyingAResultLineKeepsItsNoBreakSpace)
{
    TfrmMain& form = Form();
    form.edtnev->SetText("Zorp\xC2\xA0Quell"); // one word: U+00A0 does not split it
    drive::Click(*form.Button1);
    const std::string line = BuildResultLine("Zorp\xC2\xA0Quell");
    ASSERT_EQ(drive::TextOf(*form.Memo1).substr(0, line.size()), line);

    auto* memo = WidgetOf<QPlainTextEdit>(form.Memo1);
    memo->setFocus();
    QTextCursor cursor(memo->document()->firstBlock());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), line);

    // Pasted back, it is still the one word it was.
    form.edtnev->SetText("");
    drive::Paste(*form.edtnev, line.substr(0, line.find(' ')));
    EXPECT_EQ(form.edtnev->Text(), "Zorp\xC2\xA0Quell");
}

TEST_F(QtWindow, MemosWrapAsQtWouldButBreakAWordLongerThanALineAnywhere)
{
    // A word of a few thousand letters is still quick for Qt's own wrapping,
    // whose lines the memo must make: at word boundaries where a word fits,
    // anywhere inside a word that does not.
    const std::string word(3000, 'W');
    const std::string text = "Zorp Quell " + word + " and some words " + word + "x y";
    TMemo& memo = *Form().Memo1;
    memo.Lines().Add(text);
    auto* edit = WidgetOf<QPlainTextEdit>(&memo);
    const QTextBlock block = edit->document()->firstBlock();
    edit->document()->documentLayout()->blockBoundingRect(block);
    const QTextLayout& laidOut = *block.layout();
    ASSERT_GT(laidOut.lineCount(), 20);

    QTextLayout reference(block.text(), edit->document()->defaultFont());
    QTextOption option = edit->document()->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    reference.setTextOption(option);
    reference.beginLayout();
    for (QTextLine line = reference.createLine(); line.isValid(); line = reference.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(laidOut.lineAt(0).width());
    }
    reference.endLayout();
    ASSERT_EQ(laidOut.lineCount(), reference.lineCount());
    for (int i = 0; i < reference.lineCount(); ++i) {
        EXPECT_EQ(laidOut.lineAt(i).textStart(), reference.lineAt(i).textStart()) << "line " << i;
    }
    EXPECT_EQ(block.lineCount(), laidOut.lineCount());
    EXPECT_EQ(edit->horizontalScrollBar()->maximum(), 0);
}

// Pastes the clipboard into edit by one of the ways a user can.
enum class TPasteWay { CtrlV, ShiftInsert, ContextMenu };

void PasteBy(TPasteWay way, QLineEdit& edit)
{
    switch (way) {
    case TPasteWay::CtrlV:
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case TPasteWay::ShiftInsert:
        QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case TPasteWay::ContextMenu: {
        QContextMenuEvent menuEvent(
            QContextMenuEvent::Keyboard, QPoint(2, 2), edit.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&edit, &menuEvent);
        drive::ProcessEvents();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(QLineEdit::tr("&Paste"))) {
                paste = action;
            }
        }
        ASSERT_NE(paste, nullptr);
        ASSERT_TRUE(paste->isEnabled());
        paste->trigger();
        menu->close();
        break;
    }
    }
    drive::ProcessEvents();
}

TEST_F(QtWindow, ACutPasteIsUndoneAndRedoneAsAnyPaste)
{
    // Each script is run twice: with a clipboard whose text the one-line rule
    // cuts, and with just the part that it keeps, which Qt pastes as it is
    // (by Ctrl+V: Qt's menu offers no paste of an empty clipboard). The box
    // must go through the same texts both times.
    const struct {
        const char* name;
        const char* before; // set, which leaves nothing to undo
        const char* typed; // typed at the end before the paste
        bool selectTyped;
        const char* pasted;
    } cases[] = {
        { "after set text", "Ab", "", false, "Zorp\nQuell" },
        { "right after typing", "", "Zorp ", false, "Quell\r\n1990 7 23" },
        { "over a selection", "Zorp ", "Xyz", true, "Quell\rX" },
        { "nothing kept, over a selection", "Zorp", " Xyz", true, "\nQuell" },
    };
    const TPasteWay ways[] = { TPasteWay::CtrlV, TPasteWay::ShiftInsert, TPasteWay::ContextMenu };
    auto* edit = WidgetOf<QLineEdit>(Form().edtnev);
    const auto run = [edit](const auto& c, TPasteWay way, const QString& clipboard) {
        std::vector<std::string> texts;
        const auto seen = [edit, &texts] { texts.push_back(edit->text().toStdString()); };
        edit->setFocus();
        edit->setText(QString::fromUtf8(c.before));
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        if (c.selectTyped) {
            edit->setSelection(
                static_cast<int>(std::strlen(c.before)), static_cast<int>(std::strlen(c.typed)));
        }
        QGuiApplication::clipboard()->setText(clipboard);
        PasteBy(way, *edit);
        seen();
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        seen();
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        seen();
        // Typing after the paste is a step of its own.
        QTest::keyClicks(edit, QStringLiteral("!"));
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        seen();
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        seen();
        return texts;
    };
    for (const auto& c : cases) {
        for (const TPasteWay way : ways) {
            SCOPED_TRACE(std::string(c.name) + ", way " + std::to_string(static_cast<int>(way)));
            const QString pasted = QString::fromUtf8(c.pasted);
            const QString kept
                = pasted.left(pasted.indexOf(QRegularExpression(QStringLiteral("[\r\n]"))));
            const std::vector<std::string> cut = run(c, way, pasted);
            const std::vector<std::string> plain = run(c, TPasteWay::CtrlV, kept);
            EXPECT_EQ(cut, plain);
            ASSERT_EQ(cut.size(), 5U);
            EXPECT_EQ(cut[0].find_first_of("\r\n"), std::string::npos);
            EXPECT_NE(cut[1], cut[0]); // the paste is undone
        }
    }
    // As a user meets it: the paste is cut, and Ctrl+Z brings back the text.
    edit->setText(QStringLiteral("Ab"));
    QGuiApplication::clipboard()->setText(QStringLiteral("Zorp\nQuell"));
    PasteBy(TPasteWay::CtrlV, *edit);
    EXPECT_EQ(edit->text(), QStringLiteral("AbZorp"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("Ab"));
}

// Drops text onto edit at its right end, past its text, as a drop from
// another application would: with copy and move both offered and, as Shift
// asks, move proposed. The drag from a memo proposes a move too.
Qt::DropAction DropOnto(QLineEdit& edit, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPointF point(edit.width() - 3, edit.height() / 2.);
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(point.toPoint(), offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(&edit, &enter);
    QDragMoveEvent move(point.toPoint(), offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(&edit, &move);
    QDropEvent drop(point, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(&edit, &drop);
    drive::ProcessEvents();
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

TEST_F(QtWindow, EditBoxesHoldAtMost32767CharactersAndMemosAreUnlimited)
{
    // The system edit controls' own limit; the one-line cut comes first.
    // A long text shows as its length and its last characters.
    const auto shown = [](const QString& text) {
        return std::to_string(text.size()) + " characters ending " + text.right(6).toStdString();
    };
    const QString full(32767, u'a');
    const QString longer(40000, u'a');
    auto* edit = WidgetOf<QLineEdit>(Form().edtnev);
    EXPECT_EQ(edit->maxLength(), 32767);
    const struct {
        const char* name;
        QString text;
        QString kept;
    } cases[] = {
        { "longer", longer, full },
        { "line break past the limit", longer + QStringLiteral("\nQuell"), full },
        { "line break before the limit", QStringLiteral("Zorp\n") + longer,
            QStringLiteral("Zorp") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Form().edtnev->SetText(c.text.toStdString());
        EXPECT_EQ(shown(edit->text()), shown(c.kept)) << "set";
        edit->clear();
        edit->setFocus();
        QGuiApplication::clipboard()->setText(c.text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(shown(edit->text()), shown(c.kept)) << "pasted";
        edit->clear();
        DropOnto(*edit, c.text);
        EXPECT_EQ(shown(edit->text()), shown(c.kept)) << "dropped";
    }
    // A full box takes no more typing.
    edit->setText(full);
    QTest::keyClicks(edit, QStringLiteral("234"));
    EXPECT_EQ(shown(edit->text()), shown(full));

    Form().Memo1->Lines().Add(longer.toStdString());
    EXPECT_EQ(Form().Memo1->Lines().Text(), longer.toStdString() + "\r\n");
}

TEST_F(QtWindow, ADropIntoAnEditBoxIsACopyOfItsFirstLineUndoneInOneStep)
{
    auto* edit = WidgetOf<QLineEdit>(Form().edtnev);
    const struct {
        const char* name;
        QString dropped;
        QString after; // dropped onto "Ab", at its end
    } cases[] = {
        { "one line", QStringLiteral("Zorp Quell"), QStringLiteral("AbZorp Quell") },
        { "LF", QStringLiteral("Zorp (3)  Total: 3\nQuell (4)  Total: 4\n"),
            QStringLiteral("AbZorp (3)  Total: 3") },
        { "CR LF", QStringLiteral("Zorp\r\nQuell"), QStringLiteral("AbZorp") },
        { "line separator", QStringLiteral("Zorp\u2028Quell"), QStringLiteral("AbZorp") },
        { "paragraph separator", QStringLiteral("Zorp\u2029Quell"), QStringLiteral("AbZorp") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        edit->setFocus();
        edit->setText(QStringLiteral("Ab"));
        QTest::keyClicks(edit, QStringLiteral("c"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        // The source keeps its text: the drop is a copy.
        EXPECT_EQ(DropOnto(*edit, c.dropped), Qt::CopyAction);
        EXPECT_EQ(edit->text().toStdString(), c.after.toStdString());
        // One step undoes the drop, the next the typing before it.
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit->text().toStdString(), "Ab");
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(edit->text().toStdString(), c.after.toStdString());
    }
}

TEST_F(QtWindow, LineAndParagraphSeparatorsEndTheLineInAnEditBox)
{
    auto* edit = WidgetOf<QLineEdit>(Form().edtnev);
    for (const char16_t separator : { u'\u2028', u'\u2029' }) {
        SCOPED_TRACE(static_cast<int>(separator));
        const QString text = QStringLiteral("Zorp") + QChar(separator) + QStringLiteral("Quell");
        Form().edtnev->SetText(text.toStdString());
        EXPECT_EQ(edit->text().toStdString(), "Zorp") << "set";
        edit->clear();
        edit->setFocus();
        drive::TypeText(*Form().edtnev, text.toStdString());
        EXPECT_EQ(edit->text().toStdString(), "ZorpQuell") << "typed";
        edit->clear();
        drive::Paste(*Form().edtnev, text.toStdString());
        EXPECT_EQ(edit->text().toStdString(), "Zorp") << "pasted";
    }
}

TEST_F(QtWindow, ALeadingByteOrderMarkIsKeptInBoxesAndResultLines)
{
    // U+FEFF is a character of the text like any other: a word of value 0.
    const std::string bom = "\xEF\xBB\xBF";
    TfrmMain& form = Form();
    form.edtnev->SetText(bom + " FJYb9aqmBb");
    EXPECT_EQ(form.edtnev->Text(), bom + " FJYb9aqmBb");
    EXPECT_EQ(WidgetOf<QLineEdit>(form.edtnev)->text().front(), QChar(0xFEFF));
    form.edtszul->SetText("");
    drive::TypeText(*form.edtszul, bom + "1990");
    EXPECT_EQ(form.edtszul->Text(), bom + "1990");
    drive::Click(*form.Button1);
    const std::string nameLine = BuildResultLine(bom + " FJYb9aqmBb");
    ASSERT_EQ(nameLine.substr(0, 7), bom + " (0)");
    EXPECT_EQ(
        form.Memo1->Lines().Text(), nameLine + "\r\n" + BuildResultLine(bom + "1990") + "\r\n");
}

TEST_F(QtWindow, ABoxWithoutTheFocusShowsNoSelection)
{
    TfrmMain& form = Form();
    form.edtszul->SetText("1990 7 23");
    auto* edit = WidgetOf<QLineEdit>(form.edtszul);
    auto* memo = WidgetOf<QPlainTextEdit>(form.Memo2);
    form.edtnev->SetFocus();
    drive::ProcessEvents();

    // The caret's place may change a pixel or two; a painted selection
    // changes hundreds.
    const QImage editPlain = edit->grab().toImage();
    const QImage memoPlain = memo->viewport()->grab().toImage();
    edit->selectAll();
    memo->selectAll();
    drive::ProcessEvents();
    ASSERT_TRUE(edit->hasSelectedText());
    EXPECT_LT(DifferingPixels(edit->grab().toImage(), editPlain), 5);
    EXPECT_LT(DifferingPixels(memo->viewport()->grab().toImage(), memoPlain), 5);

    // With the focus the selection shows.
    edit->setFocus();
    drive::ProcessEvents();
    edit->selectAll();
    EXPECT_GT(DifferingPixels(edit->grab().toImage(), editPlain), 100);
}

TEST_F(QtWindow, OnActivateRunsOnceNotOnOtherWindowsOrMinimising)
{
    int activations = 0;
    Form().OnActivate = [&activations](TObject*) { ++activations; };
    QWidget* window = WindowOf(Form());

    QWidget other;
    auto* otherEdit = new QLineEdit(&other);
    otherEdit->setFocus();
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->showMinimized();
    drive::ProcessEvents();
    window->showNormal();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(activations, 0);

    // A new form is another form: it gets its own.
    TfrmMain second;
    second.OnActivate = [&activations](TObject*) { ++activations; };
    ASSERT_TRUE(drive::ShowAndWaitActive(second));
    EXPECT_EQ(activations, 1);
}

TEST_F(QtWindow, FollowsTheDesktopPaletteDarkThemesIncluded)
{
    const QPalette original = QApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x24));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Base, QColor(0x10, 0x10, 0x14));
    dark.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
    QApplication::setPalette(dark);
    drive::ProcessEvents();
    const QWidget* window = WindowOf(Form());
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0x20, 0x20, 0x24));
    EXPECT_EQ(window->backgroundRole(), QPalette::Window);
    EXPECT_EQ(window->foregroundRole(), QPalette::WindowText);
    EXPECT_TRUE(window->autoFillBackground());
    auto* memo = WidgetOf<QPlainTextEdit>(Form().Memo1);
    EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(0x10, 0x10, 0x14));
    // The hidden selection follows the new palette too.
    auto* edit = WidgetOf<QLineEdit>(Form().edtszul);
    EXPECT_EQ(edit->palette().color(QPalette::Highlight), QColor(0x10, 0x10, 0x14));
    QApplication::setPalette(original);
}

TEST_F(QtWindow, BoxesCarryAccessibleNamesAndLabelsTakeNoFocus)
{
    TfrmMain& form = Form();
    EXPECT_EQ(WidgetOf<QWidget>(form.edtnev)->accessibleName(), QStringLiteral("Név"));
    EXPECT_EQ(WidgetOf<QWidget>(form.edtszul)->accessibleName(),
        QStringLiteral("Születési dátum (1990 7 23)"));
    EXPECT_EQ(WidgetOf<QWidget>(form.Memo1)->accessibleName(), QStringLiteral("Eredmények"));
    EXPECT_EQ(WidgetOf<QWidget>(form.Memo2)->accessibleName(), QStringLiteral("Számok jelentése"));
    for (const TLabel* label : { form.Label1, form.Label2 }) {
        auto* widget = WidgetOf<QLabel>(label);
        EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(widget->textFormat(), Qt::PlainText);
    }
}

TEST_F(QtWindow, ScreenReadersSeeEachEditBoxLabelledByTheLabelAboveIt)
{
    TfrmMain& form = Form();
    const struct {
        const TLabel* label;
        const TEdit* box;
    } cases[] = { { form.Label1, form.edtnev }, { form.Label2, form.edtszul } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->Name());
        auto* label = WidgetOf<QLabel>(c.label);
        auto* box = WidgetOf<QWidget>(c.box);
        EXPECT_EQ(label->buddy(), box);
        QAccessibleInterface* boxInterface = QAccessible::queryAccessibleInterface(box);
        QAccessibleInterface* labelInterface = QAccessible::queryAccessibleInterface(label);
        ASSERT_NE(boxInterface, nullptr);
        ASSERT_NE(labelInterface, nullptr);
        // Each relation names the other side: the box's label, the label's box.
        const auto labels = boxInterface->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.front().first->object(), label);
        const auto labelled = labelInterface->relations(QAccessible::Labelled);
        ASSERT_EQ(labelled.size(), 1);
        EXPECT_EQ(labelled.front().first->object(), box);
        // No caption has an &, so the buddy brings no shortcut.
        EXPECT_FALSE(label->text().contains(u'&'));
    }
    // The memos have names of their own and no label.
    for (const TMemo* memo : { form.Memo1, form.Memo2 }) {
        QAccessibleInterface* memoInterface
            = QAccessible::queryAccessibleInterface(WidgetOf<QWidget>(memo));
        ASSERT_NE(memoInterface, nullptr);
        EXPECT_TRUE(memoInterface->relations(QAccessible::Label).isEmpty()) << memo->Name();
    }
}

TEST_F(QtWindow, TheNewLinesAreReadByTabTabCtrlEndAndUpAsTheManualSays)
{
    // No announcement reaches a screen reader; the keys the README and
    // kelvora(1) give must put the caret on the new lines, the date's first.
    TfrmMain& form = Form();
    form.Memo1->Lines().Add("an older line");
    drive::TypeText(*form.edtnev, "Zorp Quell");
    form.edtszul->SetText("1990 7 23");
    drive::PressKey(*form.edtnev, drive::TKey::Enter);
    const struct {
        TControl* from;
        int tabs;
    } cases[] = { { form.edtnev, 2 }, { form.edtszul, 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from->Name());
        c.from->SetFocus();
        drive::ProcessEvents();
        for (int i = 0; i < c.tabs; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        auto* memo = WidgetOf<QPlainTextEdit>(form.Memo1);
        ASSERT_EQ(QApplication::focusWidget(), memo);
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Up);
        EXPECT_EQ(memo->textCursor().block().text().toStdString(), BuildResultLine("1990 7 23"));
        QTest::keyClick(memo, Qt::Key_Up);
        EXPECT_EQ(memo->textCursor().block().text().toStdString(), BuildResultLine("Zorp Quell"));
    }
}

TEST_F(QtWindow, ButtonIsDrawnAsTheDefaultButton)
{
    auto* button = WidgetOf<QPushButton>(Form().Button1);
    EXPECT_TRUE(button->isDefault());
    EXPECT_FALSE(button->autoDefault());
    EXPECT_EQ(button->text(), "Kelvora");
}

TEST_F(QtWindow, FontIsMsSansSerifAt11PixelsOrTheSystemSansSerif)
{
    const QFont font = WindowOf(Form())->font();
    const QString expected = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))
        ? QStringLiteral("MS Sans Serif")
        : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    EXPECT_EQ(font.family(), expected);
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_FALSE(font.bold());
    EXPECT_EQ(WidgetOf<QWidget>(Form().Memo1)->font(), font); // inherited
}

TEST_F(QtWindow, WindowShowsTheEmbeddedMainIconAtEverySize)
{
    // The 32 x 32 picture and the renders of the same drawing in rgba/, so
    // that a desktop at 2x draws a 64 x 64 one rather than a scaled 32.
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : { 16, 20, 24, 32, 40, 48, 64, 128, 256 }) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    }
    EXPECT_EQ(icon.pixmap(QSize(64, 64)).size(), QSize(64, 64));
    EXPECT_FALSE(WindowOf(Form())->windowIcon().isNull());
}

TEST_F(QtWindow, ScreenReadersSeeTheWindowAsAMainWindow)
{
    // AT-SPI reports QAccessible::Window as a frame, whose title a screen
    // reader's title command reads; a plain QWidget would be a filler.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(WindowOf(Form()));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Kelvora"));
}

TEST(QtApplication, HandsNoCommandLineArgumentsToQt)
{
    drive::InitTestApplication();
    // ctest starts this test with --gtest_filter; Qt sees only the name.
    EXPECT_EQ(QCoreApplication::arguments().size(), 1);
}

TEST(QtApplication, TitleFollowsTheExecutableFileName)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path()
        / ("kelvora-title-" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(dir);
    const auto copy = dir / "KELVORA.UI.TESTS";
    std::filesystem::copy_file("/proc/self/exe", copy);
    const auto [code, output] = RunCommand(std::string(childProcess) + "=1 " + copy.string()
        + " --gtest_filter=ChildProcess.PrintsTitle");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("title=[Kelvora]"), std::string::npos) << output;
}

// The body of TitleFollowsTheExecutableFileName's child process.
TEST(ChildProcess, PrintsTitle)
{
    if (!IsChildProcess()) {
        GTEST_SKIP() << "the body of another test's child process";
    }
    std::printf("title=[%s]\n", Application->Title().c_str());
}

TEST(QtApplication, OnAScreenOfOtherPixelsPerInchFontAndControlsScaleButNotTheWindow)
{
    // Qt's own high-DPI scaling is turned off so that the screen reports
    // 144 pixels per inch to the layer, as a desktop set to 150 % does.
    const auto [passed, output] = RunChildTest(
        "QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=144 QT_QPA_PLATFORM=offscreen", "ScalesTheLayout");
    EXPECT_TRUE(passed) << output;
}

// The body of OnAScreenOfOtherPixelsPerInchFontAndControlsScaleButNotTheWindow's
// child process.
TEST(ChildProcess, ScalesTheLayout)
{
    if (!IsChildProcess()) {
        GTEST_SKIP() << "the body of another test's child process";
    }
    drive::InitTestApplication();
    ASSERT_EQ(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()), 144);
    TfrmMain form;
    ASSERT_TRUE(drive::ShowAndWaitActive(form));
    const QFont font = WindowOf(form)->font();
    EXPECT_EQ(font.pixelSize(), 17); // 11 * 144 / 96 = 16.5, rounded away from zero
    const int textHeight = QFontMetrics(font).height();
    EXPECT_GT(textHeight, 13);
    const auto scaled
        = [textHeight](int value) { return rules::ScaledExtent(value, textHeight, 13); };
    EXPECT_EQ(form.Memo2->Left(), scaled(288));
    EXPECT_EQ(form.Memo2->Top(), scaled(8));
    EXPECT_EQ(form.Memo2->Width(), scaled(265));
    EXPECT_EQ(form.Memo2->Height(), scaled(305));
    EXPECT_EQ(form.Button1->Left(), scaled(136));
    EXPECT_EQ(form.edtszul->Width(), scaled(121));
    EXPECT_EQ(WindowOf(form)->frameGeometry().size(), QSize(570, 352));
}

TEST(QtApplication, NoDisplayEndsWithApplicationErrorNamingTheDisplayTriedAndExitCode1)
{
    const struct {
        const char* environment;
        const char* message;
    } cases[] = {
        { "-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb",
            "No display could be reached. Tried no X display: DISPLAY is not set." },
        { "-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE DISPLAY=:4077",
            "No display could be reached. Tried the X display \":4077\"." },
        { "-u DISPLAY WAYLAND_DISPLAY=kelvora-none QT_QPA_PLATFORM=wayland",
            "No display could be reached. Tried the Wayland display \"kelvora-none\"." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        const auto [code, output]
            = RunCommand(std::string("env ") + c.environment + " " KELVORA_PROGRAM " </dev/null");
        EXPECT_EQ(code, 1) << output;
        EXPECT_NE(
            output.find(std::string("Application Error\n") + c.message + "\n"), std::string::npos)
            << output;
        EXPECT_EQ(output.find("Reinstalling"), std::string::npos) << output;
    }
}

TEST(QtApplication, UnderAHungarianLocaleQtsOwnTextsAreHungarian)
{
    // The locale comes from the environment alone, as Qt reads it; no
    // system locale files are needed.
    const auto [passed, output] = RunChildTest(
        "-u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=hu_HU.UTF-8 QT_QPA_PLATFORM=offscreen",
        "ShowsQtsHungarianContextMenu");
    EXPECT_TRUE(passed) << output;
}

// The body of UnderAHungarianLocaleQtsOwnTextsAreHungarian's child process.
TEST(ChildProcess, ShowsQtsHungarianContextMenu)
{
    if (!IsChildProcess()) {
        GTEST_SKIP() << "the body of another test's child process";
    }
    drive::InitTestApplication();
    ASSERT_EQ(QLocale().language(), QLocale::Hungarian);
    // What the menu must say: Qt's own Hungarian, read here apart from the
    // program's translator.
    QTranslator hungarian;
    ASSERT_TRUE(hungarian.load(
        QStringLiteral("qtbase_hu"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        << "qtbase_hu is missing (qt6-translations-l10n, scripts/install-deps)";
    QStringList expected;
    for (const char* source :
        { "&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All" }) {
        const QString translated = hungarian.translate("QLineEdit", source);
        ASSERT_FALSE(translated.isEmpty()) << source;
        ASSERT_NE(translated, QString::fromLatin1(source));
        expected.append(translated);
    }
    TfrmMain form;
    ASSERT_TRUE(drive::ShowAndWaitActive(form));
    auto* edit = WidgetOf<QLineEdit>(form.edtnev);
    QContextMenuEvent menuEvent(
        QContextMenuEvent::Keyboard, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit, &menuEvent);
    drive::ProcessEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList shown;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            shown.append(action->text().section(u'\t', 0, 0));
        }
    }
    menu->close();
    EXPECT_EQ(shown.join(u'|').toStdString(), expected.join(u'|').toStdString());
}

// Run on a Wayland compositor that gives the window no keyboard focus
// (weston's headless backend, or GNOME's focus-stealing prevention), by
// data/tests/check-wayland.sh: the meanings are there once the window is
// shown, although it never becomes active.
TEST(ChildProcess, FillsTheMeaningsOnceShownWithoutTheFocus)
{
    if (!IsChildProcess()) {
        GTEST_SKIP() << "the body of another test's child process";
    }
    drive::InitTestApplication();
    TfrmMain form;
    qt::test::Show(form);
    EXPECT_TRUE(QTest::qWaitFor([&form] { return form.Memo2->Lines().Count() == 9; }, 5000))
        << form.Memo2->Lines().Count() << " lines";
    EXPECT_FALSE(WindowOf(form)->isActiveWindow()) << "the compositor gave the window the focus";
}

TEST(QtApplication, UnknownCommandLineOptionsDoNotReachQt)
{
    // Were "-platform" handed to Qt, it would look for a plugin of that name
    // and fail; the window starts on the offscreen platform instead, and
    // timeout ends it (exit code 124).
    const auto [code, output] = RunCommand("QT_QPA_PLATFORM=offscreen timeout 2 " KELVORA_PROGRAM
                                           " -platform nosuchplugin </dev/null");
    EXPECT_EQ(code, 124) << output;
    EXPECT_EQ(output.find("Application Error"), std::string::npos) << output;
}

} // namespace
} // namespace kelvora
