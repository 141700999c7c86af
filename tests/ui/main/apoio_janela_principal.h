#pragma once

// Bancada dos testes da janela principal de verdade: perfil temporário, servidor HTTPS local,
// caixas respondidas pelo teste e a janela mostrada com as configurações dadas.

#include "apoio_favoritos.h"
#include "cache/cache_consultas.h"
#include "domain/caminhos_api.h"
#include "domain/configuracoes.h"
#include "support/perfil_temporario.h"
#include "support/servidor_https_teste.h"
#include "support_ui/caixas_teste.h"
#include "ui/main/principal_janela.h"

#include <QTest>
#include <functional>
#include <memory>
#include <string>

namespace velquin::teste {

struct TBancadaPrincipal {
    std::unique_ptr<PerfilTemporario> Perfil;
    std::unique_ptr<ServidorHttpsTeste> Servidor;
    std::unique_ptr<CaixasDeTeste> Caixas;
    std::unique_ptr<TfrmPrincipal> Janela;

    // Perfil, servidor e caixas; as respostas do servidor o teste define antes de Abrir.
    void Preparar() {
        Perfil = std::make_unique<PerfilTemporario>();
        Servidor = std::make_unique<ServidorHttpsTeste>();
        Servidor->Usar();
        Caixas = std::make_unique<CaixasDeTeste>();
    }

    // A referência única "data" e, em cada lista (pesquisas e favoritos), a página que
    // "pagina" dá para o campo da descrição ("nome" ou "descricao"); favoritos sem contextos.
    void ResponderConsultas(const char* data,
                            const std::function<std::string(const char* campo)>& pagina) {
        const auto ok = [](std::string corpo) {
            return ServidorHttpsTeste::Resposta::Com(200, std::move(corpo));
        };
        Servidor->Responder(CAMINHO_REFERENCIAS,
                            ok(Json{{"success", true}, {"referencias", {data}}}.dump()));
        Servidor->Responder(CAMINHO_INSUMOS, ok(pagina("nome")));
        Servidor->Responder(CAMINHO_COMPOSICOES, ok(pagina("descricao")));
        Servidor->Responder(CAMINHO_FAVORITOS_LISTAR_INSUMOS, ok(pagina("nome")));
        Servidor->Responder(CAMINHO_FAVORITOS_LISTAR_COMPOSICOES, ok(pagina("descricao")));
        Servidor->Responder(CAMINHO_FAVORITOS_REFERENCIAS,
                            ok(R"({"success":true,"referencias":{}})"));
    }

    // A janela criada com as configurações gravadas no perfil, mostrada.
    void Abrir(const TConfiguracoes& configuracoes) {
        SalvarConfiguracoes(configuracoes);
        Janela = std::make_unique<TfrmPrincipal>();
        Janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(Janela.get()));
    }

    void Desmontar() {
        Janela.reset();
        Caixas.reset();
        Servidor.reset();
        // O cache guarda uma conexão para a execução inteira: cada teste tem o seu perfil.
        FecharCache();
        Perfil.reset();
    }
};

} // namespace velquin::teste
