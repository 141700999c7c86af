#pragma once

// As rotas do serviço, sem transporte: um pedido já lido (método, alvo, token, corpo) vira uma
// resposta (status, tipo, corpo). O transporte HTTPS (transporte_https.h) só lê e escreve.

#include "servico.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velquin::referencia {

struct TPedidoHttp {
    std::string Metodo;      // "POST", "GET"... como veio
    std::string Alvo;        // alvo da linha da requisição, ainda codificado ("/img/1.jpg?x")
    std::string Autorizacao; // valor do cabeçalho Authorization ("" quando falta)
    std::string Endereco;    // IP de origem
    std::string Corpo;
};

struct TRespostaHttp {
    int Status = 200;
    std::string Tipo; // Content-Type
    std::string Corpo;
    std::vector<std::pair<std::string, std::string>> Cabecalhos; // além de tipo e tamanho
};

// Caminho do alvo, sem a consulta e com %XX decodificado (é ele que escolhe a rota).
std::string CaminhoDoAlvo(const std::string& alvo);

// Resposta de erro do próprio serviço para o caminho: JSON sob /api/, página HTML fora dele.
TRespostaHttp RespostaDeErro(int status, const std::string& caminho);
// Serviço ocupado: 503 para a conexão além dos limites (antes de ler a requisição), 429 para o
// login que não cabe na fila do PBKDF2.
TRespostaHttp RespostaOcupado(int status);

class TRotas {
public:
    using TLog = std::function<void(const std::string&)>;
    TRotas(TServico& servico, const std::string& pastaFiguras, TLog log);

    // Verdadeiro quando a rota faz trabalho caro de CPU (o PBKDF2 do login): vai para a fila
    // própria, fora das threads de E/S.
    bool Pesada(const TPedidoHttp& pedido) const;
    // Nunca lança: erro interno vira 500 com texto genérico (o detalhe vai só para o log).
    TRespostaHttp Atender(const TPedidoHttp& pedido) const;

private:
    using TManipulador = std::function<TResposta(const TContextoPedido&, const Json&)>;
    struct TRotaApi {
        bool Autenticada = true;
        bool Pesada = false;
        TManipulador Manipulador;
    };
    TRespostaHttp AtenderApi(const TRotaApi& rota, const TPedidoHttp& pedido,
                             const std::string& caminho) const;
    TRespostaHttp AtenderGet(const std::string& caminho) const;

    TServico& FServico;
    TLog FLog;
    std::map<std::string, TRotaApi> FApi;
    std::map<std::string, std::function<std::string()>> FPaginas;
    std::map<std::string, std::string> FFiguras;
};

} // namespace velquin::referencia
