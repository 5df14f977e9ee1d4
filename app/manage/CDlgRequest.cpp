/*
 * Builds a small modal question in code and uses the dialog's accept and reject results to carry
 * its two answers, so the caller needs only what DoModal() returns.
 */
#include "CDlgRequest.h"

#include "DialogUnits.h"
#include "ModalDialogs.h"
#include "StringTable.h"

#include <QLabel>
#include <QPushButton>

CDlgRequest::CDlgRequest(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(IDD_DLG_REQUEST));
    setModal(true);
    setFixedSize(DluX(200), DluY(50));

    // The template's question text is emptied: the buttons say it all.
    auto* label = new QLabel(QString(), this);
    label->setObjectName(QString::number(IDC_REQUEST_LABEL));
    label->setGeometry(DluRect(10, 6, 180, 10));

    auto* single = new QPushButton(LangStr(IDS_SINGLE), this);
    single->setObjectName(QStringLiteral("1"));
    single->setGeometry(DluRect(10, 22, 85, 16));
    // Enter therefore picks the single memory, while Escape, which QDialog turns into reject,
    // gives the same result as the second button.
    single->setDefault(true);
    connect(single, &QPushButton::clicked, this, &QDialog::accept);
    auto* all = new QPushButton(LangStr(IDS_ALL), this);
    all->setObjectName(QStringLiteral("2"));
    all->setGeometry(DluRect(105, 22, 85, 16));
    connect(all, &QPushButton::clicked, this, &QDialog::reject);

    setWindowTitle(LangStr(IDS_RESULT_CAPTION));
}

int CDlgRequest::DoModal()
{
    return plat::RunModal(*this);
}
