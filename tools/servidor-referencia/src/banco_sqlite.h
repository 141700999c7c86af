#pragma once

// A espera de toda conexão SQLite do serviço e da ferramenta de contas. O banco das contas é
// escrito por dois processos (o serviço e `--criar-usuario` ao lado dele): sem espera, quem acha
// a trava de escrita com o outro falha na hora com "database is locked".

namespace velquin::referencia {

// Quanto uma conexão espera por uma trava do banco antes de desistir. Cada escrita dos dois
// lados dura milissegundos (o PBKDF2 da senha é calculado fora dela); o teto só cobre um disco
// muito lento ou um checkpoint grande.
inline constexpr int ESPERA_BANCO_OCUPADO_MS = 5000;

} // namespace velquin::referencia
