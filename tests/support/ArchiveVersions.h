#pragma once
// The class version a document file writes with its record class, read and rewritten in
// place, to make the files of other class versions.
#include "platform/archive/Object.h"

#include <QByteArray>

namespace tst {

// The class version written with the record class in `data` (a document file), -1 when the
// class is not in it.
int storedClassVersion(const QByteArray& data, const tav::ClassInfo& recordClass);
// `data` with the version written after the record class's name replaced by `version` (both
// below 128); `data` itself when it holds no such version.
QByteArray withStoredClassVersion(const QByteArray& data, const tav::ClassInfo& recordClass, int version);

} // namespace tst
