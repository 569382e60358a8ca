// libFuzzer target of the user-defaults store's reader: any bytes are read or refused within
// the reader's bounds, never a crash or a stack overflow; what it reads it writes, and that
// reads back alike.
#include "FuzzSupport.h"

#include "application/Defaults.h"

#include <QDateTime>
#include <QTimeZone>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::quietSetUp();
    using tav::UserDefaults;
    const QVariantMap kinds{
        {QStringLiteral("text"), QStringLiteral("\u00e9pave")},
        {QStringLiteral("number"), 12},
        {QStringLiteral("big"), qlonglong(1) << 40},
        {QStringLiteral("unsigned"), 7u},
        {QStringLiteral("real"), 0.2},
        {QStringLiteral("switch"), true},
        {QStringLiteral("data"), QByteArray("\x04\x0btypedstream", 13)},
        {QStringLiteral("when"), QDateTime::fromSecsSinceEpoch(978307200, QTimeZone::utc())},
        {QStringLiteral("texts"), QStringList{QStringLiteral("Marseille"), QStringLiteral("Nice")}},
        {QStringLiteral("nested"), QVariantList{1, QVariantMap{{QStringLiteral("dives"), 120}}, QVariantList{}}},
    };
    fuzzing::writeSeeds({{QStringLiteral("kinds"), UserDefaults::storeData(kinds)},
                         {QStringLiteral("built-in"), UserDefaults::storeData(prefs::builtInDefaults())},
                         {QStringLiteral("empty"), UserDefaults::storeData({})}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using tav::UserDefaults;
    QVariantMap values;
    if (!UserDefaults::readStore(fuzzing::bytesOf(data, size), &values))
        return 0;
    // What we write we must read, with the same keys; written again it is the same, but for
    // what Qt settles on the first reading (a date at offset 0 reads back as UTC), after which
    // it stays.
    const auto readBack = [](const QByteArray& written, const QVariantMap& before) {
        QVariantMap again;
        if (!UserDefaults::readStore(written, &again) || again.keys() != before.keys())
            __builtin_trap();
        return UserDefaults::storeData(again);
    };
    const QByteArray first = UserDefaults::storeData(values);
    const QByteArray second = readBack(first, values);
    if (second != first) {
        QVariantMap settled;
        UserDefaults::readStore(second, &settled);
        if (readBack(second, settled) != second)
            __builtin_trap();
    }
    return 0;
}
