// What the two name prompts share: a label, one name edit kept to the unit's
// field, OK and Cancel. The caller sets the label and the name, runs the
// prompt and, after OK, reads the name.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

class NamePrompt : public QDialog {
    Q_OBJECT
public:
    QString m_label;  // shown above the edit
    QString m_name;   // the edit's text, taken back on OK

    // Shows the fields, runs the dialog modally and takes the name back on
    // OK; returns plat::DlgOk or plat::DlgCancel.
    int DoModal();

    QLineEdit* NameEdit() const { return m_edit; }
    QLabel* Label() const { return m_labelCtl; }

protected:
    struct Ids {
        int dialog;
        int label;
        int edit;
        int caption;  // string id
        int maxBytes;
        bool asciiOnly;
    };
    NamePrompt(const Ids& ids, QWidget* parent);

private:
    QLabel* m_labelCtl;
    QLineEdit* m_edit;
};
