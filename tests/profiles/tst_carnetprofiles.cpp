// The logbook's profile windows and data editor: the graph and the editor follow the dive the
// edit form loads, and importing profile text stores into the selected dive only when the form
// shows it.
#include "logbook/Carnet.h"
#include "logbook/DiveForm.h"
#include "platform/defaults/UserDefaults.h"
#include "logbook/widgets/CarnetWindows.h"
#include "profiles/CarnetProfiles.h"
#include "profiles/widgets/CarnetProfileWindows.h"
#include "profiles/widgets/Profil.h"
#include "profiles/widgets/ProfilWindowController.h"
#include "profiles/widgets/ProfileEditorWindow.h"
#include "support/AlertRecorder.h"
#include "support/NumberArrays.h"
#include "support/TestText.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

namespace {
using tst::S;
using tst::doubles;
using tst::ints;

// Two dives added through the form, the first with a three-sample profile.
void addDives(Carnet& c)
{
    // newDive() gives the form a blank dive, the setters fill it, and addDive() stores it. Depth
    // and the five flag series all get three entries, so the samples stay parallel.
    c.newDive();
    DiveForm& f = *c.diveForm();
    f.setInt(S("plongeeNoField"), 1);
    f.setText(S("lieuField"), S("Marseille"));
    f.setText(S("siteField"), S("Planier"));
    f._plgProfilProfondeur = doubles({0.0, 12.5, 0.0});
    f._plgASC_Flag = ints({0, 0, 0});
    f._plgSLOW_Flag = ints({0, 0, 0});
    f._plgSURF_Flag = ints({0, 0, 0});
    f._plgCEIL_Flag = ints({0, 0, 0});
    f._plgGAZ_Flag = ints({0, 0, 0});
    c.addDive();
    // Only the number is set, so the second dive carries no profile of its own. The tests rely on
    // this to see the graph and the editor change between rows.
    c.diveForm()->setInt(S("plongeeNoField"), 2);
    c.addDive();
    // Adding dives marks the document edited. Clearing that here lets a later isDocumentEdited()
    // tell whether the import itself changed a stored dive.
    c.updateChangeCount(tav::Document::ChangeCleared);
}
} // namespace

// Most tests build the windows on an empty logbook, add the two dives and then select a row.
// Selecting loads the dive into the form, and from there the graph and the editor are refreshed.
class TestCarnetProfiles : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        tst::answerAlerts(0);
    }

    void selectingADiveFeedsGraphAndEditor()
    {
        tav::Ready<Carnet> c;
        CarnetProfileWindows w(&c);
        addDives(c);
        // The cast turns the Profil pointer into the interface pointer that profileView() returns,
        // so the comparison is between two pointers of one type to the same object.
        QCOMPARE(c.profileView(), static_cast<ProfileViewFeed*>(w.profilWindowController()->myView()));
        c.selectRow(0);
        Profil* view = w.profilWindowController()->myView();
        QCOMPARE(view->profilData(), (QVector<double>{0.0, 12.5, 0.0}));
        QCOMPARE(w.profilWindow()->windowTitle(), S("Profile of dive number 1"));
        // The trailing space after the site is part of the expected text.
        QCOMPARE(w.profilWindowController()->profilLocationField()->text(), S("Marseille - Planier "));
        ProfileEditor* e = w.profiles()->editor();
        QCOMPARE(e->text(ProfileEditor::Depth), S("0.0\n12.5\n0.0"));
        QCOMPARE(e->title(), S("Profile data of dive number 1"));
        // Another dive in the list refreshes both.
        c.selectRow(1);
        // The graph keeps the dive's single sample, while the editor shows a lone sample as empty
        // text and counts it as none.
        QCOMPARE(view->profilData().size(), 1);
        QCOMPARE(e->text(ProfileEditor::Depth), QString());
        QCOMPARE(e->countText(ProfileEditor::Depth), S("No samples"));
    }

    void toolbarActionsShowTheWindows()
    {
        tav::Ready<Carnet> c;
        CarnetProfileWindows w(&c);
        addDives(c);
        c.selectRow(0);
        // The editor text was already filled by the selection; this call brings up its window, and
        // the text field must show the same three depths.
        CarnetProfiles::of(&c)->profilInfo();
        QVERIFY(w.editProfilWindow()->isVisible());
        auto* depth = w.editProfilWindow()->findChild<QPlainTextEdit*>("importProfondeurField");
        QCOMPARE(depth->toPlainText(), S("0.0\n12.5\n0.0"));
        CarnetProfiles::of(&c)->displayProfilWindow();
        QVERIFY(w.profilWindow()->isVisible());
    }

    void importStoresIntoTheDiveTheFormShows()
    {
        tav::Ready<Carnet> c;
        CarnetProfileWindows w(&c);
        addDives(c);
        c.selectRow(0);
        ProfileEditor* e = w.profiles()->editor();
        // Read line by line: "1" gives 1, "x" is no number and gives 0, and " 2" gives 2 despite
        // the leading space.
        e->setText(ProfileEditor::Asc, S("1\nx\n 2"));
        e->setSwitch(ProfileEditor::Asc, true);
        // Goes through three stages: the switched series replace those in the form, the form is
        // stored into the selected dive, and the dive is loaded back. Depth has its switch off and
        // so keeps 0, 12.5, 0.
        w.profiles()->importProfil();
        QCOMPARE(c.diveAt(0)->ASC_Flag().toDoubles(), (QList<double>{1, 0, 2}));
        QCOMPARE(c.diveAt(0)->profilProfondeur().toDoubles(), (QList<double>{0, 12.5, 0}));
        QVERIFY(c.isDocumentEdited());
        // The form was reloaded from the stored dive: switches off, the new marks shown.
        QVERIFY(!e->switchOn(ProfileEditor::Asc));
        QCOMPARE(e->text(ProfileEditor::Asc), S("1\n0\n2"));
        QCOMPARE(w.profilWindowController()->myView()->palierFlag(), (QVector<int>{1, 0, 2}));
    }

    // A selected row is not enough for storing: the form must also show that dive. Otherwise the
    // import would overwrite dive 1 with data meant for the new one.
    void importWithoutTheSelectedDiveInTheForm()
    {
        tav::Ready<Carnet> c;
        CarnetProfileWindows w(&c);
        addDives(c);
        c.selectRow(0);
        // New with the row still selected: the form shows a new dive, not the selected one.
        c.newDive();
        ProfileEditor* e = w.profiles()->editor();
        e->setText(ProfileEditor::Depth, S("0.0\n30.0\n5.0\n0.0"));
        e->setSwitch(ProfileEditor::Depth, true);
        w.profiles()->importProfil();
        QCOMPARE(c.diveAt(0)->profilProfondeur().toDoubles(), (QList<double>{0, 12.5, 0}));
        QVERIFY(!c.isDocumentEdited());
        // The import still reached the form's working series, where it waits until the new dive is
        // added.
        QCOMPARE(c.diveForm()->_plgProfilProfondeur.toDoubles(), (QList<double>{0, 30, 5, 0}));
        QVERIFY(e->switchOn(ProfileEditor::Depth)); // left as they were
        // Add stores the imported series with the new dive.
        c.diveForm()->setInt(S("plongeeNoField"), 3);
        c.addDive();
        QCOMPARE(c.count(), 3);
        QCOMPARE(c.diveAt(2)->profilProfondeur().toDoubles(), (QList<double>{0, 30, 5, 0}));
    }

    void registeredWithTheLogbookWindows()
    {
        // Registered before the document exists, because the toolbar items and windows requested
        // below are expected to include the profile ones.
        registerCarnetProfileWindows();
        auto* c = new tav::Ready<Carnet>;
        const auto none = c->toolbarItem(S("profil"));
        QVERIFY(none);
        QVERIFY(!none->isEnabled()); // no dive yet
        QVERIFY(c->listToolbarAllowed().contains(S("profilData")));
        QVERIFY(c->editToolbarAllowed().contains(S("profil")));
        makeCarnetWindows(c);
        CarnetProfiles* p = CarnetProfiles::of(c);
        QVERIFY(p);
        addDives(*c);
        c->selectRow(0);
        // Asked for again after the selection instead of reusing the earlier item, which was
        // obtained while there was no dive.
        const auto item = c->toolbarItem(S("profil"));
        QVERIFY(item->isEnabled());
        QVERIFY(item->trigger());
        // The windows are found among the document's children, so they share its lifetime.
        auto* windows = c->findChild<CarnetProfileWindows*>();
        QVERIFY(windows);
        QVERIFY(windows->profilWindow()->isVisible());
        QCOMPARE(c->profileView(), static_cast<ProfileViewFeed*>(windows->profilWindowController()->myView()));
        const auto data = c->toolbarItem(S("profilData"));
        QVERIFY(data->trigger());
        QCOMPARE(p->editor()->text(ProfileEditor::Depth), S("0.0\n12.5\n0.0"));
        QVERIFY(windows->editProfilWindow()->isVisible());
        // Deleting the document also deletes its child objects, the profile windows among them, so
        // they need no cleanup of their own.
        delete c;
    }

    // With every switch off no series is replaced, but the store and reload still run. The
    // document therefore becomes edited although the depths stay the same, and the unswitched text
    // is lost in the reload.
    void importWithNoSwitchStillStoresTheSelectedDive()
    {
        tav::Ready<Carnet> c;
        CarnetProfileWindows w(&c);
        addDives(c);
        c.selectRow(0);
        ProfileEditor* e = w.profiles()->editor();
        e->setText(ProfileEditor::Asc, S("1\n1\n1"));
        w.profiles()->importProfil();
        QVERIFY(c.isDocumentEdited());
        // The form was reloaded: the typed text without its switch is gone, the marks unchanged.
        QCOMPARE(c.diveAt(0)->profilProfondeur().toDoubles(), (QList<double>{0, 12.5, 0}));
        QVERIFY(e->text(ProfileEditor::Asc) != S("1\n1\n1"));
    }

    // Switching everything on also empties the texts, so each series in the form becomes a single
    // 0. With no row selected there is no dive to store into, and the document stays unedited.
    void importWithNoSelection()
    {
        tav::Ready<Carnet> c;
        CarnetProfileWindows w(&c);
        addDives(c);
        c.deselectAll();
        ProfileEditor* e = w.profiles()->editor();
        e->selectAllSwitches();
        w.profiles()->importProfil();
        QVERIFY(!c.isDocumentEdited());
        QCOMPARE(c.diveForm()->_plgGAZ_Flag.toDoubles(), QList<double>{0});
    }
};

QTEST_MAIN(TestCarnetProfiles)
#include "tst_carnetprofiles.moc"
