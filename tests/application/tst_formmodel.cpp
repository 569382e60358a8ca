// The form model: its table's conversions between a record and the controls (both ways),
// its blank kinds, user edits apart from programmatic changes, control states, and the list
// document's form hooks that default to the table (with a form subclass of the document's).
#include "application/FormModel.h"
#include "application/ListDocument.h"
#include "platform/archive/Record.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Clock.h"
#include "platform/text/Strings.h"

#include <QSignalSpy>
#include <QtTest>

#include <limits>

// A record with one field of each kind a form shows.
#define CARTE_FIELDS(X) \
    X(String, nom, setNom, 0) \
    X(Int, code, setCode, 0) \
    X(Float, prix, setPrix, 0) \
    X(Date, jour, setJour, 0)
// The field list is expanded twice, inside the class and again in the definitions below it, so a
// field added to CARTE_FIELDS reaches both places. The tests use the fields by name, as in
// valueForKey(key), and through accessors such as setJour.
class Carte : public tav::Record {
    TAV_RECORD(Carte)
    TAV_FIELDS(CARTE_FIELDS)
};
TAV_DEFINE_RECORD(Carte, 1, tav::VersionCheck::RefuseNewer)
TAV_DEFINE_FIELDS(Carte, CARTE_FIELDS)

namespace {
using F = FormModel::Field;
using K = FormModel::Kind;
using C = FormModel::Conversion;
using B = FormModel::Blank;

// A code differs from its position here, except for the first item: code 5 is at index 1 and code
// 7 at index 2. A test can therefore tell whether it got an index or a code.
const QList<FormModel::Item> kItems{{"zero", 0}, {"five", 5}, {"seven", 7}};

// A form of one control over field `key`.
F control(K kind, const char* key, C conversion, bool keepsCode = false)
{
    // The outlet is "c" whatever the field, so one test body can serve all the data rows. An
    // Integer control gets the range 0 to 5 and other kinds 0 to 0, so the clamping row depends on
    // the kind passed in.
    return {.outlet = "c", .kind = kind, .key = key, .conversion = conversion, .items = kItems,
            .minimum = 0, .maximum = kind == K::Integer ? 5 : 0, .keepsUnmatchedCode = keepsCode};
}

// A document of Carte cards whose form is a FormModel subclass.
class CarteForm : public FormModel {
public:
    CarteForm()
    {
        // The blank text "?" can't be confused with an empty control, so a test that reads it
        // knows the table's blanks were applied. The code blanks to the text "0", because the
        // control holds text while the record holds an Int.
        addFields({{.outlet = "nomField", .kind = K::Text, .key = "nom", .conversion = C::Text, .blank = B::text("?")},
                   {.outlet = "codeField", .kind = K::Text, .key = "code", .conversion = C::IntegerText, .blank = B::text("0")}});
    }
    int blanks = 0;
    // The base call sets the blank values; the counter shows that the document came through this
    // override. Without the base call, nomField would not get the "?" that
    // documentHooksDefaultToTheTable expects.
    void blank() override
    {
        FormModel::blank();
        ++blanks;
    }
};

// Cartes has no hooks of its own to build a record, so the record class named here has to be
// enough for addRecord to produce a Carte. The last test checks this with a cast.
ListDocument::Names carteNames()
{
    ListDocument::Names n;
    n.typeName = "Cartes";
    n.recordClass = &Carte::staticClassInfo();
    n.actions.stem = "Carte";
    return n;
}

class Cartes : public ListDocument {
public:
    Cartes() : ListDocument(carteNames(), new CarteForm, nullptr) {}
};
} // namespace

class TestFormModel : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and each data row, so the keys that blankKinds writes are not
    // seen by the tests after it.
    void init() { tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>()); }
    // Qt Test calls cleanup even when a failed check has left the test early, so the time fixed by
    // blankKinds does not carry over.
    void cleanup() { tav::setNowForTesting({}); }

    void conversions_data()
    {
        // The enums travel as int and are cast back in conversions(), which spares them a metatype
        // declaration.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("conversion");
        QTest::addColumn<bool>("keepsCode");
        QTest::addColumn<QVariant>("stored");  // the record's value (invalid: none given)
        QTest::addColumn<QVariant>("shown");   // value() after load
        QTest::addColumn<QVariant>("typed");   // the user's edit (invalid: none)
        QTest::addColumn<QVariant>("storedBack");
        const QVariant none;
        // Nil text comes back as "" under Text and stays nil under TextKeepingNil. Qt treats a
        // null and an empty QString as equal, so comparing the values can't show the difference;
        // conversions() also compares isNull().
        QTest::newRow("text, nil") << int(K::Text) << "nom" << int(C::Text) << false << none << QVariant("") << none << QVariant("");
        QTest::newRow("text keeping nil") << int(K::Text) << "nom" << int(C::TextKeepingNil) << false << none
                                          << QVariant(QString()) << none << QVariant(QString());
        // Typed text is read as a decimal number, so "06000" is stored as 6000 and loses its
        // leading zero. Text that is no number, such as "F-06" in the next row, is stored as 0.
        QTest::newRow("integer text") << int(K::Text) << "code" << int(C::IntegerText) << false << QVariant(42)
                                      << QVariant("42") << QVariant("06000") << QVariant(6000);
        QTest::newRow("integer text, no number") << int(K::Text) << "code" << int(C::IntegerText) << false << QVariant(1)
                                                 << QVariant("1") << QVariant("F-06") << QVariant(0);
        QTest::newRow("float text") << int(K::Text) << "prix" << int(C::FloatText) << false << QVariant(2.5f)
                                    << QVariant("2.5") << QVariant("12.3456789") << QVariant(12.3456789f);
        // 1e39 is above the largest float, about 3.4e38, and is stored as that largest value
        // instead of infinity. The stored 0.1f is shown as "0.1", without the extra digits it has
        // when widened to a double.
        QTest::newRow("float text, beyond a float") << int(K::Text) << "prix" << int(C::FloatText) << false
                                                    << QVariant(0.1f) << QVariant("0.1") << QVariant("1e39")
                                                    << QVariant(std::numeric_limits<float>::max());
        // Both ends of the range are tried: a stored 9 is shown as 5 on load, and the user's -2
        // becomes 0.
        QTest::newRow("slider, clamped") << int(K::Integer) << "code" << int(C::Integer) << false << QVariant(9)
                                         << QVariant(5) << QVariant(-2) << QVariant(0);
        // The box holds 0 or 1, so a stored 7 is shown as 1 and goes back as 1; the 7 does not
        // survive a load and store.
        QTest::newRow("check box") << int(K::Check) << "code" << int(C::Integer) << false << QVariant(7) << QVariant(1)
                                   << none << QVariant(1);
        // Loading takes the stored number as a position, so 1 selects the item at index 1. Storing
        // writes the code of the selected item, so index 2 goes back as 7.
        QTest::newRow("pop-up by index") << int(K::PopUp) << "code" << int(C::PopUpIndex) << false << QVariant(1)
                                         << QVariant(1) << QVariant(2) << QVariant(7);
        QTest::newRow("pop-up by index, none") << int(K::PopUp) << "code" << int(C::PopUpIndex) << false << QVariant(9)
                                               << QVariant(-1) << none << QVariant(-1);
        // There is no position 9, so the index is -1. In the row above, that -1 is stored over the
        // record's value; with the code kept, the loaded 9 is stored again.
        QTest::newRow("pop-up by index, code kept") << int(K::PopUp) << "code" << int(C::PopUpIndex) << true
                                                    << QVariant(9) << QVariant(-1) << none << QVariant(9);
        // Here the stored number is looked up among the codes: 7 is found at index 2, and choosing
        // index 0 stores code 0.
        QTest::newRow("pop-up by tag") << int(K::PopUp) << "code" << int(C::PopUpTag) << false << QVariant(7)
                                       << QVariant(2) << QVariant(0) << QVariant(0);
        QTest::newRow("radio group, code kept") << int(K::Radio) << "code" << int(C::PopUpTag) << true << QVariant(3)
                                                << QVariant(-1) << none << QVariant(3);
    }
    void conversions()
    {
        QFETCH(int, kind);
        QFETCH(QString, key);
        QFETCH(int, conversion);
        QFETCH(bool, keepsCode);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, shown);
        QFETCH(QVariant, typed);
        QFETCH(QVariant, storedBack);
        FormModel form;
        form.addField(control(K(kind), qPrintable(key), C(conversion), keepsCode));
        Carte card;
        // An invalid variant marks a row with no stored value; the field then keeps what a new
        // Carte holds.
        if (stored.isValid())
            card.setValueForKey(key, stored);
        form.load(card);
        QCOMPARE(form.value("c"), shown);
        if (K(kind) == K::Text) // nil apart from ""
            QCOMPARE(form.text("c").isNull(), shown.toString().isNull());
        if (typed.isValid())
            form.userSetValue("c", typed);
        // Storing into a second card proves that the value came out of the form. Where an
        // unmatched code is kept, the form itself must have remembered the 9 or the 3, as this
        // card never held it.
        Carte back;
        form.store(back);
        QCOMPARE(back.valueForKey(key), storedBack);
        if (key == "nom")
            QCOMPARE(back.nom().isNull(), storedBack.toString().isNull());
    }

    void datesRoundTripExactly()
    {
        FormModel form;
        // Two controls share the key "jour" and differ in how they treat a nil date: "d" keeps its
        // last date, "n" becomes empty.
        form.addFields({{.outlet = "d", .kind = K::Date, .key = "jour", .conversion = C::Date},
                        {.outlet = "n", .kind = K::Date, .key = "jour", .conversion = C::DateOrNil}});
        Carte card;
        card.setJour(tav::Date(700000000.1234567));
        form.load(card);
        QCOMPARE(form.dateSeconds("d"), 700000000.1234567);
        Carte back;
        form.store(back);
        QCOMPARE(back.jour().timeIntervalSinceReferenceDate(), 700000000.1234567);
        // A nil date leaves a picker as it was, or empties it.
        form.load(Carte());
        QCOMPARE(form.dateSeconds("d"), 700000000.1234567);
        QVERIFY(!form.date("n").isValid());
        Carte again;
        // Both rows name the same field, and the result is nil although "d" still holds its old
        // date: the empty "n" has the last word. Take care with the order of these rows.
        form.store(again);
        QVERIFY(again.jour().isNull());
    }

    void blankKinds()
    {
        // With the clock fixed, the date that blank() sets can be compared exactly with a later
        // call to now().
        tav::setNowForTesting(QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC));
        tav::UserDefaults::standard().setInteger("stop interval", 3);
        tav::UserDefaults::standard().setObject("owner", QStringLiteral("Jo"));
        FormModel form;
        // These rows have no key or conversion, as blank() is tested here without any record.
        form.addFields({
            {.outlet = "kept", .kind = K::Text, .blank = B::keep()},
            {.outlet = "text", .kind = K::Text, .blank = B::text(QString())},
            {.outlet = "index", .kind = K::PopUp, .blank = B::value(2), .items = kItems},
            {.outlet = "tag", .kind = K::PopUp, .blank = B::tag(5), .items = kItems},
            {.outlet = "now", .kind = K::Date, .blank = B::now()},
            {.outlet = "depth", .kind = K::Text, .blank = B::defaultsInteger("stop interval", 4)},
            {.outlet = "rating", .kind = K::Integer, .blank = B::defaultsInteger("stop interval")},
            {.outlet = "owner", .kind = K::Text, .blank = B::defaultsText("owner")},
            {.outlet = "gps", .kind = K::Text, .blank = B::localized("GPS template", "Carnet")},
        });
        form.setText("kept", "as it was");
        form.blank();
        QCOMPARE(form.text("kept"), QString("as it was"));
        // The blank was given as a nil string, yet the control ends up with "" and not nil.
        QVERIFY(!form.text("text").isNull());
        // B::value(2) is used as the index itself, while B::tag(5) is looked up among the codes
        // and found at index 1.
        QCOMPARE(form.selectedIndex("index"), 2);
        QCOMPARE(form.selectedIndex("tag"), 1);
        QCOMPARE(form.date("now"), tav::now());
        // The second argument of defaultsInteger multiplies the stored number: 3 times 4 gives
        // "12". The rating row leaves it out and gets the plain 3.
        QCOMPARE(form.text("depth"), QString("12"));
        QCOMPARE(form.integer("rating"), 3);
        QCOMPARE(form.text("owner"), QString("Jo"));
        QCOMPARE(form.text("gps"), tav::localizedString("GPS template", "Carnet"));
    }

    void userEditsApartFromProgrammaticChanges()
    {
        FormModel form;
        form.addField({.outlet = "t", .kind = K::Text});
        QSignalSpy user(&form, &FormModel::userEdited);
        QSignalSpy changed(&form, &FormModel::valueChanged);
        // setValue reports the change but does not count as an edit; userSetValue does both,
        // provided the value really differs.
        form.setValue("t", "a");
        QCOMPARE(changed.count(), 1);
        QVERIFY(user.isEmpty() && !form.isEdited());
        form.userSetValue("t", "a"); // no change: no edit
        QVERIFY(user.isEmpty() && !form.isEdited());
        form.userSetValue("t", "b");
        QCOMPARE(user.count(), 1);
        QCOMPARE(user.at(0).at(0).toString(), QString("t"));
        QVERIFY(form.isEdited());
        form.blank();
        QVERIFY(!form.isEdited());
        // Sets the edited state without changing a value. The load below clears it again, even
        // though the row "t" has no key to load from.
        form.noteUserEdit();
        QVERIFY(form.isEdited());
        form.load(Carte());
        QVERIFY(!form.isEdited());
    }

    void controlStates()
    {
        FormModel form;
        form.addFields({{.outlet = "gauge", .kind = K::Level}, {.outlet = "next", .kind = K::Button}});
        QSignalSpy states(&form, &FormModel::controlStateChanged);
        form.setHidden("gauge", true);
        form.setEnabled("next", false);
        // A name outside the table is accepted and its state remembered. Repeating the same state
        // sends no signal, so the four calls give three signals.
        form.setEnabled("prevButton_1", false); // not a row
        form.setEnabled("prevButton_1", false);
        QCOMPARE(states.count(), 3);
        QVERIFY(form.isHidden("gauge") && !form.isEnabled("next") && !form.isEnabled("prevButton_1"));
        // A name that was never set counts as enabled and visible.
        QVERIFY(form.isEnabled("nextButton_1") && !form.isHidden("nextButton_1"));
        form.setLevel("gauge", 200, 50, 20);
        QCOMPARE(form.level("gauge"), (FormModel::Level{200, 50, 20}));
    }

    // Held change signals: nothing while held, then each control that changed once, in table
    // order, states too, and the last focus request; nested holds wait for the outermost.
    void heldChangeSignals()
    {
        FormModel form;
        form.addFields({{.outlet = "a", .kind = K::Text}, {.outlet = "b", .kind = K::Text}, {.outlet = "g", .kind = K::Level}});
        QSignalSpy changed(&form, &FormModel::valueChanged);
        QSignalSpy states(&form, &FormModel::controlStateChanged);
        QSignalSpy focus(&form, &FormModel::focusRequested);
        form.holdChangeSignals();
        // The holds are counted: after two of them, the first release below still sends nothing.
        form.holdChangeSignals();
        for (int i = 0; i < 3; ++i) {
            // "b" is set before "a" in each pass, yet the signals must come as "a" then "b". That
            // shows they follow the table and not the order of the calls.
            form.setValue("b", QString::number(i));
            form.setValue("a", QString::number(i));
            form.setHidden("g", i % 2 == 0);
            form.setEnabled("okButton", i % 2 != 0); // not a row
            form.requestFocus("a", false);
            form.requestFocus("b");
        }
        form.releaseChangeSignals();
        QVERIFY(changed.isEmpty() && states.isEmpty() && focus.isEmpty());
        QCOMPARE(form.text("a"), QString("2")); // the values change at once
        form.releaseChangeSignals();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).toString(), QString("a"));
        QCOMPARE(changed.at(1).at(0).toString(), QString("b"));
        QCOMPARE(states.count(), 2);
        QCOMPARE(states.at(0).at(0).toString(), QString("g"));
        QCOMPARE(states.at(1).at(0).toString(), QString("okButton"));
        QCOMPARE(focus.count(), 1);
        QCOMPARE(focus.at(0).at(0).toString(), QString("b"));
        form.setValue("a", "x"); // released: signals at once again
        QCOMPARE(changed.count(), 3);
    }

    // A batch: each updateUI refreshes only the stored values; the end runs one whole refresh
    // (one table reload, one refreshed signal) and then the form's held signals.
    void batchOfFormSteps()
    {
        // Overriding the two refresh hooks with counters shows which part of a refresh ran, and
        // how often.
        struct Counting : Cartes {
            int stored = 0, extras = 0;
            void refreshStoredValues() override { ++stored; }
            void refreshExtras() override { ++extras; }
        } doc;
        doc.setUp();
        QSignalSpy reloads(&doc, &ListDocument::recordsReloaded);
        QSignalSpy refreshed(&doc, &ListDocument::refreshed);
        QSignalSpy changed(doc.form(), &FormModel::valueChanged);
        // Taken after setUp, so a refresh made during setup is not counted against the batch.
        const int extrasBefore = doc.extras;
        {
            const ListDocument::Batch batch(doc);
            {
                // The end of this inner batch must not start the whole refresh; that waits until
                // the outer one goes out of scope.
                const ListDocument::Batch inner(doc);
                for (int i = 0; i < 5; ++i) {
                    doc.form()->setValue("nomField", QString::number(i));
                    doc.updateUI();
                }
            }
            auto card = Carte::create();
            doc.appendImportedRecords({card});
            // Five updateUI calls and one import make six light refreshes.
            QCOMPARE(doc.stored, 6);
            QVERIFY(reloads.isEmpty() && refreshed.isEmpty() && changed.isEmpty());
            QCOMPARE(doc.extras, extrasBefore);
        }
        QCOMPARE(doc.extras, extrasBefore + 1);
        QCOMPARE(reloads.count(), 1);
        QCOMPARE(refreshed.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(doc.countLabelText(), tav::localizedString("One card", "Main"));
        QVERIFY(doc.isDocumentEdited());
        // A batch that refreshed nothing refreshes nothing at its end.
        { const ListDocument::Batch idle(doc); }
        QCOMPARE(reloads.count(), 1);
    }

    void documentHooksDefaultToTheTable()
    {
        Cartes doc;
        auto* form = dynamic_cast<CarteForm*>(doc.form());
        QVERIFY(form);
        // New must reach the form's virtual blank() exactly once, without the document overriding
        // any hook.
        doc.newRecord();
        QCOMPARE(form->blanks, 1);
        QCOMPARE(form->text("nomField"), QString("?"));
        form->userSetValue("nomField", "Anse");
        form->userSetValue("codeField", "12");
        doc.addRecord();
        QCOMPARE(doc.count(), 1);
        const auto card = std::dynamic_pointer_cast<Carte>(doc.recordAt(0));
        QVERIFY(card);
        QCOMPARE(card->nom(), QString("Anse"));
        QCOMPARE(card->code(), 12);
        QCOMPARE(form->text("nomField"), QString("?")); // Add blanks the form
        doc.selectRow(0);
        QCOMPARE(form->text("nomField"), QString("Anse"));
        // Loading a card into the form is not an edit, so selecting a row leaves the form unedited
        // until the user changes a value.
        QVERIFY(!doc.isFormEdited());
        form->userSetValue("codeField", "13");
        QVERIFY(doc.isFormEdited());
    }
};

QTEST_GUILESS_MAIN(TestFormModel)
#include "tst_formmodel.moc"
