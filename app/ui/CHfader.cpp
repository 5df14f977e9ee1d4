/*
 * Ties a wrapper to its control: Attach or CreateControl sets m_control, and put, get and AboutBox
 * forward to it. The QPointer turns null when the control is destroyed, which leaves the wrapper
 * detached.
 */
#include "CHfader.h"

#include "activex/ControlHost.h"

#include <QWidget>

bool CAxWrapper::Attach(QWidget* dialog, int id)
{
    // Cleared first, so a failed attach never leaves the wrapper on its previous control.
    m_control = nullptr;
    if (!dialog)
        return false;
    const QString name = QString::number(id);
    const auto found = dialog->findChildren<ax::ActiveXControl*>(name);
    if (found.isEmpty())
        return false;
    m_control = found.front();
    return true;
}

bool CAxWrapper::CreateControl(QWidget* parent, int id, const QByteArray* stream)
{
    ax::ControlHost host;
    ax::ActiveXControl* c = host.createControl(ClassId(), parent, stream);
    // Unlike Attach, a failed creation keeps the earlier attachment.
    if (!c)
        return false;
    c->setObjectName(QString::number(id));
    m_control = c;
    return true;
}

void CAxWrapper::AboutBox()
{
    if (m_control)
        m_control->invoke(ax::DISPID_ABOUTBOX);
}

ax::HResult CAxWrapper::put(int dispid, const QVariant& value)
{
    if (!m_control)
        return ax::E_POINTER;
    return m_control->putProperty(dispid, value);
}

QVariant CAxWrapper::get(int dispid) const
{
    if (!m_control)
        return {};
    return m_control->getProperty(dispid);
}

QUuid CHfader::ClassId() const
{
    return QUuid(QStringLiteral("{51FED8A0-F764-4AF2-97CE-C821735212CF}"));
}
