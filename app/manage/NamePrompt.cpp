/*
 * Builds a fixed-size modal prompt and carries the name between the public fields and the
 * controls. The constructor leaves the label and the edit empty; DoModal copies m_label and m_name
 * into them, so a caller sets both after construction and before the call. On OK the edited text
 * replaces m_name, and on another result m_name keeps what the caller put there.
 */
#include "NamePrompt.h"

#include "DialogUnits.h"
#include "ModalDialogs.h"
#include "NameValidator.h"
#include "StringTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

NamePrompt::NamePrompt(const Ids& ids, QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(ids.dialog));
    setModal(true);
    setFixedSize(DluX(186), DluY(62));

    m_labelCtl = new QLabel(this);
    m_labelCtl->setObjectName(QString::number(ids.label));
    m_labelCtl->setGeometry(DluRect(10, 10, 110, 10));

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QString::number(ids.edit));
    m_edit->setGeometry(DluRect(10, 26, 110, 14));
    // The edit is the validator's parent, so both are deleted together.
    m_edit->setValidator(new NameValidator(ids.maxBytes, ids.asciiOnly, m_edit));

    auto* ok = new QPushButton(LangStr(IDS_OK_BUTTON), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setGeometry(DluRect(129, 10, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(LangStr(IDS_CANCEL_BUTTON), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(DluRect(129, 28, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    setWindowTitle(LangStr(ids.caption));
}

int NamePrompt::DoModal()
{
    m_labelCtl->setText(m_label);
    // The edit's limit and filter apply to what the caller offers too.
    QString offered = m_name;
    // The cursor position is the end of the text, so validate, which changes its arguments in
    // place, cuts an overlong name at its end.
    int pos = static_cast<int>(offered.size());
    m_edit->validator()->validate(offered, pos);
    m_edit->setText(offered);
    m_edit->selectAll();
    m_edit->setFocus();
    const int result = plat::RunModal(*this);
    if (result == plat::DlgOk)
        m_name = m_edit->text();
    return result;
}
