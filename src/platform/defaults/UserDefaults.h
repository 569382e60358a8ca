#pragma once
// User defaults: a registration domain in memory over a persistent store that keeps value
// types (a list stays a list, a number a number, data stays data). One process-wide instance;
// tests install an in-memory one with UserDefaults::setStandard(). With TAVELO_TEST set in the
// environment the standard instance lives in memory only. The store file is outside input: it
// is read within bounds, and one that cannot be read is moved aside (".unreadable", then
// ".unreadable-2" and on, so none replaces another) and the defaults start empty. A store that
// cannot be written is said once per instance, through an alert naming the file.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

namespace tav {

class UserDefaults {
public:
    // `storePath` empty: memory only (nothing persists).
    explicit UserDefaults(QString storePath = QString());
    ~UserDefaults();

    static UserDefaults& standard();
    // Replaces the process-wide instance (tests); returns the previous one.
    static std::unique_ptr<UserDefaults> setStandard(std::unique_ptr<UserDefaults> d);
    // The default store file for this user (under the XDG config folder).
    static QString defaultStorePath();

    void registerDefaults(const QVariantMap& values);
    QVariantMap registrationDomain() const { return m_registered; }

    // The stored value, else the registered one, else an invalid QVariant.
    QVariant objectForKey(const QString& key) const;
    bool hasStoredValue(const QString& key) const { return m_stored.contains(key); }
    // An invalid QVariant removes. Only property-list kinds are kept (texts, data, numbers,
    // booleans, date-times, lists and string-keyed maps of them); anything else is refused
    // with a warning, and dropped when found in the store file.
    void setObject(const QString& key, const QVariant& value);
    void removeObject(const QString& key);

    // The platform's conversions: numbers and texts read as numbers ("3" -> 3, "0,5" -> 0,
    // "YES"/"true" -> true); anything else reads as 0 / false / empty.
    bool boolForKey(const QString& key) const;
    int integerForKey(const QString& key) const;
    double doubleForKey(const QString& key) const;
    float floatForKey(const QString& key) const { return float(doubleForKey(key)); }
    QString stringForKey(const QString& key) const;      // a text; a number gives its text
    QVariantList arrayForKey(const QString& key) const;  // a list, else empty
    QStringList stringArrayForKey(const QString& key, bool* ok = nullptr) const; // ok=false when not a list of texts
    QVariantMap dictionaryForKey(const QString& key) const;
    QByteArray dataForKey(const QString& key) const;

    void setBool(const QString& key, bool v) { setObject(key, QVariant(v)); }
    void setInteger(const QString& key, int v) { setObject(key, QVariant(v)); }
    void setDouble(const QString& key, double v) { setObject(key, QVariant(v)); }

    // Writes the store to disk now. Changes are otherwise written once control returns to the
    // event loop (at once when there is no application object) and when the object goes away.
    bool synchronize(QString* error = nullptr);
    // The values of a store file's bytes (what the constructor reads), those of kinds a
    // property list cannot hold left out with a warning. False, with `values` unchanged, when
    // the bytes are not a store or break its bounds (nesting, counts, lengths, size).
    static bool readStore(const QByteArray& data, QVariantMap* values);
    // The bytes of a store file holding `values` (what synchronize() writes).
    static QByteArray storeData(const QVariantMap& values);
    QString storePath() const { return m_path; }

    // Conversions shared with other readers of loosely typed values.
    static bool variantToBool(const QVariant& v);
    static int variantToInt(const QVariant& v);
    static double variantToDouble(const QVariant& v);

private:
    void load();
    void scheduleSave();
    void save(); // synchronize(), telling the user the first time the store cannot be written
    QString m_path;
    std::unique_ptr<QObject> m_saveContext; // cancels a pending save when this object goes away
    bool m_dirty = false;
    bool m_saveScheduled = false;
    bool m_toldUnwritable = false;
    QVariantMap m_registered;
    QVariantMap m_stored;
};

} // namespace tav
