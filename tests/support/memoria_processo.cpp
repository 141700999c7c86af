/*
 * Reads the kernel's text status of a process: a line such as "VmRSS:   5120 kB" loses its
 * six-character label, is trimmed and yields 5120.
 */
#include "support/memoria_processo.h"

#include <QFile>
#include <QString>

namespace velquin::teste {

long ResidenteKb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace velquin::teste
