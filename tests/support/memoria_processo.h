#pragma once

// Memória residente de um processo, como o sistema a conta (/proc/PID/status, VmRSS): o soak do
// serviço e o teto de memória da leitura de arquivos hostis.

#include <QtGlobal>

namespace velquin::teste {

// Em KiB; -1 quando o processo não existe ou o arquivo não se lê.
long ResidenteKb(qint64 pid);

} // namespace velquin::teste
