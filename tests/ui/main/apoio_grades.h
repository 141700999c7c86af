#pragma once

// Apoio comum dos testes das ações das grades e das abas de favoritos: um contexto de janela
// falso, o registro dos detalhes abertos e o menu respondido pelo teste.

#include "domain/json.h"
#include "support/servidor_https_teste.h"
#include "ui/main/contexto_filtros.h"
#include "ui/main/contexto_grade.h"

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace velquin::teste {

struct TContextoFalso : IContextoFiltros {
    int IdEstado = 26; // SP
    QString Referencia = QStringLiteral("2025-03-01");
    QString Regime = QStringLiteral("DESONERADO");
    int Limite = 20;
    QWidget* Dono = nullptr;

    int IdEstadoSelecionado() const override { return IdEstado; }
    QString DataReferenciaSelecionada() const override { return Referencia; }
    QString RegimeSelecionado() const override { return Regime; }
    int ResultadosPorPagina() const override { return Limite; }
    QWidget* DonoDasMensagens() const override { return Dono; }
};

inline ServidorHttpsTeste::Resposta Ok(const Json& corpo) {
    return ServidorHttpsTeste::Resposta::Com(200, corpo.dump());
}

// Corpos das requisições recebidas num caminho, já lidos como JSON (ordem preservada).
inline std::vector<Json> CorposPara(const ServidorHttpsTeste& servidor,
                                    const std::string& caminho) {
    std::vector<Json> corpos;
    for (const auto& r : servidor.Requisicoes())
        if (r.Caminho == caminho)
            corpos.push_back(Json::parse(r.Corpo));
    return corpos;
}

// Detalhes que seriam abertos, no lugar das janelas modais.
class TDetalhesAbertos {
public:
    TDetalhesAbertos() {
        DefinirAbridorDetalhe([this](const TPedidoDetalhe& p) { Pedidos.push_back(p); });
    }
    ~TDetalhesAbertos() { DefinirAbridorDetalhe(nullptr); }
    std::vector<TPedidoDetalhe> Pedidos;
};

// Menu que o teste "vê" e responde: guarda as legendas e dispara a entrada escolhida.
class TMenuDeTeste {
public:
    TMenuDeTeste() {
        DefinirAbridorMenu([this](QMenu* menu, const QPoint&) {
            ++Aberturas;
            Legendas.clear();
            for (QAction* acao : menu->actions())
                Legendas << (acao->isSeparator() ? QStringLiteral("-") : acao->text());
            if (Escolha.isEmpty())
                return;
            for (QAction* acao : menu->actions())
                if (acao->text() == Escolha)
                    acao->trigger();
        });
    }
    ~TMenuDeTeste() { DefinirAbridorMenu(nullptr); }
    QString Escolha; // vazio: fecha sem escolher
    QStringList Legendas;
    int Aberturas = 0;
};

} // namespace velquin::teste
