// The pick-list combo box: items from a list, one end-of-editing signal per edit.
#include "platform/widgets/ListComboBox.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using tav::ListComboBox;

// Each test works on a fresh window with two fields: the combo under test and a plain line edit
// that exists to take the focus away from it.
class TestListComboBox : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    // Both pointers are owned by m_window through its layout, and are replaced whenever init()
    // builds a new window.
    ListComboBox* m_combo = nullptr;
    QLineEdit* m_other = nullptr;

private slots:
    // Qt Test runs this before each test function and each data row, so spies start with a combo
    // that has the focus and no pending edit.
    void init()
    {
        m_window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_window.get());
        m_combo = new ListComboBox;
        m_other = new QLineEdit;
        layout->addWidget(m_combo);
        layout->addWidget(m_other);
        m_combo->setStringList({QStringLiteral("Marseille"), QStringLiteral("Nice")});
        m_window->show();
        // Keyboard focus moves only within an active window; without this wait the hasFocus()
        // checks could fail.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_combo->setFocus();
        QVERIFY(m_combo->hasFocus());
    }

    void itemsFromTheList()
    {
        QCOMPARE(m_combo->count(), 2);
        QCOMPARE(m_combo->itemText(1), QStringLiteral("Nice"));
        QStringList source{QStringLiteral("A")};
        // The provider captures source by reference, so the item appended below is seen when
        // reloadData() asks again. The count then goes from one item to two.
        m_combo->setItemsProvider([&source] { return source; });
        // This text matches no item, so a reload that reset the text to a list entry would be
        // noticed.
        m_combo->setText(QStringLiteral("typed"));
        source << QStringLiteral("B");
        m_combo->reloadData();
        QCOMPARE(m_combo->count(), 2);
        QCOMPARE(m_combo->text(), QStringLiteral("typed")); // the text stays
    }

    // The flags say which steps run, always in the order type, Return, leave. Return ends an edit
    // even without typing, while leaving ends one only if text was typed and Return has not
    // already reported it.
    void endOfEditingOncePerEdit_data()
    {
        QTest::addColumn<bool>("type");
        QTest::addColumn<bool>("pressReturn");
        QTest::addColumn<bool>("leave");
        QTest::addColumn<int>("fired");
        QTest::newRow("type, Return, leave") << true << true << true << 1;
        QTest::newRow("type, leave") << true << false << true << 1;
        QTest::newRow("type, Return") << true << true << false << 1;
        QTest::newRow("leave without typing") << false << false << true << 0;
        QTest::newRow("Return without typing") << false << true << true << 1;
    }
    void endOfEditingOncePerEdit()
    {
        QFETCH(bool, type);
        QFETCH(bool, pressReturn);
        QFETCH(bool, leave);
        QFETCH(int, fired);
        QSignalSpy spy(m_combo, &ListComboBox::editingEnded);
        if (type)
            QTest::keyClicks(m_combo, QStringLiteral("Toulon"));
        if (pressReturn)
            QTest::keyClick(m_combo, Qt::Key_Return);
        if (leave) {
            m_other->setFocus();
            QVERIFY(m_other->hasFocus());
        }
        QCOMPARE(spy.count(), fired);
        // The signal carries the final text as its first argument. Rows without typing skip this
        // check.
        if (type && fired)
            QCOMPARE(spy.first().first().toString(), QStringLiteral("Toulon"));
        // Coming back and leaving again without a change fires nothing more.
        m_combo->setFocus();
        m_other->setFocus();
        QCOMPARE(spy.count(), fired);
    }

    void choosingAnItemEndsTheEdit()
    {
        QSignalSpy spy(m_combo, &ListComboBox::editingEnded);
        // Emitting activated stands in for the user picking entry 1 without opening the popup.
        // Leaving the field afterwards must not report the same choice again.
        emit m_combo->activated(1);
        QCOMPARE(spy.count(), 1);
        m_other->setFocus();
        QCOMPARE(spy.count(), 1);
    }

    // Neither setText() nor reloadData() may leave an edit pending, otherwise the loss of focus
    // below would report one.
    void programmaticTextFiresNothing()
    {
        QSignalSpy spy(m_combo, &ListComboBox::editingEnded);
        m_combo->setText(QStringLiteral("Cassis"));
        m_combo->reloadData();
        m_other->setFocus();
        QCOMPARE(spy.count(), 0);
    }
};

QTEST_MAIN(TestListComboBox)
#include "tst_listcombobox.moc"
