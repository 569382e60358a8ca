#pragma once
// A picture well: shows a tav::ImageData (a picture file's own bytes) scaled to fit, or the
// placeholder image "noPhoto" when there is none. The bytes are decoded only when the view
// is painted, once per picture; a picture that does not decode shows the placeholder and the
// user is told once (unreadable(); unconnected, the view itself alerts).
//
// The user sets a picture by dropping an image file (its own bytes are kept: a JPEG stays a
// JPEG) or image data, by pasting (Ctrl+V; image data is kept as PNG, a copied file as its
// bytes), or through chooseFile() (a file dialog of the common image formats); Delete or
// Backspace removes it. Each such change emits imageEdited(); setImage() does not. A double
// click opens the picture at full size in a window of its own.
#include "platform/archive/ArchiveValues.h"

#include <QFrame>
#include <QImage>
#include <QPointer>
#include <optional>

class QMimeData;

namespace tav {

class ImageView : public QFrame {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);

    const ImageData& image() const { return m_image; }
    // A programmatic change: no imageEdited().
    void setImage(const ImageData& image);

    // The decoded picture (decoded now if need be); null when none or unreadable.
    QImage decodedImage() const;
    bool isUnreadable() const;

    // The user's changes. A file that is no readable picture is refused with an alert
    // ("Unreadable picture file") and the picture stays; false then.
    bool setImageFromFile(const QString& path);
    bool setImageFromMimeData(const QMimeData* data);

    // The filter of the file dialogs choosing a picture (the common image formats).
    static QString imageFileFilter();
    // Asks for a picture file with a file dialog; its bytes, or nothing when cancelled or
    // unreadable (the user is then told).
    static std::optional<QByteArray> chooseImageFile(QWidget* parent, const QString& title = QString());

    // The full-size window the last double click opened (null when closed).
    QWidget* fullSizeWindow() const { return m_fullSize; }

public slots:
    // The file dialog; the chosen file's bytes become the picture (a layout's button reaches
    // it through the binder: action "chooseFile", actionTarget the view's name).
    void chooseFile();
    void paste();
    void clearImage();
    QWidget* openFullSize();

signals:
    void imageEdited(const tav::ImageData& image);
    // The picture set does not decode (once per picture).
    void unreadable();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QSize sizeHint() const override { return {160, 120}; }

private:
    void userSet(const ImageData& image);
    void decode() const;
    void tellUnreadable();

    ImageData m_image;
    mutable QImage m_decoded;
    mutable bool m_decodedDone = false;
    mutable bool m_failed = false;
    bool m_told = false;
    QPointer<QWidget> m_fullSize;
};

// The file's bytes when it holds a picture Qt can read; otherwise nothing, with the reason.
std::optional<QByteArray> readImageFile(const QString& path, QString* error = nullptr);

} // namespace tav
