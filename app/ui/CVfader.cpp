/*
 * Gives the class id that HostedControlModules() lists for the Vfader module.
 */
#include "CVfader.h"

QUuid CVfader::ClassId() const
{
    return QUuid(QStringLiteral("{810499A7-6C6A-485C-8FDB-CF7B61700095}"));
}
