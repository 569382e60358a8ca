#pragma once
// A read-only device that gives at most `step` bytes a read, as a pipe or a slow disk may: the
// readers must give the same result whatever sizes their input comes in. Header-only, so the
// fuzz targets use it too.
#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace tst {

class TrickleDevice : public QIODevice {
public:
    TrickleDevice(QByteArray bytes, qint64 step)
        : m_bytes(std::move(bytes))
        , m_step(std::max<qint64>(step, 1))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return m_pos >= m_bytes.size() && QIODevice::atEnd(); }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        const qint64 n = std::min({max, m_step, qint64(m_bytes.size()) - m_pos});
        std::memcpy(data, m_bytes.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_step;
    qint64 m_pos = 0;
};

} // namespace tst
