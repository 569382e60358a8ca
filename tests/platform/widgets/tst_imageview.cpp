// The picture well and its form row: a picture file's own bytes kept as they are, image data
// as PNG, the placeholder for none or an unreadable picture (the user told once), the full-size
// window, and the binder writing the user's pictures into the form and back into a record.
#include "application/FormModel.h"
#include "application/widgets/FormBinder.h"
#include "platform/archive/Record.h"
#include "platform/widgets/ImageView.h"
#include "support/AlertRecorder.h"

#include <QBuffer>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// One list drives both TAV_FIELDS inside the class and TAV_DEFINE_FIELDS after it, so a field
// added or removed here changes the declaration and the definition together.
#define SNAP_FIELDS(X) \
    X(String, nom, setNom, 0) \
    X(Image, photo, setPhoto, 0)

// The smallest record a form can load from and store into. The name photo is also the key of the
// form row in imageRowOfAForm; renaming it here means changing the key there.
class Snap : public tav::Record {
    TAV_RECORD(Snap)
    TAV_FIELDS(SNAP_FIELDS)
};
TAV_DEFINE_RECORD(Snap, 0, tav::VersionCheck::RefuseNewer)
TAV_DEFINE_FIELDS(Snap, SNAP_FIELDS)

QImage redSquare(int side = 40)
{
    // QImage does not initialise its pixels, so the fill has to come before the image is encoded
    // or compared.
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// Compresses an image in memory. JPEG loses detail, so encoding a decoded JPEG again would
// normally give other bytes; comparing bytes therefore shows that the view kept the file's
// content. PNG is lossless, which lets a test compare pixel colours exactly.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    // The buffer writes straight into bytes through the pointer, so bytes is declared first and
    // outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Returns the full path inside the temporary directory. The file is closed when f goes out of
// scope on return, so the content is on disk before a caller hands the path to the view.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

// Each slot builds its own view and recorder, so the slots share no state and can run alone or in
// another order.
class TestImageView : public QObject {
    Q_OBJECT
private slots:
    // The edit count runs through the whole test: 1 after the file, still 1 after the refused
    // file, 2 after the image data, 3 after the dropped file URL, 4 after Delete, and still 4
    // after setImage. A step added in between shifts the later numbers.
    void keepsAFilesOwnBytesAndImageDataAsPng()
    {
        tst::AlertRecorder alerts;
        QTemporaryDir dir;
        const QByteArray jpeg = encoded(redSquare(), "JPG");
        tav::ImageView view;
        QSignalSpy edits(&view, &tav::ImageView::imageEdited);
        QVERIFY(view.setImageFromFile(writeFile(dir, "wreck.jpg", jpeg)));
        QCOMPARE(view.image().png(), jpeg); // a JPEG stays a JPEG
        QCOMPARE(edits.count(), 1);
        QCOMPARE(view.decodedImage().size(), QSize(40, 40));

        // A file that is no picture is refused, told, and the picture stays.
        QVERIFY(!view.setImageFromFile(writeFile(dir, "notes.jpg", "not a picture")));
        QCOMPARE(alerts.count(), 1);
        QVERIFY(alerts.messages().first().contains("notes.jpg"));
        QCOMPARE(view.image().png(), jpeg);
        QCOMPARE(edits.count(), 1);

        // Raw image data has no file bytes to keep, so it is encoded as PNG. The hex escape in the
        // check below ends at P, which is no hex digit, so the literal is the byte 0x89 followed
        // by PNG.
        QMimeData data;
        data.setImageData(redSquare(8));
        QVERIFY(view.setImageFromMimeData(&data));
        QVERIFY(view.image().png().startsWith("\x89PNG"));
        QCOMPARE(view.decodedImage().size(), QSize(8, 8));

        // A local file URL has to take the same route as setImageFromFile: the JPEG bytes come
        // back unchanged rather than converted to PNG.
        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(dir.filePath("wreck.jpg"))});
        QVERIFY(view.setImageFromMimeData(&file));
        QCOMPARE(view.image().png(), jpeg);

        QTest::keyClick(&view, Qt::Key_Delete);
        QVERIFY(view.image().isNull());
        QCOMPARE(edits.count(), 4);
        view.setImage(tav::ImageData(jpeg)); // the document's own change
        QCOMPARE(edits.count(), 4);
    }

    void placeholderAndOneAlertForAnUnreadablePicture()
    {
        tst::AlertRecorder alerts;
        tav::ImageView view;
        view.resize(160, 120);
        // The grab of a view without a picture serves as the reference for the placeholder; the
        // unreadable picture further down must paint exactly the same.
        const QImage empty = view.grab().toImage();
        QFrame plain;
        // The bare frame has the same shape and size as the view, so that a difference between the
        // two grabs comes from what is drawn inside.
        plain.setFrameShape(QFrame::StyledPanel);
        plain.resize(160, 120);
        QVERIFY(empty != plain.grab().toImage()); // "noPhoto" is drawn
        view.setImage(tav::ImageData(encoded(redSquare(), "PNG")));
        // The point (80, 60) is the middle of the 160 by 120 view. A centred 40 pixel square
        // covers it with or without scaling, and PNG keeps the red exact.
        QCOMPARE(view.grab().toImage().pixelColor(80, 60), QColor(Qt::red));
        view.setImage(tav::ImageData("garbage bytes"));
        QVERIFY(view.isUnreadable());
        QCOMPARE(view.grab().toImage(), empty); // the placeholder
        // One more paint of the same bad bytes: the alert belongs to the picture, not to each
        // paint.
        view.grab();
        // The alert may arrive after the paint, from the event loop, so the check retries. The
        // wait that follows gives a second alert time to turn up before the count is compared
        // again.
        QTRY_COMPARE(alerts.count(), 1);
        QTest::qWait(20);
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(view.image().png(), QByteArray("garbage bytes")); // kept as it was

        // Connected, the owner tells the user instead.
        QSignalSpy unreadable(&view, &tav::ImageView::unreadable);
        // Different bytes make this a new unreadable picture, which is reported afresh. With the
        // spy connected the signal is sent and the alert count stays at 1.
        view.setImage(tav::ImageData("other garbage"));
        view.grab();
        QTRY_COMPARE(unreadable.count(), 1);
        QCOMPARE(alerts.count(), 1);
    }

    void doubleClickOpensTheFullSize()
    {
        tav::ImageView view;
        QTest::mouseDClick(&view, Qt::LeftButton);
        QVERIFY(!view.fullSizeWindow()); // nothing to show
        view.setImage(tav::ImageData(encoded(redSquare(300), "PNG")));
        QTest::mouseDClick(&view, Qt::LeftButton);
        QVERIFY(view.fullSizeWindow());
        QVERIFY(view.fullSizeWindow()->isWindow());
        // The label holds the picture at its own 300 by 300 pixels, not at the size of the view it
        // was opened from.
        QCOMPARE(view.fullSizeWindow()->findChild<QLabel*>()->pixmap().size(), QSize(300, 300));
        view.fullSizeWindow()->close();
    }

    void imageRowOfAForm()
    {
        FormModel form;
        // The outlet must equal the object name given to the view below, and the key must equal
        // the record's field. The blank value is an empty image, which is what form.blank() puts
        // into the view at the end.
        form.addFields({{.outlet = "photoView", .kind = FormModel::Kind::Image, .key = "photo",
                         .conversion = FormModel::Conversion::Image, .blank = FormModel::Blank::value({})}});
        QWidget window;
        new QVBoxLayout(&window);
        auto* view = new tav::ImageView(&window);
        view->setObjectName("photoView");
        window.layout()->addWidget(view);
        auto* clear = new QPushButton(&window);
        clear->setObjectName("clearPhoto");
        // The button is wired through these dynamic properties alone; the test makes no connection
        // itself. They are set before bind() so that the binder finds them when it goes through
        // the window.
        clear->setProperty("action", QByteArray("clearImage"));
        clear->setProperty("actionTarget", QString("photoView"));
        window.layout()->addWidget(clear);
        QObject target;
        // The binder gets pointers to the form and the target, so it is declared after both and
        // destroyed before them.
        FormBinder binder(&form, &target);
        binder.bind(&window);

        const QByteArray jpeg = encoded(redSquare(), "JPG");
        Snap card;
        card.setPhoto(tav::ImageData(jpeg));
        form.load(card);
        QCOMPARE(view->image().png(), jpeg);
        QVERIFY(!form.isEdited());

        // Image data is used here because it counts as an edit by the user, whereas setImage on
        // the view does not.
        QMimeData data;
        data.setImageData(redSquare(8));
        view->setImageFromMimeData(&data);
        QVERIFY(form.isEdited());
        form.store(card);
        QVERIFY(card.photo().png().startsWith("\x89PNG"));

        clear->click();
        QVERIFY(form.image("photoView").isNull());
        form.store(card);
        QVERIFY(card.photo().isNull());
        form.load(card);
        // Puts a picture back first, since the card just loaded has none; without it the view
        // would already be empty and the check after blank() would prove nothing.
        form.setImage("photoView", tav::ImageData(jpeg));
        form.blank();
        QVERIFY(view->image().isNull());
    }
};

QTEST_MAIN(TestImageView)
#include "tst_imageview.moc"
