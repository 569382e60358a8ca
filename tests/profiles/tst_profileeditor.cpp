// The profile data editor: text form of the series, lenient parsing, the switches and the
// replacement of the working series; its window drives the same model.
#include "logbook/DiveForm.h"
#include "profiles/ProfileEditor.h"
#include "profiles/widgets/ProfileEditorWindow.h"
#include "support/NumberArrays.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

using tst::doubles;
using tst::ints;

// A form holding a dive numbered 12 with a three-sample profile.
void fillForm(DiveForm& form)
{
    // Ceiling and pressure deliberately get one sample where the others get three: a lone sample
    // must be displayed as no profile. The differing marks let a test notice when two series are
    // mixed up.
    form.setText("plongeeNoField", "12");
    form._plgProfilProfondeur = doubles({0.0, 5.0, 12.5});
    form._plgASC_Flag = ints({0, 1, 0});
    form._plgSLOW_Flag = ints({0, 0, 0});
    form._plgCEIL_Flag = ints({0});
    form._plgSURF_Flag = ints({0, 0, 1});
    form._plgGAZ_Flag = ints({0, 2, 0});
    form._plgPRESS_Data = doubles({0.0});
}

} // namespace

// The first tests check conversion between text and numbers, the next ones the editor against a
// form, and the last one the window on top of the same editor.
class TestProfileEditor : public QObject {
    Q_OBJECT
private slots:
    void editProfil_data()
    {
        QTest::addColumn<tav::NumberArray>("values");
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("text");
        QTest::newRow("depths") << doubles({0.0, 5.0, 12.5}) << 1 << "0.0\n5.0\n12.5";
        // Precision fixes the number of decimals both ways: 3.14159 is cut to 3.1 and 200 is
        // padded to 200.0.
        QTest::newRow("depth rounding") << doubles({3.14159, 200}) << 1 << "3.1\n200.0";
        QTest::newRow("marks") << ints({0, 1, 0}) << 0 << "0\n1\n0";
        QTest::newRow("codes") << ints({7, 2}) << 0 << "7\n2";
        // Marks held as floating-point numbers must print without decimals, so that they look the
        // same as integer marks.
        QTest::newRow("imported float marks") << tav::NumberArray::fromDoubles({0, 1}, 'f') << 0 << "0\n1";
    }
    void editProfil()
    {
        QFETCH(tav::NumberArray, values);
        QFETCH(int, precision);
        QFETCH(QString, text);
        QCOMPARE(ProfileEditor::editProfil(values, precision), text);
    }

    // The rows fix the lenient rules: one value per line, the leading number counts, and a line
    // without one gives 0 instead of an error or a missing sample.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("real");
        QTest::addColumn<QList<double>>("values");
        QTest::newRow("marks, lenient") << "1\nx\n 2" << false << QList<double>{1, 0, 2};
        QTest::newRow("marks, trailing text") << "3abc\n-1\n+4" << false << QList<double>{3, -1, 4};
        QTest::newRow("depths") << "0.0\n5.0\n12.5" << true << QList<double>{0, 5, 12.5};
        // The final line feed opens one more, empty line, which reads as 0, so two numbers become
        // three samples.
        QTest::newRow("line feed at the end") << "1.5\n2.5\n" << true << QList<double>{1.5, 2.5, 0};
        QTest::newRow("comma is not a decimal point") << "2,5" << true << QList<double>{2};
        // Empty text is still one empty line, so the result is one sample of 0 and not an empty
        // array.
        QTest::newRow("empty text") << "" << true << QList<double>{0};
        QTest::newRow("empty mark text") << "" << false << QList<double>{0};
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, real);
        QFETCH(QList<double>, values);
        const tav::NumberArray a = ProfileEditor::parseSeries(text, real);
        QCOMPARE(a.toDoubles(), values);
        // Equal values are not enough: depths must be stored as floating-point and marks as
        // integers, even where the number is whole.
        for (qsizetype i = 0; i < a.size(); ++i)
            QCOMPARE(a.isFloatingAt(i), real);
    }

    // Text survives the trip only when it is already in the printed form. "3.14" would come back
    // as "3.1", and a trailing line feed would add a sample of 0.
    void roundTrip()
    {
        const QString depth = QStringLiteral("0.0\n3.2\n18.7\n40.0\n6.1\n0.0");
        QCOMPARE(ProfileEditor::editProfil(ProfileEditor::parseSeries(depth, true), 1), depth);
        const QString marks = QStringLiteral("0\n1\n2\n0");
        QCOMPARE(ProfileEditor::editProfil(ProfileEditor::parseSeries(marks, false), 0), marks);
    }

    void updateProfilInfo()
    {
        DiveForm form;
        fillForm(form);
        ProfileEditor e;
        // Both kinds of switch are turned on beforehand so that the checks at the end prove the
        // refresh turns them off.
        e.setSwitch(ProfileEditor::Asc, true);
        e.setEraseAll(true);
        e.updateProfilInfo(form);
        QCOMPARE(e.title(), QStringLiteral("Profile data of dive number 12"));
        QCOMPARE(e.text(ProfileEditor::Depth), QStringLiteral("0.0\n5.0\n12.5"));
        QCOMPARE(e.countText(ProfileEditor::Depth), QStringLiteral("3 samples"));
        QCOMPARE(e.text(ProfileEditor::Asc), QStringLiteral("0\n1\n0"));
        // A single sample shows as nothing.
        QCOMPARE(e.text(ProfileEditor::Ceil), QString());
        QCOMPARE(e.countText(ProfileEditor::Ceil), QStringLiteral("No samples"));
        QCOMPARE(e.countText(ProfileEditor::Press), QStringLiteral("No samples"));
        for (int s = 0; s < ProfileEditor::SeriesCount; ++s)
            QVERIFY(!e.switchOn(s));
        QVERIFY(!e.eraseAll());
    }
    // Blanked fields must look the same as a single-sample series: empty text and "No samples" for
    // every series.
    void diveWithoutProfile()
    {
        DiveForm form;
        form.blankFields();
        ProfileEditor e;
        e.updateProfilInfo(form);
        for (int s = 0; s < ProfileEditor::SeriesCount; ++s) {
            QCOMPARE(e.text(s), QString());
            QCOMPARE(e.countText(s), QStringLiteral("No samples"));
        }
    }

    void replacesOnlySwitchedSeries()
    {
        DiveForm form;
        fillForm(form);
        ProfileEditor e;
        e.updateProfilInfo(form);
        e.setText(ProfileEditor::Asc, "1\nx\n 2");
        e.setText(ProfileEditor::Depth, "99.0"); // switch off: ignored
        e.setSwitch(ProfileEditor::Asc, true);
        // The result tells whether any series was replaced: true with the Asc switch on, false
        // below once it is off again.
        QVERIFY(e.replaceSwitchedSeries(form));
        QCOMPARE(form._plgASC_Flag.toDoubles(), (QList<double>{1, 0, 2}));
        QCOMPARE(form._plgProfilProfondeur.toDoubles(), (QList<double>{0, 5, 12.5}));
        QCOMPARE(form._plgSURF_Flag.toDoubles(), (QList<double>{0, 0, 1}));
        QCOMPARE(form._plgPRESS_Data.toDoubles(), (QList<double>{0}));
        e.setSwitch(ProfileEditor::Asc, false);
        QVERIFY(!e.replaceSwitchedSeries(form));
    }

    // Selecting all has two effects, turning on every series switch and emptying every text, while
    // the separate erase-all switch stays off. An import right afterwards therefore wipes the
    // profile down to one zero per series.
    void selectAllSwitches()
    {
        DiveForm form;
        fillForm(form);
        ProfileEditor e;
        e.updateProfilInfo(form);
        e.selectAllSwitches();
        for (int s = 0; s < ProfileEditor::SeriesCount; ++s) {
            QVERIFY(e.switchOn(s));
            QCOMPARE(e.text(s), QString());
        }
        QVERIFY(!e.eraseAll());
        // Every series becomes one sample read from an empty line.
        e.replaceSwitchedSeries(form);
        // workingSeries() maps a series index to the matching member of the form, which lets the
        // loop check them all without naming each.
        for (int s = 0; s < ProfileEditor::SeriesCount; ++s)
            QCOMPARE(ProfileEditor::workingSeries(form, s).toDoubles(), QList<double>{0});
    }

    void windowDrivesTheModel()
    {
        DiveForm form;
        fillForm(form);
        ProfileEditor e;
        e.updateProfilInfo(form);
        // The editor is filled before the window exists, so the window has to pick up the current
        // state when constructed and not wait for the next change.
        ProfileEditorWindow w(&e);
        QCOMPARE(w.objectName(), QStringLiteral("editProfilWindow"));
        QCOMPARE(w.windowTitle(), e.title());
        auto* depth = w.findChild<QPlainTextEdit*>("importProfondeurField");
        QVERIFY(depth);
        QCOMPARE(depth->toPlainText(), QStringLiteral("0.0\n5.0\n12.5"));
        QCOMPARE(w.findChild<QLabel*>("countProfondeurField")->text(), QStringLiteral("3 samples"));
        // From here on the window's own controls are changed and the editor is read back, to show
        // that edits travel from window to model.
        depth->setPlainText("1.0\n2.0");
        QCOMPARE(e.text(ProfileEditor::Depth), QStringLiteral("1.0\n2.0"));
        w.findChild<QCheckBox*>("eraseProfondeurSwitch")->setChecked(true);
        QVERIFY(e.switchOn(ProfileEditor::Depth));
        // The switch apart turns all seven on.
        w.findChild<QCheckBox*>("eraseAllSwitch")->setChecked(true);
        for (int s = 0; s < ProfileEditor::SeriesCount; ++s)
            QVERIFY(e.switchOn(s));
        // The spy must be connected before the click to catch the signal. The window only
        // announces the request; it holds no form to import into.
        QSignalSpy import(&w, &ProfileEditorWindow::importProfilRequested);
        w.findChild<QPushButton*>("importProfilButton")->click();
        QCOMPARE(import.size(), 1);
        // The other direction: the button empties the texts in the editor, and the already open
        // window has to follow.
        w.findChild<QPushButton*>("selectAllSwitchesButton")->click();
        QCOMPARE(depth->toPlainText(), QString());
        // A refresh from the form shows the form's series again, every switch off.
        e.updateProfilInfo(form);
        // The form still holds its first series, because nothing was imported into it, so the
        // refresh brings back the three depths in place of the cleared text.
        QCOMPARE(depth->toPlainText(), QStringLiteral("0.0\n5.0\n12.5"));
        QVERIFY(!w.findChild<QCheckBox*>("eraseProfondeurSwitch")->isChecked());
        QVERIFY(!w.findChild<QCheckBox*>("eraseAllSwitch")->isChecked());
    }
};

// The tests create real widgets, so they need the application object that this macro sets up
// before running them.
QTEST_MAIN(TestProfileEditor)
#include "tst_profileeditor.moc"
