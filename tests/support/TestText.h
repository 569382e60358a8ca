#pragma once
// Literals as QStrings, for tests that name outlets, keys and texts by the dozen.
#include <QString>

namespace tst {

// The sources are UTF-8, so a literal with accents reads as written.
inline QString S(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace tst
