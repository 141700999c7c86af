#pragma once

// O serviço sem o transporte: cada endpoint recebe o corpo JSON já analisado e devolve status e
// corpo. As rotas (rotas.h) autenticam e encaminham; o transporte (transporte_https.h) lê e
// escreve.

#include "bloqueio_login.h"
#include "catalogo.h"
#include "configuracao.h"
#include "contas.h"
#include "requisicao.h"

#include <memory>
#include <string>

namespace velquin::referencia {

// O que a rota sabe do pedido além do corpo: a conta do token e o IP de origem.
struct TContextoPedido {
    int64_t Conta = 0;
    std::string Endereco;
};

class TServico {
public:
    // "relogioBloqueio": o do atraso do login (nulo: o do sistema; os testes o adiantam).
    TServico(const std::string& pastaDados, const std::string& bancoCatalogo,
             TConfiguracaoServico configuracao, TBloqueioLogin::TRelogio relogioBloqueio = {});

    TContas& Contas() { return *FContas; }
    const TBloqueioLogin& Bloqueio() const { return *FBloqueio; }
    const TCatalogo& Catalogo() const { return *FCatalogo; }
    const TConfiguracaoServico& Configuracao() const { return FConfiguracao; }
    // Origem pública ("https://127.0.0.1:8443"), para a URL de download padrão.
    void DefinirOrigem(const std::string& origem) { FOrigem = origem; }

    // "endereco": IP de origem, para as falhas por endereço ("" não conta por endereço).
    TResposta Login(const Json& corpo, const std::string& endereco = {});

    TResposta Referencias(const Json& corpo);
    TResposta Insumos(const Json& corpo);
    TResposta Composicoes(const Json& corpo);

    TResposta Composicao(const Json& corpo);
    TResposta ComposicaoExplodida(const Json& corpo);
    TResposta Historico(const Json& corpo);
    TResposta Comparar(const Json& corpo);

    TResposta FavoritosReferencias(int64_t conta, const Json& corpo);
    TResposta FavoritosVerificar(int64_t conta, const Json& corpo);
    TResposta FavoritosAdicionar(int64_t conta, const Json& corpo);
    TResposta FavoritosRemover(int64_t conta, const Json& corpo);
    TResposta FavoritosListar(int64_t conta, const std::string& tipo, const Json& corpo);

    std::string UrlDownload() const;

private:
    TConfiguracaoServico FConfiguracao;
    std::unique_ptr<TCatalogo> FCatalogo;
    std::unique_ptr<TContas> FContas;
    std::unique_ptr<TBloqueioLogin> FBloqueio;
    std::string FOrigem;
};

} // namespace velquin::referencia
