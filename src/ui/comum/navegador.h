#pragma once

// O abridor do navegador padrão para links http e https, com a mensagem de falha e o gancho dos
// testes (navegador.cpp).

#include <QString>
#include <functional>

class QUrl;
class QWidget;

namespace velquin {

// Abre a URL no navegador padrão do usuário pelo abridor do sistema (xdg-open), sem que a janela
// espere por ele. Só http e https: uma URL com outro esquema (vinda da rede, por exemplo) não é
// aberta. Quando a URL é recusada, o abridor não existe ou não inicia, mostra na hora
// "Não foi possível abrir o navegador." e devolve false; quando o abridor termina com erro
// (nenhum navegador, código diferente de 0), a mesma mensagem aparece ao fim dele.
bool AbrirNavegador(const QString& url, QWidget* pai = nullptr);

// Abridores do sistema iniciados que ainda não terminaram.
int AbridoresEmAndamento();

// Gancho de teste: substitui a chamada ao sistema (nullptr volta ao abridor do sistema); o
// resultado dele vale como o início do abridor.
using AbridorUrl = std::function<bool(const QUrl&)>;
void DefinirAbridorUrlParaTestes(AbridorUrl abridor);

} // namespace velquin
