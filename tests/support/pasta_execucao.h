#pragma once

// Pasta de execução (XDG_RUNTIME_DIR) 0700 e descartável, para o Qt não reclamar nos testes que
// criam a aplicação. Chame antes de a aplicação existir; vale até o fim do processo.

namespace velquin::teste {

void UsarPastaExecucaoTemporaria();

} // namespace velquin::teste
