// Keeps a name edit within what the unit's name field holds: at most
// `maxBytes` bytes in the unit's GBK form (so a Chinese name cannot run over
// the field), and, for memory names, only the characters 32 to 127. Typed and
// pasted text alike: what does not fit is cut where it was inserted, as an
// edit with a text limit does.
#pragma once

#include <QValidator>

class NameValidator : public QValidator {
    Q_OBJECT
public:
    NameValidator(int maxBytes, bool asciiOnly, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;

private:
    bool Allowed(const QString& ch) const;

    int m_maxBytes;
    bool m_asciiOnly;
};
