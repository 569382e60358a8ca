#pragma once
// Process-wide, synchronous notifications (main thread). Observers are keyed by an owner
// QObject: they are removed when it is destroyed or by removeObserver(); removal during a
// delivery is safe (a removed observer is not called again, not even later in that delivery).
// Observers added during a delivery wait for the next post. An observer for one sender stops
// receiving when that sender is destroyed (a new object at the same address is not it).
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

namespace tav {

struct Notification {
    QString name;
    const QObject* sender = nullptr;
    QVariantMap userInfo;
};

class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    NotificationCenter() = default;
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // The process-wide centre; tests may also make centres of their own.
    static NotificationCenter& defaultCenter();

    // `sender` null: notifications of that name from any sender.
    void addObserver(QObject* owner, const QString& name, const QObject* sender, Handler handler);
    void removeObserver(QObject* owner);                       // every registration of owner
    void removeObserver(QObject* owner, const QString& name);  // those for one name
    void post(const QString& name, const QObject* sender = nullptr, const QVariantMap& userInfo = {});

    int observerCount(const QString& name) const;

private:
    struct Entry {
        QObject* owner;
        QString name;
        bool anySender;
        QPointer<const QObject> sender;
        Handler handler;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Entry>> m_entries;
    QHash<QObject*, QMetaObject::Connection> m_ownerWatch; // auto-removal, one per owner
    int m_depth = 0;
    void compact();
    void unwatchIfUnused(QObject* owner);
};

// The seven notification names.
namespace notifications {
inline const QString updateTableView = QStringLiteral("updateTableView");
inline const QString updateColumnsTableView = QStringLiteral("updateColumnsTableView");
inline const QString updateEditDive = QStringLiteral("updateEditDive");
inline const QString profile = QStringLiteral("profile");
inline const QString updateDeco = QStringLiteral("updateDeco");
inline const QString updateRebreather = QStringLiteral("updateRebreather");
inline const QString renumDives = QStringLiteral("renumDives");
} // namespace notifications

} // namespace tav
