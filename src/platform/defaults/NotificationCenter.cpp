/*
 * Passes named notifications to registered handlers, synchronously and in the order of
 * registration. Each registration is a shared entry with an `alive` flag: removal clears the flag,
 * post() checks it, and compact() erases dead entries once no delivery is running. A watch on the
 * owner's destroyed signal removes its entries when the owner goes away.
 */
#include "platform/defaults/NotificationCenter.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace tav {

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

NotificationCenter::~NotificationCenter()
{
    for (const auto& c : std::as_const(m_ownerWatch))
        QObject::disconnect(c);
}

void NotificationCenter::addObserver(QObject* owner, const QString& name, const QObject* sender, Handler handler)
{
    // The flag notes that no sender was asked for, so an entry whose `sender` is empty later on
    // does not start to match all senders.
    m_entries.push_back(std::make_shared<Entry>(Entry{owner, name, sender == nullptr, sender, std::move(handler)}));
    // One connection serves all entries of an owner.
    if (owner && !m_ownerWatch.contains(owner))
        m_ownerWatch.insert(owner, QObject::connect(owner, &QObject::destroyed, [this, owner] { removeObserver(owner); }));
}

void NotificationCenter::removeObserver(QObject* owner)
{
    for (auto& e : m_entries)
        if (e->owner == owner)
            e->alive = false;
    unwatchIfUnused(owner);
    compact();
}

void NotificationCenter::removeObserver(QObject* owner, const QString& name)
{
    for (auto& e : m_entries)
        if (e->owner == owner && e->name == name)
            e->alive = false;
    unwatchIfUnused(owner);
    compact();
}

void NotificationCenter::unwatchIfUnused(QObject* owner)
{
    // The watch must stay while another name of this owner is still registered.
    const bool used = std::any_of(m_entries.begin(), m_entries.end(),
                                  [&](const auto& e) { return e->alive && e->owner == owner; });
    if (!used) {
        auto it = m_ownerWatch.find(owner);
        if (it != m_ownerWatch.end()) {
            QObject::disconnect(*it);
            m_ownerWatch.erase(it);
        }
    }
}

void NotificationCenter::compact()
{
    // A handler may post again, so m_depth counts nested deliveries and only the outermost one
    // cleans up.
    if (m_depth > 0)
        return;
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return !e->alive; }),
                    m_entries.end());
}

void NotificationCenter::post(const QString& name, const QObject* sender, const QVariantMap& userInfo)
{
    // Observers are windows and documents: delivery belongs on the main thread.
    Q_ASSERT(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread());
    const Notification n{name, sender, userInfo};
    // Deliver to a snapshot: observers added during delivery wait for the next post.
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (const auto& e : m_entries)
        if (e->alive && e->name == name && (e->anySender || (e->sender && e->sender == sender)))
            snapshot.push_back(e);
    ++m_depth;
    // `alive` is tested again just before each call, because an earlier handler may have removed
    // this observer.
    for (const auto& e : snapshot)
        if (e->alive)
            e->handler(n);
    --m_depth;
    compact();
}

int NotificationCenter::observerCount(const QString& name) const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(),
                             [&](const auto& e) { return e->alive && e->name == name; }));
}

} // namespace tav
