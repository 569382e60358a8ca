#pragma once
// Files of a test: read whole, written whole, and the shared exchange samples.
#include <QByteArray>
#include <QString>

namespace tst {

// The file's bytes; empty when it cannot be read.
QByteArray readFile(const QString& path);
// Writes `bytes` as the whole file; false when it cannot be written.
bool writeFile(const QString& path, const QByteArray& bytes);
// The path of a shared exchange sample (formats/exchange-samples/<name>), empty when this
// machine does not have it (the test then skips).
QString exchangeSample(const char* name);

} // namespace tst
