/*
 * Supplies the class id that CreateControl and BuiltModuleOf use.
 */
#include "CKeyshift.h"

QUuid CKeyshift::ClassId() const
{
    return QUuid(QStringLiteral("{13690F30-9DD6-49C4-8CF1-D4DC0FB2F71F}"));
}
