#include "application/FormModel.h"

#include <QDebug>

FormModel::FormModel(QObject* parent) : QObject(parent) {}

int FormModel::indexOf(const QString& outlet) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].outlet == outlet)
            return int(i);
    return -1;
}

void FormModel::addField(const Field& f)
{
    Q_ASSERT(f.itemTitles.size() == f.itemTags.size());
    if (indexOf(f.outlet) >= 0)
        return;
    m_fields.push_back(f);
    m_values.push_back(normalised(f, QVariant()));
}

void FormModel::addPopUp(const QString& outlet, const QStringList& titles, const QList<int>& tags)
{
    addField({outlet, Kind::PopUp, titles, tags, 0, 0});
}

const FormModel::Field* FormModel::field(const QString& outlet) const
{
    const int i = indexOf(outlet);
    return i < 0 ? nullptr : &m_fields[size_t(i)];
}

QVariant FormModel::normalised(const Field& f, const QVariant& v) const
{
    switch (f.kind) {
    case Kind::Text:
    case Kind::TextView:
        return v.isValid() ? v.toString() : QString();
    case Kind::PopUp: {
        // An index outside the items selects nothing (-1), as a pop-up would show no item.
        const int i = v.isValid() ? v.toInt() : 0;
        return (i >= 0 && i < f.itemTitles.size()) ? i : -1;
    }
    case Kind::Integer: {
        int i = v.isValid() ? v.toInt() : 0;
        if (f.maximum > f.minimum)
            i = std::clamp(i, f.minimum, f.maximum);
        return i;
    }
    case Kind::Date:
        return v.toDateTime();
    }
    return v;
}

QVariant FormModel::value(const QString& outlet) const
{
    const int i = indexOf(outlet);
    if (i < 0) {
        qWarning() << "FormModel: no field" << outlet;
        return {};
    }
    return m_values[size_t(i)];
}

void FormModel::setValue(const QString& outlet, const QVariant& v)
{
    const int i = indexOf(outlet);
    if (i < 0) {
        qWarning() << "FormModel: no field" << outlet;
        return;
    }
    const QVariant n = normalised(m_fields[size_t(i)], v);
    if (n == m_values[size_t(i)] && n.typeId() == m_values[size_t(i)].typeId())
        return;
    m_values[size_t(i)] = n;
    emit valueChanged(outlet);
}

void FormModel::userSetValue(const QString& outlet, const QVariant& v)
{
    const int i = indexOf(outlet);
    if (i < 0)
        return;
    const QVariant before = m_values[size_t(i)];
    setValue(outlet, v);
    if (m_values[size_t(i)] != before)
        emit userEdited(outlet);
}

int FormModel::selectedTag(const QString& outlet) const
{
    const Field* f = field(outlet);
    if (!f || f->kind != Kind::PopUp)
        return -1;
    const int i = value(outlet).toInt();
    return (i >= 0 && i < f->itemTags.size()) ? f->itemTags[i] : -1;
}

void FormModel::selectItemWithTag(const QString& outlet, int tag)
{
    const Field* f = field(outlet);
    if (!f || f->kind != Kind::PopUp)
        return;
    setValue(outlet, f->itemTags.indexOf(tag));
}

bool FormModel::isEnabled(const QString& outlet) const
{
    return m_enabled.value(outlet, true);
}

void FormModel::setEnabled(const QString& outlet, bool enabled)
{
    if (isEnabled(outlet) == enabled && m_enabled.contains(outlet))
        return;
    m_enabled.insert(outlet, enabled);
    emit enabledChanged(outlet);
}
