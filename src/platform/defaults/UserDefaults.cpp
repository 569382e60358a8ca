#include "platform/defaults/UserDefaults.h"

#include "platform/documents/Alerts.h"
#include "platform/documents/Files.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cmath>

namespace tav {
namespace {

constexpr quint32 kMagic = 0x54415644; // "TAVD"
constexpr quint32 kFormat = 1;

// Values of the kinds a property list holds, nested at most kMaxDepth deep.
constexpr int kMaxDepth = 32;

// The value under a key is at depth 0. A number inside 32 nested lists sits at depth 32 and
// passes; one more list around it makes the whole value unstorable. An empty list or map passes,
// and one unsuitable element refuses its whole container.
bool isStorable(const QVariant& v, int depth)
{
    if (depth > kMaxDepth)
        return false;
    switch (v.typeId()) {
    case QMetaType::QString: case QMetaType::QByteArray: case QMetaType::Bool:
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::QDateTime: case QMetaType::QStringList:
        return true;
    case QMetaType::QVariantList: {
        const QVariantList l = v.toList();
        return std::all_of(l.begin(), l.end(), [&](const QVariant& e) { return isStorable(e, depth + 1); });
    }
    case QMetaType::QVariantMap: {
        const QVariantMap m = v.toMap();
        return std::all_of(m.begin(), m.end(), [&](const QVariant& e) { return isStorable(e, depth + 1); });
    }
    default:
        return false;
    }
}

// Reads the store as QDataStream wrote it, bounding as it goes what a damaged file could make
// it do: the nesting, every count (each element takes bytes the file must still hold), every
// text's and data's length, the number of values and the file's size. Lists and maps are read
// here, so nothing is allocated for a count before it is checked; each leaf value goes to
// QDataStream itself, which reads it exactly as it wrote it.
class StoreReader {
public:
    // Deeper values are read and then dropped as not storable; beyond kMaxReadDepth the store
    // is refused.
    static constexpr int kMaxReadDepth = 2 * kMaxDepth;
    static constexpr qint64 kMaxBytes = 32 << 20;
    // Counts each QVariant read, containers and their elements alike. Map keys and the texts of a
    // string list are not counted; the bytes left bound those.
    static constexpr int kMaxValues = 1 << 20;

    explicit StoreReader(const QByteArray& data) : m_data(data), m_buffer(&m_data)
    {
        m_buffer.open(QIODevice::ReadOnly);
        m_in.setDevice(&m_buffer);
        // Must equal the version set in storeData(), since the encoding of values depends on it.
        m_in.setVersion(QDataStream::Qt_6_0);
    }

    bool read(QVariantMap* out)
    {
        quint32 magic = 0, format = 0;
        m_in >> magic >> format;
        // Magic and format are tested before map() runs, so foreign bytes are refused without
        // being parsed. The atEnd() test refuses a store with extra bytes after it.
        return magic == kMagic && format == kFormat && map(out, 0) && m_in.status() == QDataStream::Ok
            && m_in.atEnd();
    }

private:
    qint64 left() const { return m_data.size() - m_buffer.pos(); }

    // Looks ahead without moving the stream; QDataStream writes big-endian by default. Too few
    // bytes give 0, which the length checks of the callers still refuse: with 3 bytes left, text()
    // finds 0 + 4 > 3.
    quint32 peek32(qint64 at) const
    {
        if (left() < at + 4)
            return 0;
        return qFromBigEndian<quint32>(m_data.constData() + m_buffer.pos() + at);
    }

    // A count of elements that take at least `each` bytes apiece.
    bool count(quint32* n, qint64 each)
    {
        m_in >> *n;
        // The product is taken in 64 bits, so a huge count cannot wrap round to a small one. With
        // 20 bytes left and 9 per element, a count of 2 passes (18) and 3 is refused (27).
        return m_in.status() == QDataStream::Ok && qint64(*n) * each <= left();
    }

    // A list of elements that take at least `each` bytes apiece, each read by `read`.
    template <class List, class Read> bool elements(List* out, qint64 each, Read read)
    {
        quint32 n = 0;
        if (!count(&n, each))
            return false;
        // The count was checked against bytes in the file, but an element takes more room in
        // memory. Beyond 4096 the list grows only as elements are really read.
        out->reserve(qMin(n, 4096u));
        for (quint32 i = 0; i < n; ++i) {
            typename List::value_type e;
            if (!read(&e))
                return false;
            out->append(e);
        }
        return true;
    }

    bool map(QVariantMap* out, int depth)
    {
        quint32 n = 0;
        // The smallest entry is a key's 4-byte length plus a value's 4-byte type and 1-byte null
        // flag.
        if (!count(&n, 4 + 5))
            return false;
        for (quint32 i = 0; i < n; ++i) {
            QString key;
            QVariant v;
            if (!text(&key) || !value(&v, depth))
                return false;
            // A key that occurs twice keeps its last value.
            out->insert(key, v);
        }
        return true;
    }

    bool text(QString* out)
    {
        // The length prefix is in bytes, and 0xFFFFFFFF marks a null text with nothing after it.
        // Testing the prefix first keeps QDataStream from being handed a length the file cannot
        // fill.
        const quint32 bytes = peek32(0);
        if (bytes != 0xFFFFFFFFu && qint64(bytes) + 4 > left())
            return false;
        m_in >> *out;
        return m_in.status() == QDataStream::Ok;
    }

    bool value(QVariant* out, int depth)
    {
        if (depth > kMaxReadDepth || ++m_values > kMaxValues || left() < 5)
            return false;
        // The type is only peeked at, because a leaf is read whole by QDataStream, which needs the
        // type still in front of it. The container branch consumes the type and null flag itself
        // before reading elements.
        const quint32 type = peek32(0);
        switch (type) {
        case QMetaType::QVariantMap: case QMetaType::QVariantList: case QMetaType::QStringList: {
            quint32 id = 0;
            qint8 isNull = 0;
            m_in >> id >> isNull;
            if (type == QMetaType::QVariantMap) {
                QVariantMap m;
                if (!map(&m, depth + 1))
                    return false;
                *out = m;
            } else if (type == QMetaType::QVariantList) {
                QVariantList l;
                if (!elements(&l, 5, [&](QVariant* e) { return value(e, depth + 1); }))
                    return false;
                *out = l;
            } else {
                QStringList l;
                if (!elements(&l, 4, [&](QString* e) { return text(e); }))
                    return false;
                *out = l;
            }
            return true;
        }
        case QMetaType::QString: case QMetaType::QByteArray: {
            // The length follows the 4-byte type and 1-byte flag, hence offset 5; with its own 4
            // bytes the header comes to the 9 added below.
            const quint32 bytes = peek32(5);
            if (bytes != 0xFFFFFFFFu && qint64(bytes) + 9 > left())
                return false;
            break;
        }
        // The kinds a property list holds, and plain values of fixed layout that a store
        // written by something else may hold (read, then dropped as not storable).
        case QMetaType::UnknownType: case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt:
        case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
        case QMetaType::QDateTime: case QMetaType::QChar: case QMetaType::QDate: case QMetaType::QTime:
        case QMetaType::QUrl: case QMetaType::QUuid: case QMetaType::QPoint: case QMetaType::QPointF:
        case QMetaType::QSize: case QMetaType::QSizeF: case QMetaType::QRect: case QMetaType::QRectF:
        case QMetaType::QLine: case QMetaType::QLineF:
            break;
        default:
            return false; // a kind whose layout this reader does not bound
        }
        m_in >> *out;
        return m_in.status() == QDataStream::Ok;
    }

    // Declaration order matters: m_buffer works on the address of m_data and m_in reads from
    // m_buffer, so each must be constructed before its user and destroyed after it.
    QByteArray m_data;
    QBuffer m_buffer;
    QDataStream m_in;
    int m_values = 0;
};

std::unique_ptr<UserDefaults>& instance()
{
    static std::unique_ptr<UserDefaults> d;
    return d;
}

} // namespace

UserDefaults::UserDefaults(QString storePath)
    : m_path(std::move(storePath))
    , m_saveContext(std::make_unique<QObject>())
{
    load();
}

UserDefaults::~UserDefaults()
{
    // The queued save is dropped together with m_saveContext, so a pending change has to be
    // written here.
    if (m_dirty)
        synchronize();
}

QString UserDefaults::defaultStorePath()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Tavelo/defaults.dat");
}

UserDefaults& UserDefaults::standard()
{
    auto& d = instance();
    // Also runs after setStandard() was given null, which leaves the slot empty. The variable
    // counts as set even when its value is empty.
    if (!d)
        d = std::make_unique<UserDefaults>(qEnvironmentVariableIsSet("TAVELO_TEST") ? QString() : defaultStorePath());
    return *d;
}

std::unique_ptr<UserDefaults> UserDefaults::setStandard(std::unique_ptr<UserDefaults> d)
{
    std::swap(instance(), d);
    return d;
}

QByteArray UserDefaults::storeData(const QVariantMap& values)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    // StoreReader::read() expects exactly this order, with nothing after the map.
    out << kMagic << kFormat << values;
    return bytes;
}

bool UserDefaults::readStore(const QByteArray& data, QVariantMap* values)
{
    // Reading into a local map leaves the caller's map untouched on failure; on success its former
    // contents are replaced, not merged.
    QVariantMap m;
    if (data.size() > StoreReader::kMaxBytes || !StoreReader(data).read(&m))
        return false;
    // Outside input: keep only what a property list can hold.
    for (auto it = m.begin(); it != m.end();) {
        if (isStorable(it.value(), 0)) {
            ++it;
        } else {
            qWarning().noquote() << "User default" << it.key() << "holds a value of an unknown kind; ignored";
            // erase() returns the following entry, so only the branch that keeps an entry advances
            // the iterator.
            it = m.erase(it);
        }
    }
    *values = m;
    return true;
}

void UserDefaults::load()
{
    if (m_path.isEmpty())
        return;
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    if (f.size() <= StoreReader::kMaxBytes && readStore(f.readAll(), &m_stored))
        return;
    f.close();
    if (f.size() == 0)
        return;
    // Keep an unreadable store aside rather than overwrite it at the next change; the
    // built-in values are in force meanwhile.
    // Each damaged store is kept: a later one is numbered beside the copies of earlier ones.
    QString aside = m_path + QStringLiteral(".unreadable");
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = m_path + QStringLiteral(".unreadable-%1").arg(n);
    QFile::rename(m_path, aside);
    qWarning().noquote() << "The user defaults in" << m_path << "could not be read; they were kept as" << aside;
}

void UserDefaults::scheduleSave()
{
    if (m_path.isEmpty())
        return;
    m_dirty = true;
    if (m_saveScheduled)
        return;
    if (!QCoreApplication::instance()) {
        save();
        return;
    }
    // Many keys change at once (the preferences save them all): write once, after this event.
    m_saveScheduled = true;
    QTimer::singleShot(0, m_saveContext.get(), [this] {
        m_saveScheduled = false;
        if (m_dirty)
            save();
    });
}

void UserDefaults::save()
{
    QString why;
    if (synchronize(&why) || m_toldUnwritable)
        return;
    // Every later change would be lost as silently: the user hears of it once, and the store
    // is tried again at each change.
    m_toldUnwritable = true;
    AlertRequest a;
    a.message = localizedString(QStringLiteral("Your settings cannot be saved."), QStringLiteral("Platform"));
    a.informativeText = why + QLatin1Char(' ')
        + localizedString(QStringLiteral("Changes to the preferences last only until you quit."),
                          QStringLiteral("Platform"));
    runAlert(a);
}

bool UserDefaults::synchronize(QString* error)
{
    if (m_path.isEmpty())
        return true;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // Whole or not at all: a store cut short by a full disk would be refused at the next start.
    if (!writeFileWhole(m_path, storeData(m_stored), error))
        return false;
    // Reached only after a successful write; after a failure the store stays dirty, and the next
    // change or the destructor tries again.
    m_dirty = false;
    return true;
}

void UserDefaults::registerDefaults(const QVariantMap& values)
{
    // Merges into the earlier registrations, the later value winning for the same key. Nothing is
    // saved, so defaults have to be registered at each start.
    for (auto it = values.begin(); it != values.end(); ++it)
        m_registered.insert(it.key(), it.value());
}

QVariant UserDefaults::objectForKey(const QString& key) const
{
    // A stored value hides the registered one even when its kind does not suit the getter: with
    // data stored under a key registered as 5, integerForKey() gives 0.
    auto it = m_stored.find(key);
    if (it != m_stored.end())
        return *it;
    return m_registered.value(key);
}

// Removing a value brings the registered one back into view. A refused value leaves the old one in
// place and queues no save.
void UserDefaults::setObject(const QString& key, const QVariant& value)
{
    if (!value.isValid()) {
        m_stored.remove(key);
    } else if (!isStorable(value, 0)) {
        qWarning().noquote() << "User default" << key << "cannot hold a" << value.typeName() << "; not stored";
        return;
    } else {
        m_stored.insert(key, value);
    }
    scheduleSave();
}

void UserDefaults::removeObject(const QString& key)
{
    m_stored.remove(key);
    scheduleSave();
}

bool UserDefaults::variantToBool(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.isEmpty()) return false;
        // Only the first letter decides: " yes " is trimmed, its y becomes Y, and the result is
        // true. Texts starting otherwise are judged by their number.
        const QChar c = s[0].toUpper();
        if (c == u'Y' || c == u'T') return true;
        return parseInt(s) != 0;
    }
    case QMetaType::Int: case QMetaType::LongLong: return v.toLongLong() != 0;
    case QMetaType::UInt: case QMetaType::ULongLong: return v.toULongLong() != 0;
    case QMetaType::Double: case QMetaType::Float:
        return v.toDouble() != 0.0; // NaN reads as true, as a number that is not zero
    default: return false;
    }
}

int UserDefaults::variantToInt(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::QString: return parseInt(v.toString());
    case QMetaType::Int: return v.toInt();
    case QMetaType::LongLong: {
        const qlonglong x = v.toLongLong();
        // Clamped because a plain cast would keep only the low bits: 4294967296 would become 0,
        // where this gives 2147483647.
        return x > INT_MAX ? INT_MAX : x < INT_MIN ? INT_MIN : int(x);
    }
    case QMetaType::UInt: case QMetaType::ULongLong: {
        const qulonglong x = v.toULongLong();
        return x > qulonglong(INT_MAX) ? INT_MAX : int(x);
    }
    case QMetaType::Double: case QMetaType::Float: return saturatingInt(v.toDouble());
    default: return 0;
    }
}

double UserDefaults::variantToDouble(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? 1.0 : 0.0;
    case QMetaType::QString: return parseDouble(v.toString());
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        return v.toDouble();
    case QMetaType::Double: case QMetaType::Float: {
        const double d = v.toDouble();
        return std::isfinite(d) ? d : 0.0; // a damaged store never feeds NaN into a drawing
    }
    default: return 0.0;
    }
}

bool UserDefaults::boolForKey(const QString& key) const { return variantToBool(objectForKey(key)); }
int UserDefaults::integerForKey(const QString& key) const { return variantToInt(objectForKey(key)); }
double UserDefaults::doubleForKey(const QString& key) const { return variantToDouble(objectForKey(key)); }

QString UserDefaults::stringForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString();
    case QMetaType::Int: case QMetaType::LongLong: return QString::number(v.toLongLong());
    case QMetaType::UInt: case QMetaType::ULongLong: return QString::number(v.toULongLong());
    case QMetaType::Double: case QMetaType::Float: return shortestDoubleText(v.toDouble());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return QString();
    }
}

QVariantList UserDefaults::arrayForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    if (v.typeId() == QMetaType::QVariantList) return v.toList();
    // A list of texts is a kind of its own in QVariant, so it is rebuilt element by element to
    // serve callers that expect a general list.
    if (v.typeId() == QMetaType::QStringList) {
        QVariantList l;
        for (const QString& s : v.toStringList()) l << s;
        return l;
    }
    return {};
}

QStringList UserDefaults::stringArrayForKey(const QString& key, bool* ok) const
{
    const QVariant v = objectForKey(key);
    if (ok) *ok = true;
    if (v.typeId() == QMetaType::QStringList) return v.toStringList();
    if (v.typeId() == QMetaType::QVariantList) {
        QStringList out;
        for (const QVariant& e : v.toList()) {
            // One element that is not a text refuses the whole list: "a" followed by the number 1
            // gives an empty result, not just "a".
            if (e.typeId() != QMetaType::QString) {
                if (ok) *ok = false;
                return {};
            }
            out << e.toString();
        }
        return out;
    }
    // A missing key counts as an empty list and leaves ok true; a value of another kind, such as a
    // number, sets it false.
    if (ok) *ok = !v.isValid();
    return {};
}

QVariantMap UserDefaults::dictionaryForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}

QByteArray UserDefaults::dataForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
}

} // namespace tav
