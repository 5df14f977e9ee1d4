/*
 * Gives the class id that HostedControlModules() lists for the Bandgrid module.
 */
#include "CZelList.h"

QUuid CZelList::ClassId() const
{
    return QUuid(QStringLiteral("{EEB73E69-E0E1-46F0-8839-B2635326D463}"));
}
