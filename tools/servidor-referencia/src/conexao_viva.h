#pragma once

// Se o cliente de uma conexão ainda espera a resposta. Um login na fila do PBKDF2 cujo cliente
// já fechou é descartado sem o cálculo: logins abandonados não ocupam as threads de senha.

namespace velquin::referencia {

// Falso quando o outro lado fechou (também só a escrita: o programa nunca faz isso e espera a
// resposta) ou a conexão caiu. Consulta o soquete sem esperar nem ler.
bool ClienteAindaEspera(int soquete);

} // namespace velquin::referencia
