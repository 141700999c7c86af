/*
 * Price records become one-page replies that a test can place in the cache through NoCache or hand
 * to the local server through RespostaPagina. A test class derives from TesteOrcamento and calls
 * Preparar first, since it opens the cache that NoCache writes to and starts the server.
 * AbrirJanela comes next, because Controle looks inside the window it creates, and Desmontar ends
 * the test.
 */
#pragma once

// Apoio dos testes da janela do orçamento: perfil temporário, servidor HTTPS local, caixas
// respondidas pelo teste, diálogos de arquivo trocados por caminhos do perfil e páginas de
// item postas no cache com a chave da precificação (o que está lá não vai à rede).

#include "cache/cache_consultas.h"
#include "cache/consulta_pagina.h"
#include "domain/caminhos_api.h"
#include "domain/configuracoes.h"
#include "orcamento/precificacao.h"
#include "service/api_cliente.h"
#include "support/perfil_temporario.h"
#include "support/servidor_https_teste.h"
#include "support_ui/caixas_teste.h"
#include "support_ui/controles.h"
#include "ui/comum/escolha_arquivo.h"
#include "ui/orcamento/janela_orcamento.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace velquin::teste {

inline const QString PE = QStringLiteral("PE");
inline const QString FEVEREIRO = QStringLiteral("2024-02-01");

// Prices are passed as JSON so that a test can give a number or null; when the last one is
// omitted, preco_semencargos is still present, with the value null.
inline Json RegistroInsumo(const char* codigo, const char* nome, const Json& d, const Json& n,
                           const Json& s = nullptr) {
    return {{"codigo", codigo},
            {"nome", nome},
            {"unidade", "KG"},
            {"tipo", "Material"},
            {"data_referencia", "2024-02-01"},
            {"preco_desonerado", d},
            {"preco_naodesonerado", n},
            {"preco_semencargos", s}};
}

inline Json RegistroComposicao(const char* codigo, const char* descricao, const Json& d,
                               const Json& n) {
    return {{"codigo", codigo},        {"descricao", descricao},          {"unidade", "M2"},
            {"grupo", nullptr},        {"data_referencia", "2024-02-01"}, {"preco_desonerado", d},
            {"preco_naodesonerado", n}};
}

inline Json PaginaDe(Json dados) {
    // The count is read before dados is moved into the reply. Two records give total_paginas 1 and
    // total_resultados 2; an empty array gives 0 for both.
    const size_t n = dados.size();
    return Json{{"success", true},
                {"pagina", 1},
                {"total_paginas", n ? 1 : 0},
                {"total_resultados", n},
                {"dados", std::move(dados)}};
}

inline ServidorHttpsTeste::Resposta RespostaPagina(Json dados, int atrasoMs = 0) {
    return ServidorHttpsTeste::Resposta::Com(200, PaginaDe(std::move(dados)).dump(), atrasoMs);
}

class TesteOrcamento : public QObject {
protected:
    void Preparar() {
        FPerfil = std::make_unique<PerfilTemporario>();
        TConfiguracoes configuracoes;
        configuracoes.Estado = PE;
        SalvarConfiguracoes(configuracoes);
        FServidor = std::make_unique<ServidorHttpsTeste>();
        FServidor->Usar();
        FServidor->Responder(
            CAMINHO_REFERENCIAS,
            ServidorHttpsTeste::Resposta::Com(
                200, R"({"success":true,"referencias":["2024-02-01","2024-01-01"]})"));
        // Paths without a reply of their own get a 500, so a lookup the test did not prepare fails
        // instead of passing as a success.
        FServidor->ResponderPadrao(ServidorHttpsTeste::Resposta::Com(500, R"({"success":false})"));
        FCaixas = std::make_unique<CaixasDeTeste>();
        QString motivo;
        QVERIFY2(AbrirCache(motivo), qPrintable(motivo));
        // The lambda captures this, so it must not outlive the fixture; Desmontar replaces it.
        // Each request is recorded and answered with the current FProximoArquivo, which the test
        // sets beforehand.
        DefinirEscolhaArquivo([this](QWidget*, const TPedidoArquivo& pedido) {
            FPedidosArquivo.push_back(pedido);
            return FProximoArquivo;
        });
    }
    void Desmontar() {
        // The window goes first, while the boxes, server, cache and profile it was opened with
        // still exist.
        FJanela.reset();
        DefinirEscolhaArquivo(nullptr);
        FCaixas.reset();
        FServidor.reset();
        FecharCache();
        FPerfil.reset();
    }
    // Página do item guardada no cache como a precificação a guardaria.
    static void NoCache(const QString& tipo, const Json& registro, const QString& estado = PE,
                        const QString& referencia = FEVEREIRO) {
        // The estado and referencia arguments affect only the key: the record keeps its own
        // data_referencia. The record needs a text codigo, which becomes part of the key. A failed
        // QVERIFY2 leaves only this helper, not the calling test.
        QString motivo;
        const bool gravou = GravarCache(
            tipo,
            ChavePrecoItem(QString::fromStdString(registro["codigo"].get<std::string>()), estado,
                           referencia),
            PaginaDe(Json::array({registro})).dump(), motivo);
        QVERIFY2(gravou, qPrintable(motivo));
    }
    // Janela mostrada e ativa, com as referências e o contexto PE, Fevereiro/2024.
    void AbrirJanela() {
        FJanela = std::make_unique<TfrmOrcamento>();
        FJanela->DefinirReferencias({FEVEREIRO, QStringLiteral("2024-01-01")});
        FJanela->show();
        QApplication::setActiveWindow(FJanela.get());
        QVERIFY(QTest::qWaitForWindowActive(FJanela.get()));
        QCoreApplication::processEvents();
        // Clearing after the events have run keeps boxes shown during opening out of the test's
        // counts.
        FCaixas->Limpar();
    }
    template <typename T> T* Controle(const char* nome) const {
        return teste::ControleDe<T>(FJanela.get(), nome);
    }
    size_t Pedidos(const std::string& caminho) const {
        return FServidor->QuantidadeRequisicoes(caminho);
    }

    std::unique_ptr<PerfilTemporario> FPerfil;
    std::unique_ptr<ServidorHttpsTeste> FServidor;
    std::unique_ptr<CaixasDeTeste> FCaixas;
    std::unique_ptr<TfrmOrcamento> FJanela;
    // Requests stay in the order they were made, and neither Preparar nor Desmontar empties the
    // list.
    std::vector<TPedidoArquivo> FPedidosArquivo;
    QString FProximoArquivo;
};

} // namespace velquin::teste
