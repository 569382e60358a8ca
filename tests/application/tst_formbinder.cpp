// The form binder: every kind of row shown in its control, the user's edits written back as
// user edits, the controls' actions sent to the target, and the enabled and hidden states.
#include "application/FormModel.h"
#include "application/widgets/FormBinder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTimeEdit>
#include <QtTest>

namespace {
using K = FormModel::Kind;

// Receives the controls' actions.
class Target : public QObject {
    Q_OBJECT
public:
    // Kept in order of arrival, so a test can check both which actions were sent and how many
    // times.
    QStringList calls;
public slots:
    // The controls carry their action as text, so the slot names here must match the strings given
    // to add().
    void refresh() { calls << "refresh"; }
    void next() { calls << "next"; }
};

// Makes a control the way the binder finds it: the object name equals a row's outlet, and the
// action is a dynamic property. The window must already have a layout, since the control is added
// to it.
template <class W> W* add(QWidget* window, const char* name, const char* action = nullptr)
{
    auto* w = new W(window);
    w->setObjectName(QLatin1String(name));
    if (action)
        w->setProperty("action", QByteArray(action));
    window->layout()->addWidget(w);
    return w;
}

QRadioButton* radioIn(QWidget* box, int index)
{
    // Buttons come in the order they were added to the box, so the index is the position on
    // screen. value() gives null for an index out of range.
    return box->findChildren<QRadioButton*>().value(index);
}
} // namespace

// Each test works on a fresh form, window and binder built by init(). In m_items the tag equals
// the index, so only the oil matrix further down tells the two apart.
class TestFormBinder : public QObject {
    Q_OBJECT
    const QList<FormModel::Item> m_items{{"OC", 0}, {"SCR", 1}, {"CCR", 2}};
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<FormModel> m_form;
    Target m_target;
    FormBinder* m_binder = nullptr;

    // Matches both the type and the object name, and gives null when either differs.
    template <class W> W* child(const char* name) { return m_window->findChild<W*>(QLatin1String(name)); }

private slots:
    void init()
    {
        m_form = std::make_unique<FormModel>();
        m_form->addFields({
            {.outlet = "name", .kind = K::Text},
            {.outlet = "word", .kind = K::Label},
            {.outlet = "box", .kind = K::Box},
            {.outlet = "kind", .kind = K::PopUp, .items = m_items},
            {.outlet = "circuit", .kind = K::Radio, .items = m_items},
            {.outlet = "grouped", .kind = K::Radio, .items = m_items},
            {.outlet = "night", .kind = K::Check},
            {.outlet = "rating", .kind = K::Integer, .minimum = 0, .maximum = 5},
            {.outlet = "day", .kind = K::Date},
            {.outlet = "hour", .kind = K::Time},
            {.outlet = "gauge", .kind = K::Level},
            {.outlet = "pony", .kind = K::Button},
        });
        m_window = std::make_unique<QWidget>();
        // Has to exist before the first add(), which goes through window->layout().
        new QVBoxLayout(m_window.get());
        add<QLineEdit>(m_window.get(), "name");
        add<QLabel>(m_window.get(), "word");
        add<QGroupBox>(m_window.get(), "box");
        add<QComboBox>(m_window.get(), "kind", "refresh");
        auto* circuit = add<QGroupBox>(m_window.get(), "circuit", "refresh");
        auto* row = new QHBoxLayout(circuit);
        // Left without text on purpose: the titles have to come from the row's items.
        for (int i = 0; i < 3; ++i)
            row->addWidget(new QRadioButton(circuit));
        auto* grouped = add<QWidget>(m_window.get(), "groupedButtons");
        auto* group = new QButtonGroup(m_window.get());
        // The second form of a radio row: the outlet's name is on the button group, while the
        // widget holding the buttons has another name. The binder must therefore look for groups
        // as well as widgets.
        group->setObjectName("grouped");
        new QHBoxLayout(grouped);
        for (int i = 0; i < 3; ++i) {
            auto* b = new QRadioButton(grouped);
            grouped->layout()->addWidget(b);
            // Added without an id, so Qt numbers the buttons from -2 downwards. The ids are not
            // indexes, and the row's selection cannot be read from them directly.
            group->addButton(b);
        }
        add<QCheckBox>(m_window.get(), "night", "refresh");
        // The same limits as the row's minimum and maximum.
        add<QSlider>(m_window.get(), "rating", "refresh")->setRange(0, 5);
        add<QDateEdit>(m_window.get(), "day");
        add<QTimeEdit>(m_window.get(), "hour");
        add<QProgressBar>(m_window.get(), "gauge");
        add<QPushButton>(m_window.get(), "pony", "next");
        add<QPushButton>(m_window.get(), "nextButton_1", "next"); // not a row
        // The target is a plain member that outlives each test, so the calls of the test before
        // have to be dropped.
        m_target.calls.clear();
        m_binder = new FormBinder(m_form.get(), &m_target, m_window.get());
        // Comes last, when the rows and their controls all exist. A control added later needs
        // another bind(), as two tests below show.
        m_binder->bind(m_window.get());
    }
    void cleanup()
    {
        // The window goes first, so that its controls are destroyed while the model they are bound
        // to still exists.
        m_window.reset();
        m_form.reset();
    }

    void showsEveryKind()
    {
        m_form->setText("name", "Anse");
        // The model's text breaks lines with a carriage return, which the label must show as a
        // newline.
        m_form->setText("word", "two\rlines");
        m_form->setText("box", "Pony 1");
        m_form->selectTag("kind", 2);
        m_form->selectTag("circuit", 1);
        // By position this time, while the two rows above are set by tag.
        m_form->selectIndex("grouped", 2);
        m_form->setState("night", 1);
        m_form->setValue("rating", 4);
        m_form->setLevel("gauge", 200, 80, 20);
        QCOMPARE(child<QLineEdit>("name")->text(), QString("Anse"));
        QCOMPARE(child<QLabel>("word")->text(), QString("two\nlines"));
        QCOMPARE(child<QGroupBox>("box")->title(), QString("Pony 1"));
        auto* kind = child<QComboBox>("kind");
        // The combo box was created empty, so its three entries come from the row's items.
        QCOMPARE(kind->count(), 3);
        QCOMPARE(kind->currentText(), QString("CCR"));
        auto* circuit = child<QGroupBox>("circuit");
        QCOMPARE(radioIn(circuit, 1)->text(), QString("SCR"));
        QVERIFY(radioIn(circuit, 1)->isChecked());
        QVERIFY(radioIn(child<QWidget>("groupedButtons"), 2)->isChecked());
        QVERIFY(child<QCheckBox>("night")->isChecked());
        QCOMPARE(child<QSlider>("rating")->value(), 4);
        QCOMPARE(child<QProgressBar>("gauge")->maximum(), 200);
        QCOMPARE(child<QProgressBar>("gauge")->value(), 80);
        // No selection checks no button.
        m_form->selectIndex("circuit", -1);
        // Qt does not let a group of exclusive buttons lose its checked one by a plain
        // setChecked(false), so each button is looked at.
        for (QRadioButton* b : circuit->findChildren<QRadioButton*>())
            QVERIFY(!b->isChecked());
        QVERIFY(m_target.calls.isEmpty()); // showing sends no action
        // Values set through the model are the document's own, and only changes made in the
        // controls count as edits.
        QVERIFY(!m_form->isEdited());
    }

    void userEditsAndActions()
    {
        QSignalSpy edits(m_form.get(), &FormModel::userEdited);
        QTest::keyClicks(child<QLineEdit>("name"), "Riou");
        QCOMPARE(m_form->text("name"), QString("Riou"));
        QVERIFY(m_form->isEdited());
        auto* kind = child<QComboBox>("kind");
        kind->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated(), which Qt keeps for the user's own choice,
        // so the test sends it by hand.
        emit kind->activated(1);
        QCOMPARE(m_form->selectedTag("kind"), 1);
        radioIn(child<QGroupBox>("circuit"), 2)->click();
        QCOMPARE(m_form->selectedTag("circuit"), 2);
        radioIn(child<QWidget>("groupedButtons"), 1)->click();
        QCOMPARE(m_form->selectedIndex("grouped"), 1);
        child<QCheckBox>("night")->click();
        QCOMPARE(m_form->state("night"), 1);
        // A value set by code emits valueChanged() just as a dragged handle does, so this stands
        // for the user's move.
        child<QSlider>("rating")->setValue(3);
        QCOMPARE(m_form->integer("rating"), 3);
        QTest::mouseClick(child<QPushButton>("pony"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>("nextButton_1"), Qt::LeftButton);
        // Four "refresh" from the combo box, the circuit buttons, the check box and the slider,
        // then one "next" from each push button. The name field and the grouped buttons were given
        // no action and add nothing.
        QCOMPARE(m_target.calls, (QStringList{"refresh", "refresh", "refresh", "refresh", "next", "next"}));
        // A lower bound: six rows were edited, and typing four letters may count as more than one
        // edit.
        QVERIFY(edits.count() >= 6);
    }

    void pickersChangeOnlyWhatTheyShow()
    {
        const QDateTime at(QDate(2024, 5, 3), QTime(14, 30));
        m_form->setValue("day", at);
        m_form->setValue("hour", at);
        child<QDateEdit>("day")->setDate(QDate(2024, 6, 1));
        // The date picker shows no time, so the 14:30 already in the model must survive: 3 May
        // 14:30 becomes 1 June 14:30. Read in local time, as the pickers are.
        QCOMPARE(m_form->date("day").toLocalTime(), QDateTime(QDate(2024, 6, 1), QTime(14, 30)));
        child<QTimeEdit>("hour")->setTime(QTime(9, 15));
        // The reverse case: the time becomes 9:15 and the day stays 3 May.
        QCOMPARE(m_form->date("hour").toLocalTime(), QDateTime(QDate(2024, 5, 3), QTime(9, 15)));
        QVERIFY(m_form->isEdited());
    }

    void pickersShowNoDate()
    {
        auto* day = child<QDateEdit>("day");
        // Qt shows this text whenever the picker stands at its minimum, so the minimum is what
        // represents "no date" in the control.
        day->setSpecialValueText("--/--/----");
        m_form->setValue("day", QDateTime(QDate(2024, 5, 3), QTime(14, 30)));
        // A real date must appear as a date and not as the special text.
        QCOMPARE(day->text(), day->date().toString(day->displayFormat()));
        m_form->setValue("day", QDateTime()); // no date
        QCOMPARE(day->text(), QString("--/--/----"));
        day->setDate(QDate(2024, 6, 1));
        QCOMPARE(m_form->date("day").toLocalTime().date(), QDate(2024, 6, 1));
        day->setDateTime(day->minimumDateTime()); // picked back to "no date"
        // The way back: the minimum is written to the model as an invalid date, not as the
        // picker's earliest day.
        QVERIFY(!m_form->date("day").isValid());
    }

    void lineEditsPickersAndMatricesSendTheirActions()
    {
        // A matrix's cells stand for the items of their "tag", in any order; an untitled item
        // keeps the cell's text.
        m_form->addFields({
            {.outlet = "depth", .kind = K::Text},
            {.outlet = "price", .kind = K::Text},
            {.outlet = "oil", .kind = K::Radio, .items = {{"", 0}, {"Mineral", 1}}},
            {.outlet = "at", .kind = K::Date},
        });
        add<QLineEdit>(m_window.get(), "depth", "refresh");
        // With this property set the action goes out at each change of the text; the depth field
        // without it waits until editing ends.
        add<QLineEdit>(m_window.get(), "price", "refresh")->setProperty("continuous", true);
        auto* oil = add<QGroupBox>(m_window.get(), "oil", "next");
        new QHBoxLayout(oil);
        // The cells are in the opposite order to the items: the first button has tag 1 and the
        // second tag 0, so matching by position would fail.
        for (const auto& [text, tag] : {std::pair{"mineral", 1}, std::pair{"synthetic", 0}}) {
            auto* cell = new QRadioButton(QLatin1String(text), oil);
            cell->setProperty("tag", tag);
            oil->layout()->addWidget(cell);
        }
        add<QDateEdit>(m_window.get(), "at", "refresh");
        // These rows and controls came after the bind() in init(), so the window is bound once
        // more.
        m_binder->bind(m_window.get());

        // Item 1 has a title, which replaces "mineral". Item 0 has none, so its cell keeps
        // "synthetic".
        QCOMPARE(radioIn(oil, 0)->text(), QString("Mineral"));
        QCOMPARE(radioIn(oil, 1)->text(), QString("synthetic"));
        m_form->selectTag("oil", 0);
        QVERIFY(radioIn(oil, 1)->isChecked());
        radioIn(oil, 0)->click();
        QCOMPARE(m_form->selectedTag("oil"), 1);
        // One call only: the click sends the action, while the selectTag() before it sends none.
        QCOMPARE(m_target.calls, QStringList{"next"});

        m_target.calls.clear();
        auto* depth = child<QLineEdit>("depth");
        QTest::keyClicks(depth, "12");
        QVERIFY(m_target.calls.isEmpty()); // not while typing
        QTest::keyClick(depth, Qt::Key_Return);
        QCOMPARE(m_form->text("depth"), QString("12"));
        // Return ends the edit, and the action must go out once for it, not once per signal of the
        // line edit.
        QCOMPARE(m_target.calls, QStringList{"refresh"});

        m_target.calls.clear();
        QTest::keyClicks(child<QLineEdit>("price"), "34");
        // Two letters typed, two actions, with no Return.
        QCOMPARE(m_target.calls, (QStringList{"refresh", "refresh"}));

        m_target.calls.clear();
        m_form->setValue("at", QDateTime(QDate(2024, 5, 3), QTime(14, 30)));
        QVERIFY(m_target.calls.isEmpty()); // the document's own change
        // A change made in the picker sends the action at once, without waiting for the end of
        // editing.
        child<QDateEdit>("at")->setDate(QDate(2024, 6, 1));
        QCOMPARE(m_form->date("at").toLocalTime().date(), QDate(2024, 6, 1));
        QCOMPARE(m_target.calls, QStringList{"refresh"});
    }

    void statesReachAnyNamedControlAndItsLabels()
    {
        auto* label = add<QLabel>(m_window.get(), "gaugeLabel");
        // The buddy is what ties the label to the gauge: hiding the gauge has to hide this label
        // as well.
        label->setBuddy(child<QProgressBar>("gauge"));
        auto* note = add<QLabel>(m_window.get(), "noteLabel"); // not a row
        // A child widget counts as hidden until its window is first shown, so the "not hidden"
        // checks below need this.
        m_window->show();
        m_form->setHidden("gauge", true);
        QVERIFY(label->isHidden());
        m_form->setHidden("gauge", false);
        QVERIFY(!label->isHidden());
        m_form->setHidden("noteLabel", true);
        m_form->setEnabled("noteLabel", false);
        QVERIFY(note->isHidden());
        QVERIFY(!note->isEnabled());
        m_form->setHidden("noteLabel", false);
        QVERIFY(!note->isHidden());
        // A state given before the window is bound shows once it is.
        m_form->setHidden("lateLabel", true);
        auto* late = add<QLabel>(m_window.get(), "lateLabel");
        m_binder->bind(m_window.get());
        QVERIFY(late->isHidden());
    }

    void enabledAndHiddenStates()
    {
        m_window->show();
        m_form->setEnabled("pony", false);
        m_form->setEnabled("nextButton_1", false);
        m_form->setHidden("gauge", true);
        QVERIFY(!child<QPushButton>("pony")->isEnabled());
        QVERIFY(!child<QPushButton>("nextButton_1")->isEnabled());
        QVERIFY(child<QProgressBar>("gauge")->isHidden());
        m_form->setHidden("gauge", false);
        QVERIFY(!child<QProgressBar>("gauge")->isHidden());
        // What the layout hid itself stays hidden.
        child<QLabel>("word")->hide();
        // Applying one state must not touch the other: disabling the label may not make it visible
        // again.
        m_form->setEnabled("word", false);
        QVERIFY(!child<QLabel>("word")->isEnabled());
        QVERIFY(child<QLabel>("word")->isHidden());
    }
};

// Widgets need a QApplication, which this macro creates, unlike the GUI-less main of a test
// without controls.
QTEST_MAIN(TestFormBinder)
#include "tst_formbinder.moc"
