/*
 * Shows one picture and lets the user replace or remove it by drop, paste, file dialog or key. The
 * user's changes meet in userSet(), which hands them to setImage() and then emits imageEdited(); a
 * direct call of setImage() emits nothing. setImage() stores the data and resets the cache, and
 * decode() fills that cache when a paint or a query first needs it. A failed decode is cached as
 * well, so paintEvent() draws the placeholder and has tellUnreadable() report the failure once.
 * Files are test-decoded by readImageFile() before their bytes are accepted.
 */
#include "platform/widgets/ImageView.h"

#include "platform/documents/Alerts.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaMethod>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>

namespace tav {

namespace {

const QString kTable = QStringLiteral("Platform");

QImage decodeBytes(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the file's metadata, so a photo taken sideways shows
    // upright.
    reader.setAutoTransform(true);
    return reader.read();
}

// The first local file a drop or a paste carries.
QString localFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

void tellRefused(const QString& path, const QString& error)
{
    AlertRequest alert;
    alert.message = format(localizedFormat(QStringLiteral("Unreadable picture file"), kTable, QStringLiteral("%@ %@"),
                                           QStringLiteral("\r\rerror ! ")),
                           {QFileInfo(path).fileName(), error});
    runAlert(alert);
}

} // namespace

// Decodes the whole picture as a test and drops the result: the caller gets the file's own bytes,
// not re-encoded ones. `error` may be null.
std::optional<QByteArray> readImageFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    if (reader.read().isNull()) {
        if (error)
            *error = reader.errorString();
        return std::nullopt;
    }
    return bytes;
}

ImageView::ImageView(QWidget* parent) : QFrame(parent)
{
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(32, 32);
}

void ImageView::setImage(const ImageData& image)
{
    // An equal picture keeps its cache and m_told, so setting the same unreadable data again does
    // not alert again.
    if (image == m_image)
        return;
    m_image = image;
    m_decoded = QImage();
    m_decodedDone = false;
    m_failed = false;
    m_told = false;
    update();
}

void ImageView::decode() const
{
    if (m_decodedDone)
        return;
    // Set before the outcome is known, so a picture that fails is not decoded again at each
    // repaint.
    m_decodedDone = true;
    m_decoded = m_image.isNull() ? QImage() : decodeBytes(m_image.png());
    // Tells "no picture" from "bytes that do not decode"; m_decoded is null in both cases.
    m_failed = !m_image.isNull() && m_decoded.isNull();
}

QImage ImageView::decodedImage() const
{
    decode();
    return m_decoded;
}

bool ImageView::isUnreadable() const
{
    decode();
    return m_failed;
}

void ImageView::tellUnreadable()
{
    if (m_told)
        return;
    m_told = true;
    // After the paint: an alert is modal.
    QTimer::singleShot(0, this, [this] {
        // Asked when the timer fires, so a connection made after the paint still replaces the
        // alert. With `this` as the timer's context, nothing runs once the view is destroyed.
        if (isSignalConnected(QMetaMethod::fromSignal(&ImageView::unreadable))) {
            emit unreadable();
            return;
        }
        AlertRequest alert;
        alert.message = localizedString(QStringLiteral("Unreadable picture"), kTable);
        runAlert(alert);
    });
}

void ImageView::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area = contentsRect().adjusted(2, 2, -2, -2);
    decode();
    if (!m_decoded.isNull()) {
        // Fits the picture inside the area, enlarging small ones too: 1600 x 1200 in an area of
        // 156 x 116 becomes 154 x 116, limited by the height.
        const QSize size = m_decoded.size().scaled(area.size(), Qt::KeepAspectRatio);
        const QRect target(area.center() - QPoint(size.width() / 2, size.height() / 2), size);
        p.drawImage(target, m_decoded);
        return;
    }
    QImageReader placeholder(QStringLiteral(":/images/noPhoto.svg"));
    const QSize size = placeholder.size().scaled(area.size(), Qt::KeepAspectRatio);
    if (size.isValid()) {
        placeholder.setScaledSize(size);
        p.drawImage(area.center() - QPoint(size.width() / 2, size.height() / 2), placeholder.read());
    }
    if (m_failed)
        tellUnreadable();
}

void ImageView::userSet(const ImageData& image)
{
    // Dropping or pasting the picture already shown is no edit and emits nothing.
    if (image == m_image)
        return;
    setImage(image);
    emit imageEdited(m_image);
}

bool ImageView::setImageFromFile(const QString& path)
{
    QString error;
    const std::optional<QByteArray> bytes = readImageFile(path, &error);
    if (!bytes) {
        tellRefused(path, error);
        return false;
    }
    // An equal picture also ends in true: the result says that the file was readable, not that the
    // view changed.
    userSet(ImageData(*bytes));
    return true;
}

bool ImageView::setImageFromMimeData(const QMimeData* data)
{
    if (!data)
        return false;
    // A file goes before image data so that its own bytes are kept. When it is unreadable the
    // result is false, without trying the image data.
    if (const QString path = localFile(data); !path.isEmpty())
        return setImageFromFile(path);
    if (data->hasImage()) {
        const ImageData image = ImageData::fromImage(qvariant_cast<QImage>(data->imageData()));
        if (!image.isNull()) {
            userSet(image);
            return true;
        }
    }
    return false;
}

void ImageView::clearImage()
{
    userSet(ImageData());
}

QString ImageView::imageFileFilter()
{
    return localizedString(QStringLiteral("Picture files"), kTable)
        + QStringLiteral(" (*.png *.jpg *.jpeg *.gif *.bmp *.tif *.tiff *.webp *.svg)");
}

std::optional<QByteArray> ImageView::chooseImageFile(QWidget* parent, const QString& title)
{
    const QString path = QFileDialog::getOpenFileName(parent, title, QString(), imageFileFilter());
    // Cancelling returns nothing without an alert; an unreadable file returns nothing after one.
    if (path.isEmpty())
        return std::nullopt;
    QString error;
    std::optional<QByteArray> bytes = readImageFile(path, &error);
    if (!bytes)
        tellRefused(path, error);
    return bytes;
}

void ImageView::chooseFile()
{
    if (const std::optional<QByteArray> bytes = chooseImageFile(window()))
        userSet(ImageData(*bytes));
}

void ImageView::paste()
{
    setImageFromMimeData(QApplication::clipboard()->mimeData());
}

QWidget* ImageView::openFullSize()
{
    const QImage image = decodedImage();
    if (image.isNull())
        return nullptr;
    auto* label = new QLabel;
    label->setPixmap(QPixmap::fromImage(image));
    // The view as parent destroys the window along with it, while Qt::Window still makes it a
    // separate window. Closing deletes it, which sets the QPointer m_fullSize to null.
    auto* window = new QScrollArea(this);
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWidget(label);
    // A 3000 x 800 picture opens at 1204 x 804, and the scroll area reaches the rest.
    window->resize(image.size().boundedTo(QSize(1200, 900)) + QSize(4, 4));
    window->show();
    m_fullSize = window;
    return window;
}

void ImageView::mouseDoubleClickEvent(QMouseEvent* event)
{
    openFullSize();
    event->accept();
}

void ImageView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        paste();
        return;
    }
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        clearImage();
        return;
    }
    QFrame::keyPressEvent(event);
}

void ImageView::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    // Looks at the kind of data without opening the file, so an unreadable file is accepted here
    // and refused in dropEvent().
    if (data && (data->hasImage() || !localFile(data).isEmpty()))
        event->acceptProposedAction();
}

void ImageView::dropEvent(QDropEvent* event)
{
    if (setImageFromMimeData(event->mimeData()))
        event->acceptProposedAction();
}

} // namespace tav
