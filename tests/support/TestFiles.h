#pragma once
// Files of a test: read whole, written whole, picture files, and the shared exchange samples.
#include <QByteArray>
#include <QString>

namespace tst {

// The file's bytes; empty when it cannot be read.
QByteArray readFile(const QString& path);
// Writes `bytes` as the whole file; false when it cannot be written.
bool writeFile(const QString& path, const QByteArray& bytes);
// The bytes of a picture file of `format` ("JPEG", "PNG"): a small plain image.
QByteArray pictureBytes(const char* format, int width = 40, int height = 30);
// The path of a shared exchange sample (formats/exchange-samples/<name>), empty when this
// machine does not have it (the test then skips).
QString exchangeSample(const char* name);

// Makes a file or folder read-only while it lives, for every user: its write permissions are
// removed, and for root (whom permissions do not stop) it is also marked immutable. ok() is
// false when it could not be done here (the test then skips, saying why()).
class ReadOnly {
public:
    explicit ReadOnly(const QString& path);
    ~ReadOnly();
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;
    bool ok() const { return m_ok; }
    static const char* why()
    {
        return "this file system cannot mark a file immutable, and root writes through permissions";
    }

private:
    QString m_path;
    bool m_immutable = false;
    bool m_ok = false;
};

} // namespace tst
