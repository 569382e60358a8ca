#include "administration/Materiel.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

TAV_DEFINE_RECORD(Materiel, 3, tav::VersionCheck::RefuseNewer)
TAV_DEFINE_FIELDS(Materiel, MATERIEL_FIELDS)

tav::Date Materiel::dateFromOldPurchaseText(const QString& text)
{
    // The old writer wrote two day digits; a one-digit day reads too, as a lenient parser would.
    QDate day = QDate::fromString(text, QStringLiteral("dd/M/yyyy"));
    if (!day.isValid())
        day = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
    if (!day.isValid())
        return {};
    return tav::Date::fromDateTime(day.startOfDay()); // local time
}

bool Materiel::decodeOlderField(tav::Unarchiver& coder, const tav::Field& field, int storedVersion)
{
    if (storedVersion <= 2 && field.is("dateAchat")) {
        // A text in these files; any other object fails the read: the file is not what it says.
        const QString text = coder.decodeString();
        setDateAchatMatos(text);
        setDateAchat(text.isNull() ? tav::Date() : dateFromOldPurchaseText(text));
        return true;
    }
    return false;
}
