// Every date and time picker of every document's edit window, driven as a user does: it shows
// the form's local date and time, what is typed into it is what the form stores (only the
// parts it shows change), a field a card may lack shows the no-date text and stores none, and
// years 0100 to 9999 are taken. ctest runs it under Europe/Paris and America/New_York too; the
// rows on the nights the clocks change use the zone the test runs in.
#include "CompositionRoot.h"
#include "administration/DiversDocuments.h"
#include "administration/InvConso.h"
#include "administration/InvMateriel.h"
#include "administration/MaintComp.h"
#include "administration/PreviBudget.h"
#include "administration/RebreatherServ.h"
#include "application/FormModel.h"
#include "directories/AdressesEts.h"
#include "directories/AdressesStruct.h"
#include "directories/RepEpaves.h"
#include "logbook/Carnet.h"
#include "platform/archive/Record.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Clock.h"
#include "platform/widgets/DocumentController.h"
#include "support/AlertRecorder.h"
#include "support/TestClock.h"
#include "support/TestText.h"
#include "support/widgets/Conformance.h"
#include "support/widgets/WindowLookup.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QTimeZone>
#include <QtTest>

#include <functional>

using tst::S;

namespace {

const QStringList& documentTypes()
{
    static const QStringList types{
        Carnet::documentTypeName,          AdressesStruct::documentTypeName, RepEpaves::documentTypeName,
        AdressesEts::documentTypeName,     InvMateriel::documentTypeName,    InvConso::documentTypeName,
        DiversDocuments::documentTypeName, RebreatherServ::documentTypeName, MaintComp::documentTypeName,
        PreviBudget::documentTypeName,
    };
    return types;
}

// The pickers of a document's edit window that show a row of its form.
QList<QDateTimeEdit*> pickersOf(const ListDocument& document)
{
    QList<QDateTimeEdit*> pickers;
    for (QObject* window : document.windows())
        for (QDateTimeEdit* picker : window->findChildren<QDateTimeEdit*>())
            if (document.form()->hasField(picker->objectName()))
                pickers << picker;
    return pickers;
}

bool showsDate(const QDateTimeEdit& picker)
{
    return picker.displayedSections() & QDateTimeEdit::DateSections_Mask;
}
bool showsTime(const QDateTimeEdit& picker)
{
    return picker.displayedSections() & QDateTimeEdit::TimeSections_Mask;
}

// Types `text` into a picker as a user does: from its first section, the digits of each
// section (a full section moves on to the next), then Return.
void typeInto(QDateTimeEdit* picker, const QString& text)
{
    picker->setFocus();
    picker->setSelectedSection(picker->sectionAt(0));
    QString digits = text;
    digits.remove(QRegularExpression(S("[^0-9]")));
    QTest::keyClicks(picker, digits);
    QTest::keyClick(picker, Qt::Key_Return);
}

// What the form holds of a picker's row, in local time.
QDateTime formValue(const ListDocument& document, const QDateTimeEdit* picker)
{
    return document.form()->date(picker->objectName()).toLocalTime();
}

// What the picker must show for the form's value: its date and time, or its no-date text.
QString expectedText(const ListDocument& document, const QDateTimeEdit& picker)
{
    const QDateTime value = document.form()->date(picker.objectName());
    return value.isValid() ? value.toLocalTime().toString(picker.displayFormat()) : picker.specialValueText();
}

// The local date and time made of `date`'s parts the picker shows and `rest`'s other parts.
QDateTime shownPartsOf(const QDateTimeEdit& picker, const QDateTime& shown, const QDateTime& rest)
{
    return QDateTime(showsDate(picker) ? shown.date() : rest.date(), showsTime(picker) ? shown.time() : rest.time());
}

// The zone's first change of clocks in 2024 forward (an hour skipped) or back (an hour
// repeated): the local day, the wall clock the changed hour starts at, the offsets before and
// after. An invalid day in a zone without daylight saving.
struct ClockChange {
    QDate day;
    QTime hour;
    int before = 0, after = 0;
    // The instant the wall clock `t` of the changed hour reads with the offset `offset`.
    QDateTime at(QTime t, int offset) const { return QDateTime(day, t, Qt::UTC).addSecs(-offset).toLocalTime(); }
};
ClockChange clockChange(bool forward)
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    QDateTime from(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
    for (int i = 0; i < 4; ++i) {
        const QTimeZone::OffsetData change = zone.nextTransition(from);
        if (!change.atUtc.isValid() || change.atUtc.date().year() != 2024)
            break;
        const int before = zone.offsetFromUtc(change.atUtc.addSecs(-1));
        if ((change.offsetFromUtc > before) == forward) {
            const QDateTime wall = change.atUtc.addSecs(qMin(before, change.offsetFromUtc));
            return {wall.date(), wall.time(), before, change.offsetFromUtc};
        }
        from = change.atUtc;
    }
    return {};
}

} // namespace

class TestDatePickers : public QObject {
    Q_OBJECT
    std::unique_ptr<tav::DocumentController> m_controller;

    ListDocument* newDocument(const QString& type)
    {
        ListDocument* doc = tst::newDocument(*m_controller, type);
        if (doc)
            tst::runAction(*doc, doc->names().actions.newItem());
        return doc;
    }
    static QDateTimeEdit* picker(const ListDocument& doc, const QString& outlet)
    {
        for (QDateTimeEdit* p : pickersOf(doc))
            if (p->objectName() == outlet)
                return p;
        return nullptr;
    }
    // One row per picker of every document: its type and outlet; with `ways`, one row per way
    // it gives the picker, in a third column "how".
    void addPickerRows(bool onlyThoseACardMayLack = false,
                       const std::function<QStringList(const QDateTimeEdit&)>& ways = {})
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("outlet");
        if (ways)
            QTest::addColumn<QString>("how");
        tav::DocumentController controller;
        for (const QString& type : documentTypes()) {
            ListDocument* doc = tst::newDocument(controller, type);
            QVERIFY2(doc, qPrintable(type));
            const QList<QDateTimeEdit*> pickers = pickersOf(*doc);
            QVERIFY2(!pickers.isEmpty(), qPrintable(type));
            for (QDateTimeEdit* p : pickers) {
                const FormModel::Field* f = doc->form()->field(p->objectName());
                if (onlyThoseACardMayLack && f->conversion != FormModel::Conversion::DateOrNil)
                    continue;
                const QString name = p->objectName();
                if (!ways)
                    QTest::addRow("%s %s", qPrintable(type), qPrintable(name)) << type << name;
                else
                    for (const QString& how : ways(*p))
                        QTest::addRow("%s %s %s", qPrintable(type), qPrintable(name), qPrintable(how))
                            << type << name << how;
            }
        }
    }

private slots:
    void initTestCase() { registerDocumentTypes(); }
    void init()
    {
        tst::freshDefaultsAndClock();
        tst::answerAlerts(0);
        m_controller = std::make_unique<tav::DocumentController>();
    }
    void cleanup()
    {
        m_controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Shown in local time, typed values stored as typed, the parts not shown kept; the card
    // added from the form holds that instant.
    void showsAndStoresLocalTime_data() { addPickerRows(); }
    void showsAndStoresLocalTime()
    {
        QFETCH(QString, type);
        QFETCH(QString, outlet);
        // Instants whose UTC date is another day than the local one, east and west of UTC.
        for (const QDateTime& stored : {tst::localTime(2024, 7, 1, 0, 30), tst::localTime(2024, 12, 31, 23, 30)}) {
            ListDocument* doc = newDocument(type);
            QDateTimeEdit* p = picker(*doc, outlet);
            QVERIFY(p);
            doc->form()->setValue(outlet, stored);
            QCOMPARE(p->text(), stored.toString(p->displayFormat()));
            if (!doc->form()->isEnabled(outlet) || doc->form()->isHidden(outlet))
                return; // computed by the document: not typed
            QVERIFY(!doc->form()->isEdited());

            const QDateTime typed = tst::localTime(2023, 2, 14, 11, 5);
            typeInto(p, typed.toString(p->displayFormat()));
            QCOMPARE(p->text(), typed.toString(p->displayFormat()));
            const QDateTime expected = shownPartsOf(*p, typed, stored);
            QCOMPARE(formValue(*doc, p), expected);
            QVERIFY(doc->form()->isEdited());

            // Picked in the calendar: the day picked, the rest as it was.
            if (p->calendarPopup() && showsDate(*p)) {
                const QDate day(2023, 3, 9);
                emit p->calendarWidget()->clicked(day);
                QCOMPARE(p->date(), day);
                QCOMPARE(formValue(*doc, p), QDateTime(day, expected.time()));
                typeInto(p, typed.toString(p->displayFormat()));
            }

            const int before = doc->count();
            QVERIFY(tst::runAction(*doc, doc->names().actions.addItem()));
            QCOMPARE(doc->count(), before + 1);
            const QString key = doc->form()->field(outlet)->key;
            QCOMPARE(doc->recordAt(doc->count() - 1)->valueForKey(key).toDateTime(), expected);
        }
    }

    // A new dive's time is 00:00 (of 1 January 2001, local time).
    void newDiveTimeIsMidnight()
    {
        ListDocument* doc = newDocument(Carnet::documentTypeName);
        QDateTimeEdit* heure = picker(*doc, S("heureField"));
        QVERIFY(heure);
        QCOMPARE(heure->text(), S("00:00"));
        QCOMPARE(formValue(*doc, heure), tst::localTime(2001, 1, 1));
    }

    // The logbook's date and time pickers on the nights the clocks go forward (02:30 does not
    // exist) and back (02:30 happens twice).
    void logbookAcrossClockChanges_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<bool>("second"); // the second 02:30 of the night back
        QTest::newRow("forward") << true << false;
        QTest::newRow("back, first") << false << false;
        QTest::newRow("back, second") << false << true;
    }
    void logbookAcrossClockChanges()
    {
        QFETCH(bool, forward);
        QFETCH(bool, second);
        const ClockChange change = clockChange(forward);
        if (!change.day.isValid())
            QSKIP("the zone has no daylight saving");
        ListDocument* doc = newDocument(Carnet::documentTypeName);
        QDateTimeEdit* date = picker(*doc, S("dateField"));
        QDateTimeEdit* heure = picker(*doc, S("heureField"));
        QVERIFY(date && heure);
        // Amid the skipped or repeated wall times: 02:30 where clocks change an hour at 02:00
        // (some zones change by half an hour).
        const QTime inHour = change.hour.addSecs(qAbs(change.after - change.before) / 2);
        if (forward) {
            // The day typed while the stored time is one the clocks skip that day.
            doc->form()->setValue(S("dateField"), QDateTime(change.day.addDays(-1), inHour));
            typeInto(date, change.day.toString(date->displayFormat()));
            QCOMPARE(date->text(), change.day.toString(date->displayFormat()));
            QCOMPARE(formValue(*doc, date).date(), change.day);
            // The time typed while the stored day is that day.
            doc->form()->setValue(S("heureField"), QDateTime(change.day, QTime(0, 0)));
            typeInto(heure, inHour.toString(heure->displayFormat()));
            QCOMPARE(heure->text(), inHour.toString(heure->displayFormat()));
            QCOMPARE(formValue(*doc, heure).time(), inHour);
            // Shown again as stored.
            const QDateTime stored = doc->form()->date(S("heureField"));
            doc->form()->setValue(S("heureField"), QDateTime());
            doc->form()->setValue(S("heureField"), stored);
            QCOMPARE(heure->text(), inHour.toString(heure->displayFormat()));
        } else {
            // Either instant of the repeated hour shows its local time, and showing it changes
            // nothing.
            const QDateTime at = change.at(inHour, second ? change.after : change.before);
            QCOMPARE(at.time(), inHour);
            doc->form()->setValue(S("dateField"), at);
            doc->form()->setValue(S("heureField"), at);
            QCOMPARE(date->text(), change.day.toString(date->displayFormat()));
            QCOMPARE(heure->text(), inHour.toString(heure->displayFormat()));
            QVERIFY(!doc->form()->isEdited());
            QCOMPARE(doc->form()->date(S("heureField")), at);
            QCOMPARE(doc->form()->date(S("dateField")), at);
            // Typed: stored as typed, the other part kept.
            const QTime later = inHour.addSecs(10 * 60);
            typeInto(heure, later.toString(heure->displayFormat()));
            QCOMPARE(heure->text(), later.toString(heure->displayFormat()));
            QCOMPARE(formValue(*doc, heure).time(), later);
            QCOMPARE(formValue(*doc, heure).date(), change.day);
            typeInto(date, change.day.addDays(1).toString(date->displayFormat()));
            QCOMPARE(formValue(*doc, date).date(), change.day.addDays(1));
            QCOMPARE(formValue(*doc, date).time(), inHour);
        }
    }

    // A picker of a field a card may lack shows the no-date text when the form holds no date
    // (after a card with one, and after Erase), and a date the user picks is stored.
    void noDateShownAndKept_data() { addPickerRows(true); }
    void noDateShownAndKept()
    {
        QFETCH(QString, type);
        QFETCH(QString, outlet);
        ListDocument* doc = newDocument(type);
        QDateTimeEdit* p = picker(*doc, outlet);
        QVERIFY(p);
        QVERIFY(!p->specialValueText().isEmpty());
        doc->form()->setValue(outlet, tst::localTime(2024, 5, 3, 14, 30));
        QVERIFY(p->text() != p->specialValueText());
        doc->form()->setValue(outlet, QDateTime());
        QCOMPARE(p->text(), p->specialValueText());
        QVERIFY(!doc->form()->date(outlet).isValid());
        if (!doc->form()->isEnabled(outlet) || doc->form()->isHidden(outlet))
            return; // computed by the document: not typed
        // Entered and left without a change: no date still, shown and held.
        QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
        QCoreApplication::sendEvent(p, &in);
        QVERIFY(p->text() != p->specialValueText());
        QCoreApplication::sendEvent(p, &out);
        QCOMPARE(p->text(), p->specialValueText());
        QVERIFY(!doc->form()->date(outlet).isValid());
        QVERIFY(!doc->form()->isEdited());

        const QDateTime typed = tst::localTime(2022, 8, 9, 7, 45);
        typeInto(p, typed.toString(p->displayFormat()));
        QCOMPARE(p->text(), typed.toString(p->displayFormat()));
        const QDateTime value = formValue(*doc, p);
        QVERIFY(value.isValid());
        if (showsDate(*p))
            QCOMPARE(value.date(), typed.date());
        if (showsTime(*p))
            QCOMPARE(value.time(), typed.time());
        else
            QCOMPARE(value.time(), QTime(0, 0));
    }

    // A picker showing no date starts from today's when entered: a day picked in its calendar
    // or typed is stored even when it is the one shown, and a step starts from today too.
    void shownDatePickedFromNoDateIsStored_data()
    {
        addPickerRows(true, [](const QDateTimeEdit& p) {
            QStringList ways{S("typed"), S("stepped")};
            if (p.calendarPopup() && showsDate(p))
                ways << S("calendar");
            return ways;
        });
    }
    void shownDatePickedFromNoDateIsStored()
    {
        QFETCH(QString, type);
        QFETCH(QString, outlet);
        QFETCH(QString, how);
        ListDocument* doc = newDocument(type);
        QDateTimeEdit* p = picker(*doc, outlet);
        QVERIFY(p);
        doc->form()->setValue(outlet, QDateTime());
        if (!doc->form()->isEnabled(outlet) || doc->form()->isHidden(outlet))
            QSKIP("computed by the document: not typed");
        QCOMPARE(p->text(), p->specialValueText());
        const QString today = tav::now().toLocalTime().toString(p->displayFormat());
        QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
        if (how == S("stepped")) {
            // Already focused when the form lost its date (Erase): stepped from today, not 0100.
            // A page step is ten hours in a time picker, which stops at the day's ends: step away
            // from the nearer end first so that the two steps come back, whatever the zone.
            const bool late = tav::now().toLocalTime().time().hour() >= 12;
            QTest::keyClick(p, late ? Qt::Key_PageDown : Qt::Key_PageUp);
            QTest::keyClick(p, late ? Qt::Key_PageUp : Qt::Key_PageDown);
        } else {
            QCoreApplication::sendEvent(p, &in);
            QCOMPARE(p->text(), today);
            if (how == S("typed"))
                typeInto(p, today);
            else
                emit p->calendarWidget()->clicked(p->date());
        }
        QCoreApplication::sendEvent(p, &out);
        QCOMPARE(p->text(), today);
        const QDateTime value = formValue(*doc, p);
        QVERIFY(value.isValid());
        QCOMPARE(value.toString(p->displayFormat()), today);
        QVERIFY(doc->form()->isEdited());
    }

    // Selecting a card without the date after one with it, and Erase: the picker shows what
    // the form holds, and Update stores what it shows.
    void cardWithoutDateAfterOneWithIt_data() { addPickerRows(true); }
    void cardWithoutDateAfterOneWithIt()
    {
        QFETCH(QString, type);
        QFETCH(QString, outlet);
        ListDocument* doc = newDocument(type);
        QDateTimeEdit* p = picker(*doc, outlet);
        QVERIFY(p);
        const QString key = doc->form()->field(outlet)->key;
        for (const QDateTime& value : {tst::localTime(2024, 5, 3, 14, 30), QDateTime()}) {
            QVERIFY(tst::runAction(*doc, doc->names().actions.newItem()));
            doc->form()->setValue(outlet, value);
            QVERIFY(tst::runAction(*doc, doc->names().actions.addItem()));
        }
        QCOMPARE(doc->count(), 2);
        const QVariant lacking = doc->recordAt(1)->valueForKey(key);
        for (int row : {0, 1}) {
            doc->selectRow(row);
            QCOMPARE(p->text(), expectedText(*doc, *p));
        }
        QVERIFY(!lacking.toDateTime().isValid());
        QVERIFY(tst::runAction(*doc, doc->names().actions.updateItem()));
        QCOMPARE(doc->recordAt(1)->valueForKey(key).toDateTime(), doc->form()->date(outlet));
        QVERIFY(tst::runAction(*doc, S("blankFields")));
        QCOMPARE(p->text(), expectedText(*doc, *p));
    }

    // Years 0100 to 9999, the same in every picker that shows a date.
    void yearsFrom100To9999_data() { addPickerRows(); }
    void yearsFrom100To9999()
    {
        QFETCH(QString, type);
        QFETCH(QString, outlet);
        ListDocument* doc = newDocument(type);
        QDateTimeEdit* p = picker(*doc, outlet);
        QVERIFY(p);
        if (!showsDate(*p))
            QSKIP("a time-only picker");
        if (!doc->form()->isEnabled(outlet) || doc->form()->isHidden(outlet))
            QSKIP("computed by the document: not typed");
        QCOMPARE(p->minimumDate(), QDate(100, 1, 1));
        QCOMPARE(p->maximumDate(), QDate(9999, 12, 31));
        const QDateTime stored = tst::localTime(2024, 5, 3, 14, 30);
        for (const QDate& day : {QDate(1500, 1, 1), QDate(100, 6, 15), QDate(9999, 12, 31), QDate(1751, 3, 2)}) {
            doc->form()->setValue(outlet, stored);
            const QDateTime typed(day, QTime(9, 20));
            typeInto(p, typed.toString(p->displayFormat()));
            QCOMPARE(p->text(), typed.toString(p->displayFormat()));
            QCOMPARE(formValue(*doc, p), shownPartsOf(*p, typed, stored));
        }
    }

    // A file opened, shown in the windows and stored back without an edit is written alike.
    void openShowAndUpdateWithoutEditWritesAlike_data()
    {
        QTest::addColumn<QString>("type");
        for (const QString& type : documentTypes())
            QTest::newRow(qPrintable(type)) << type;
    }
    void openShowAndUpdateWithoutEditWritesAlike()
    {
        QFETCH(QString, type);
        ListDocument* doc = newDocument(type);
        QVERIFY(doc);
        // Awkward instants: the second hour of a night back, seconds, an old year, none.
        const ClockChange back = clockChange(false);
        const QDateTime fold
            = back.day.isValid() ? back.at(back.hour.addSecs(17), back.after) : tst::localTime(2024, 10, 27, 2, 30);
        const QList<QDateTime> instants{fold, QDateTime(QDate(1500, 2, 3), QTime(4, 5, 6, 7)),
                                        QDateTime(QDate(2024, 7, 1), QTime(0, 30, 59, 999)), QDateTime()};
        int n = 0;
        for (QDateTimeEdit* p : pickersOf(*doc))
            doc->form()->setValue(p->objectName(), instants.at(n++ % instants.size()));
        QVERIFY(tst::runAction(*doc, doc->names().actions.addItem()));
        // The card as the document's own rules keep it once shown and updated.
        doc->selectRow(0);
        QVERIFY(tst::runAction(*doc, doc->names().actions.updateItem()));
        QString error;
        const QByteArray saved = doc->dataOfType(doc->names().typeName, &error);
        QVERIFY2(!saved.isEmpty(), qPrintable(error));

        ListDocument* again = tst::newDocument(*m_controller, type);
        QVERIFY(again->readFromData(saved, again->names().typeName, &error));
        again->selectRow(0);
        QVERIFY(!again->form()->isEdited());
        QVERIFY(tst::runAction(*again, again->names().actions.updateItem()));
        const QString difference = tst::firstRecordDifference(*doc, *again);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(again->dataOfType(again->names().typeName, &error), saved);
    }
};

QTEST_MAIN(TestDatePickers)
#include "tst_datepickers.moc"
